/*
 * Matches carriers with cargo of the same owner and sends them off. There are two ways in: a
 * carrier turning idle searches through FindCargo, and a cargo offers itself through OfferFerry.
 * Both meet in Claim, which ties the link state here to the cargo's request, and only then does
 * SendFor queue the ferry action. Claim must come first, since the trip is built from the request
 * it has just reserved.
 */
#include "Veltor.Mods.Common/Transport/Links/FerryProviderComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Transport/Links/FerryAction.h"
#include "Veltor.Mods.Common/Transport/Links/FerryRequestComponent.h"

#include <algorithm>
#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> FerryProviderConfig::Create(EntityInitContext&) const {
    return std::make_unique<FerryProviderComponent>(*this);
}

const TypeInfo& FerryProviderConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FerryProviderConfig>("FerryProviderConfig")
                                      .Base<LinkToEntityConfig>()
                                      .Field("AutoFerryCondition", &FerryProviderConfig::AutoFerryCondition)
                                      .Creatable();
    return info;
}

const TypeInfo& FerryProviderComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FerryProviderComponent>("FerryProviderComponent")
                                      .Base<LinkToEntity>()
                                      .Interface<BecameIdleListener>();
    return info;
}

bool FerryProviderComponent::IsBusy(const SimEntity& carrier) {
    // A copy: CurrentAction() is a temporary, and the reference FirstUnfinished
    // returns may be that very temporary.
    const std::shared_ptr<EntityAction> current = EntityAction::FirstUnfinished(carrier.CurrentAction());
    // Idle flight counts as free, because a carrier hovering without orders still has an
    // unfinished action.
    return current != nullptr && TypeCast<FlyIdleAction>(current.get()) == nullptr;
}

bool FerryProviderComponent::IsBestProvider(const SimEntity& carrier, const SimEntity& cargo) {
    if (IsBusy(carrier)) return false;
    // Straight distance: carriers fly, so reaching the cargo over the ground
    // does not matter. The first of equally near carriers (world order) wins.
    const Int3Position at = cargo.CenterPosition();
    const SimEntity* best = nullptr;
    int64_t bestDistance = 0;
    carrier.World().Components().ForEach<FerryProviderComponent>([&](auto&& entity, FerryProviderComponent& provider) {
        SimEntity& e = entity;
        // The carrier itself has to pass this filter too: with its auto ferry off it is never
        // recorded as best, and the final comparison fails.
        if (!provider.AutoFerryEnabled() || e.Owner() != carrier.Owner() || !e.InWorld()) return;
        const Int3Offset d = e.CenterPosition() - at;
        // Squares are summed in 64 bits: an offset of 50000 on one axis gives 2,500,000,000, more
        // than a signed 32-bit integer holds. The root is not needed to compare distances.
        const int64_t distance = int64_t{d.X} * d.X + int64_t{d.Y} * d.Y + int64_t{d.Z} * d.Z;
        if (best == nullptr || distance < bestDistance) {
            best = &e;
            bestDistance = distance;
        }
    });
    return best == &carrier;
}

void FerryProviderComponent::OnIdle(SimEntity& carrier) {
    if (autoFerry_ && !IsDisabled()) FindCargo(carrier);
}

void FerryProviderComponent::OnAutoFerryFlagsChanged(const StateFlagLevels& levels) {
    // Needs a condition to be set. GetFlagObservers registers the callback only in that case;
    // without one, autoFerry_ keeps its initial true until SetAutoFerryEnabled changes it.
    autoFerry_ = config_->AutoFerryCondition->Evaluate(levels);
}

Generator<FlagObserver> FerryProviderComponent::GetFlagObservers() const {
    for (const FlagObserver& observer : LinkToEntity::GetFlagObservers()) co_yield observer;
    if (config_->AutoFerryCondition == nullptr) co_return;
    // The callback has to change the component although this method is const. It captures a plain
    // pointer, so the observer must not be called after the component is destroyed.
    auto* self = const_cast<FerryProviderComponent*>(this);
    auto notifier = std::make_shared<const FlagNotifier>(
        [self](SimEntity&, const StateFlagLevels& levels) { self->OnAutoFerryFlagsChanged(levels); });
    // A named value: g++ 12 destroys a braced temporary of a co_yield twice.
    FlagObserver observer{std::move(notifier), config_->AutoFerryCondition->FlagNames()};
    co_yield observer;
}

bool FerryProviderComponent::Claim(SimEntity& carrier, SimEntity& cargo) {
    // An earlier reservation is given up before the new cargo is checked, so a failed claim can
    // still cost the carrier its old one. Any state other than Idle after this refuses the claim.
    if (CurrentState() == LinkState::Reserved) Release(carrier);
    if (CurrentState() != LinkState::Idle) return false;
    auto* request = cargo.GetOrDefault<FerryRequestComponent>();
    if (request == nullptr || request->Stage() != StagedFlagStage::Idle) return false;
    if (!request->WantsFerry()) return false;
    // WantsFerry has just confirmed that a destination exists, which the dereference relies on.
    if (request->ShouldFerry(cargo, *request->Destination())) {
        // Reserve runs the request's own checks again and may refuse; the carrier's link and state
        // change only after it succeeds, so both sides stay in step.
        if (!request->Reserve(cargo, carrier)) return false;
        request->SetReservedByProvider(true);
        SetLinked(cargo.shared_from_this());
        SetState(LinkState::Reserved);
        return true;
    }
    // The trip no longer calls for a carrier. Clearing the destination makes later searches pass
    // over this cargo until it gets a new order.
    if (request->Stage() != StagedFlagStage::Engaged) {
        request->SetDestination(std::nullopt);
        request->SetReservedByProvider(false);
    }
    return false;
}

bool FerryProviderComponent::OfferFerry(SimEntity& carrier, SimEntity& cargo) {
    // Claim stands last because it changes state: a busy, disabled or switched-off carrier must be
    // turned away before anything is reserved.
    if (IsBusy(carrier) || IsDisabled() || !autoFerry_ || !Claim(carrier, cargo)) return false;
    SendFor(carrier, cargo, cargo.Get<FerryRequestComponent>());
    return true;
}

void FerryProviderComponent::FindCargo(SimEntity& carrier) {
    if (!carrier.InWorld() || IsDisabled()) return;
    struct Candidate {
        int64_t distance;
        SimEntity* cargo;
    };
    // Candidates are gathered before any is claimed, since the nearest is known only after the
    // whole walk.
    std::vector<Candidate> candidates;
    const PackedCell here = carrier.Location();
    carrier.World().Components().ForEach<FerryRequestComponent>([&](auto&& entity, FerryRequestComponent& request) {
        SimEntity& e = entity;
        if (e.Owner() != carrier.Owner() || e.IsDead() || request.Stage() != StagedFlagStage::Idle) return;
        if (!request.Destination() || request.IsDisabled()) return;
        // Cargo standing still is not picked up.
        if (EntityAction::FirstUnfinished(e.CurrentAction()) == nullptr) return;
        // Distance is counted in cells on the ground plane: a cargo 3 by 4 cells away scores 25
        // and goes before one at 5 by 1, which scores 26. Equal scores keep world order through
        // the stable sort.
        const CellOffset d = e.Location() - here;
        candidates.push_back({int64_t{d.X} * d.X + int64_t{d.Y} * d.Y, &e});
    });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& c : candidates) {
        // The cheaper comparison of carriers runs before Claim, which may search for a path and
        // changes state. A refused candidate passes the turn to the next, and the first success
        // ends the search, so one call sends the carrier on one trip at most.
        if (!IsBestProvider(carrier, *c.cargo) || !Claim(carrier, *c.cargo)) continue;
        SendFor(carrier, *c.cargo, c.cargo->Get<FerryRequestComponent>());
        return;
    }
}

std::shared_ptr<EntityAction> FerryProviderComponent::CreateFerryAction(SimEntity&, SimEntity& cargo,
                                                                        const FerryRequestComponent& request) const {
    // A request without a destination falls back to the cargo's own cell, so the action gets a
    // valid cell either way.
    return std::make_shared<FerryAction>(cargo, request.Destination().value_or(cargo.Location()), config_->PickUpDelay,
                                         config_->DeliverRange, config_->TargetLineColor);
}

void FerryProviderComponent::SendFor(SimEntity& carrier, SimEntity& cargo, const FerryRequestComponent& request) {
    carrier.QueueAction(false, CreateFerryAction(carrier, cargo, request));
}

} // namespace Veltor::Common
