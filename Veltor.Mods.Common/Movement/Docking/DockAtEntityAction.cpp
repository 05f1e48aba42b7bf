/*
 * Decides, tick by tick, where a flyer docks, and leaves the flying, landing and resupply to child
 * actions. Tick keeps or searches for a free host, then either reserves it and queues landing and
 * resupply, or waits near a busy one. FindHost filters the world's entities through
 * IsHostCandidate, while IsAcceptableHost makes the later choice between landing and merely flying
 * up to the host. The chosen host is kept in host_, which also feeds the target lines.
 */
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Docking/DockEntry.h"
#include "Veltor.Mods.Common/Movement/Docking/DockHosts.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceHostSources.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"

#include <algorithm>

namespace Veltor::Common {

// The host may be null, in which case the first Tick searches for one. It is held by shared
// pointer, so it can still be asked whether it is dead after the world lets go of it; the flyer's
// own components are held without ownership.
DockAtEntityAction::DockAtEntityAction(SimEntity& entity, SimEntity* host, bool forceEntry)
    : mover_(AirMover::Require(entity)), dockHosts_(entity.GetOrDefault<DockHosts>()),
      resupply_(entity.GetOrDefault<RefillHostSource>()), host_(host != nullptr ? host->shared_from_this() : nullptr),
      forceEntry_(forceEntry) {}

const TypeInfo& DockAtEntityAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DockAtEntityAction>("DockAtEntityAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

bool DockAtEntityAction::IsHostCandidate(const SimEntity& candidate, const SimEntity& entity,
                                         const DockHosts* dockHosts, const RefillHostSource* resupply,
                                         bool requireFree) {
    if (candidate.IsDead() || !candidate.InWorld() || candidate.Owner() != entity.Owner()) return false;
    // Either component is enough to name the kind, and a missing one names nothing; a flyer with
    // neither has no candidates.
    const bool named = (dockHosts != nullptr && dockHosts->Accepts(candidate)) ||
                       (resupply != nullptr && resupply->RefillHosts().contains(candidate.DescriptorName()));
    if (!named) return false;
    return !requireFree || LandingReservation::IsFreeFor(candidate, entity);
}

SimEntity* DockAtEntityAction::FindHost(const SimEntity& entity, bool requireFree) const {
    // A flyer reaches every host it can see over the ground, so the nearest
    // wins; of equally near ones the first in world order.
    const Int3Position centre = entity.CenterPosition();
    SimEntity* best = nullptr;
    int64_t bestDistance = 0;
    for (const auto& [id, candidate] : entity.World().EntitiesById()) {
        // The flyer itself is skipped, as its own kind could be among the host kinds.
        if (candidate == nullptr || candidate.get() == &entity) continue;
        if (!IsHostCandidate(*candidate, entity, dockHosts_, resupply_, requireFree)) continue;
        const int64_t distance = (candidate->CenterPosition() - centre).LengthSquared();
        // Squared distances order the same as real ones and need no root. The strict comparison
        // keeps the earlier of two equally near hosts.
        if (best == nullptr || distance < bestDistance) {
            best = candidate.get();
            bestDistance = distance;
        }
    }
    return best;
}

bool DockAtEntityAction::AnyEntryHasRoom() const {
    if (resupply_ == nullptr) return false;
    // A resupply component that lists its entries is judged by them, and an empty list counts as
    // no room; one that does not list them answers for itself.
    if (const auto* entries = dynamic_cast<const DockEntrySource*>(resupply_)) {
        const std::vector<DockEntry> all = entries->DockEntries();
        return std::any_of(all.begin(), all.end(), &DockAtEntityAction::HasFreeSlot);
    }
    return resupply_->AnyElementNotFull();
}

// The order matters: a kind the dock settings accept is taken even when the flyer is full, while
// one named by the resupply component alone needs an entry with room.
bool DockAtEntityAction::IsAcceptableHost(const SimEntity& entity, const SimEntity& host) const {
    if (forceEntry_) return true;
    if (dockHosts_ != nullptr && dockHosts_->Accepts(host) && !AppearsHostileTo(entity, host)) return true;
    if (resupply_ != nullptr && resupply_->RefillHosts().contains(host.DescriptorName())) return AnyEntryHasRoom();
    return false;
}

// Returns true when there is nothing left to decide and false to look again on a later tick.
bool DockAtEntityAction::Tick(SimEntity& entity) {
    if (mover_.ForcedLanding() || IsCanceling() || entity.IsDead()) return true;
    // A host already chosen stays as long as it lives and its pad is free for this flyer, even if
    // a nearer one has come free; otherwise the search takes free hosts only.
    if (host_ == nullptr || host_->IsDead() || !LandingReservation::IsFreeFor(*host_, entity)) {
        SimEntity* found = FindHost(entity, true);
        host_ = found != nullptr ? found->shared_from_this() : nullptr;
    }

    if (host_ != nullptr) {
        const CommandTarget hostTarget = CommandTarget::Entity(host_);
        // A host not worth landing at is still approached, but nothing is reserved and no resupply
        // is queued.
        if (!IsAcceptableHost(entity, *host_)) {
            QueueChild(std::make_shared<MoveWithinRangeAction>(entity, hostTarget, std::nullopt, LineColour));
            return true;
        }
        Int3Offset offset;
        dockFacing_.reset();
        // The exit nearest to the flyer gives the landing offset; a host without one leaves the
        // offset at its default.
        if (const ExitPoint* slot = ExitPoint::NearestExit(*host_, entity.CenterPosition(), ""))
            offset = slot->Info().SpawnOffset;
        // The reservation is made before the flight begins, so that other flyers looking for a
        // free pad can pass this host over meanwhile.
        mover_.MakeReservation(*host_);
        QueueChild(mover_.LandOnTargetWithOffset(entity, hostTarget, offset, dockFacing_, LineColour));
        // Queued after the landing, since the resupply needs the flyer on the pad.
        QueueChild(std::make_shared<ResupplyAtHostAction>(entity, *host_, 0, forceEntry_));
        return true;
    }

    const AirMoverConfig& config = mover_.Config();
    const int32_t gap = config.HostRepulsionGap;
    // No free host was found, so this second search admits reserved ones to have a place to wait
    // at.
    if (SimEntity* busy = FindHost(entity, false)) {
        if (config.CanHover) {
            const Int3Offset d = busy->CenterPosition() - entity.CenterPosition();
            // A hoverer already within the gap stays where it is and looks again next time. The
            // product is taken in 64 bits: a gap of 50000 squares to 2500000000, too much for an
            // int32_t.
            if (int64_t{gap} * gap >= d.HorizontalLengthSquared()) return false;
            // The draw advances the world's shared random sequence, so adding or dropping one
            // changes what later users of it get.
            const TurnAngle direction(entity.World().SharedRandom().Next(0, 1024));
            const Int3Offset unit = AirMover::FlyStepFor(1024, direction);
            // Multiplying before dividing keeps the precision: 512 * 3000 / 1024 is 1500, whereas
            // 512 / 1024 would already be 0.
            const Int3Position point =
                busy->CenterPosition() + Int3Offset(unit.X * gap / 1024, unit.Y * gap / 1024, unit.Z * gap / 1024);
            QueueChild(MoveWithinRangeAction::WithBand(entity, CommandTarget::Position(point), 0, gap, std::nullopt,
                                                       LineColour));
            return false;
        }
        QueueChild(MoveWithinRangeAction::WithBand(entity, CommandTarget::Entity(busy->shared_from_this()), 0, gap,
                                                   std::nullopt, LineColour));
        // A flyer that cannot hover spends the wait in idle flight after the approach, then
        // searches again.
        QueueChild(std::make_shared<FlyIdleAction>(entity, config.HostWaitTicks, true));
        return false;
    }
    // With no host at all, one idle spell is queued and the action does not search again.
    QueueChild(std::make_shared<FlyIdleAction>(entity, config.HostWaitTicks, true));
    return true;
}

std::vector<CommandTarget> DockAtEntityAction::Targets() const {
    if (host_ == nullptr) return {};
    return {CommandTarget::Entity(host_)};
}

Generator<TargetLineNode> DockAtEntityAction::TargetLineNodes(const SimEntity& entity) const {
    // While it moves or is serviced the child shows where it is going.
    if (std::shared_ptr<EntityAction> child = ChildAction()) {
        for (const TargetLineNode& line : TargetLineNodesOf(std::move(child), entity)) co_yield line;
        co_return;
    }
    if (host_ == nullptr) co_return;
    // This fallback line takes the mover's configured colour, not the LineColour given to the
    // child moves.
    TargetLineNode line{CommandTarget::Entity(host_), mover_.Config().TargetLineColour};
    co_yield line;
}

} // namespace Veltor::Common
