/*
 * Remembers where a ground entity wants to go and decides, again at each step, whether that trip
 * still deserves a carrier. A move order enters through RequestFerry, which stores the destination
 * and offers the entity around; a carrier then calls Reserve and later TryEngage, and both repeat
 * the ShouldFerry test because the entity may have moved or been given new orders meanwhile. The
 * destination and the reservedByProvider_ mark carry the request between these calls.
 */
#include "Veltor.Mods.Common/Transport/Links/FerryRequestComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Transport/Links/FerryProviderComponent.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> FerryRequestConfig::Create(EntityInitContext&) const {
    return std::make_unique<FerryRequestComponent>(*this);
}

const TypeInfo& FerryRequestConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FerryRequestConfig>("FerryRequestConfig")
                                      .Base<StagedFlagComponentConfig>()
                                      .Field("MinFerryDistance", &FerryRequestConfig::MinFerryDistance)
                                      .Creatable();
    return info;
}

const TypeInfo& FerryRequestComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FerryRequestComponent>("FerryRequestComponent")
                                      .Base<StagedFlagComponent>()
                                      .Interface<MoveOrderListener>();
    return info;
}

bool FerryRequestComponent::ShouldFerry(const SimEntity& entity, PackedCell cell) const {
    GroundMover* mover = Mover();
    if (mover == nullptr) return false;
    const Int3Offset d = mover->Map().CellCentre(cell) - entity.CenterPosition();
    const int64_t squared = int64_t{d.X} * d.X + int64_t{d.Y} * d.Y + int64_t{d.Z} * d.Z;
    const int64_t minimum = config_->MinFerryDistance.Length;
    // The cheap distance test goes first and spares long trips the path search. With a minimum of
    // 4096, an offset of 3000 by 3000 gives 18,000,000 against 16,777,216 and passes at once; 2000
    // by 2000 gives 8,000,000 and needs a ferry only if no path is found.
    if (squared >= minimum * minimum) return true;
    return mover->PathFinder()
        .FindPathToCell(mover->Rules(), &mover->Identity(), {entity.Location()}, cell, 0, {}, nullptr, false)
        .empty();
}

void FerryRequestComponent::RequestFerry(SimEntity& entity, PackedCell cell) {
    if (!ShouldFerry(entity, cell)) {
        // A short, reachable move also drops an older request. The provider mark stays, so
        // TryEngage will turn away a carrier that is already on its way.
        destination_.reset();
        return;
    }
    // Stored even while reserved or engaged; only the search for a carrier below needs the idle
    // stage.
    destination_ = cell;
    if (Stage() != StagedFlagStage::Idle) return;

    // The owner's idle carriers, nearest cell first (ties in world order).
    struct Candidate {
        int64_t distance;
        SimEntity* carrier;
        FerryProviderComponent* provider;
    };
    std::vector<Candidate> candidates;
    const PackedCell here = entity.Location();
    entity.World().Components().ForEach<FerryProviderComponent>([&](auto&& carrier, FerryProviderComponent& provider) {
        SimEntity& e = carrier;
        if (provider.CurrentState() != LinkState::Idle || provider.IsDisabled() || !provider.AutoFerryEnabled()) return;
        if (e.IsDead() || e.Owner() != entity.Owner() || !e.InWorld()) return;
        const CellOffset d = e.Location() - here;
        candidates.push_back({int64_t{d.X} * d.X + int64_t{d.Y} * d.Y, &e, &provider});
    });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    // OfferFerry claims and sends in one step, so the first carrier to accept ends the search. If
    // none does, the destination stays set and a carrier that turns idle later can still find it.
    for (const Candidate& c : candidates)
        if (c.provider->OfferFerry(*c.carrier, entity)) return;
}

void FerryRequestComponent::OnMovementCancelled(SimEntity&) {
    // Once engaged, the entity keeps its destination although its own move was cancelled.
    if (Stage() != StagedFlagStage::Engaged) Forget();
}

void FerryRequestComponent::ReleaseStageFlag(SimEntity& entity) {
    if (!IsAttached()) return;
    destination_.reset();
    StagedFlagComponent::ReleaseStageFlag(entity);
}

bool FerryRequestComponent::Reserve(SimEntity& entity, SimEntity& carrier) {
    if (Stage() != StagedFlagStage::Idle || !WantsFerry()) return false;
    if (!ShouldFerry(entity, *destination_)) {
        Forget();
        return false;
    }
    if (!StagedFlagComponent::Reserve(entity, carrier)) return false;
    // Marked only after the base accepted, so a refused reservation leaves no trace.
    reservedByProvider_ = true;
    return true;
}

EngageResult FerryRequestComponent::TryEngage(SimEntity& entity, SimEntity& carrier) {
    if (Stage() == StagedFlagStage::Engaged && Partner() != &carrier) return EngageResult::TakenByOther;
    // Without the provider mark the base stage rules decide alone.
    if (!reservedByProvider_) return StagedFlagComponent::TryEngage(entity, carrier);
    if (WantsFerry() && ShouldFerry(entity, *destination_)) {
        // Cleared on the first attempt that passes, so repeated calls go straight to the base and
        // skip the distance and path test.
        reservedByProvider_ = false;
        return StagedFlagComponent::TryEngage(entity, carrier);
    }
    if (Stage() != StagedFlagStage::Engaged) Forget();
    // Also the answer when the ferry is simply no longer wanted, not just when another carrier
    // holds the entity.
    return EngageResult::TakenByOther;
}

} // namespace Veltor::Common
