/*
 * Leads a flyer through a linked landing in three stages that only move forward. OnFirstRun makes
 * the link and queues the approach with idle flight behind it. Tick checks that the host and link
 * still hold, asks the gate once the flyer is near, and has QueueLanding replace the approach with
 * the whole landing sequence. Children are stepped from Tick, so these checks go on during the
 * flight. Cancel undoes the link and, from landing height, gets the flyer off the host.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/HostLandingAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/HostLinkInterfaces.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Failing here, at construction, lets the other methods use the stored pointers without null
// checks.
template <class T>
T& RequirePart(const SimEntity& entity, const char* what) {
    T* part = entity.GetOrDefault<T>();
    if (part == nullptr)
        throw NullReferenceError(fmt::format("{} needs {} for a linked landing.", entity.ToString(), what));
    return *part;
}

} // namespace

HostLandingAction::HostLandingAction(SimEntity& entity, SimEntity& host, int32_t stayTicks,
                                     std::optional<ArgbColor> lineColour)
    : host_(host.shared_from_this()), link_(&RequirePart<LinkedEntityHost>(entity, "a link component")),
      hostGate_(&RequirePart<HostGate>(host, "a gate")), hostFacing_(&RequirePart<FacingMover>(host, "a facing")),
      hostFrame_(&RequirePart<ModelFrameView>(host, "a model frame")), stayTicks_(stayTicks), lineColour_(lineColour) {
    // The approach and the circling are children, and the host must be watched and asked while
    // they run.
    SetChildHasPriority(false);
}

const TypeInfo& HostLandingAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HostLandingAction>("HostLandingAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

void HostLandingAction::OnFirstRun(SimEntity& entity) {
    // TryLink stands last, so no link is attempted when an earlier condition fails.
    if (!host_->IsDead() && host_->InWorld() && !hostGate_->IsDisabled() && !link_->IsDisabled() &&
        AppearsAlliedTo(*host_, entity) && link_->TryLink(entity, *host_)) {
        QueueChild(std::make_shared<MoveWithinRangeAction>(entity, CommandTarget::Entity(host_)));
        // Negative ticks keep the flyer circling near the host until the landing is queued,
        // however long the gate takes.
        QueueChild(std::make_shared<FlyIdleAction>(entity, -1, false));
        return;
    }
    // Tick ends on this flag without going through Cancel, so nothing is unlinked and no climb is
    // queued.
    abandon_ = true;
}

// The first-run conditions again, but with the link now required to point at this very host, so a
// link dropped or moved elsewhere ends the landing.
bool HostLandingAction::HostLost(const SimEntity& entity) const {
    return host_->IsDead() || !host_->InWorld() || hostGate_->IsDisabled() || link_->IsDisabled() ||
           !AppearsAlliedTo(*host_, entity) || link_->LinkedEntity() != host_.get();
}

void HostLandingAction::QueueLanding(SimEntity& entity, SimEntity& host) {
    // The approach or the circling has to give way before the landing steps can have their turn.
    if (std::shared_ptr<EntityAction> child = ChildAction()) child->Cancel(entity, false);
    const Int3Offset local = link_->DockingOffset(entity, host);
    // The docking offset is turned by the host's quantized orientation, then taken from the
    // model's frame to the world's. It is worked out once, when the landing is queued.
    const Int3Offset offset = hostFrame_->LocalToWorld(local.Rotate(hostFrame_->QuantizeRotation(host.Orientation())));
    QueueChild(MoveAction::WithOffset(entity, CommandTarget::Entity(host_), -offset, hostFacing_->Facing()));
    if (stayTicks_ > 0) QueueChild(std::make_shared<WaitTicksAction>(stayTicks_, false));
    // The gate is asked for its step now, before the flyer has come down, though the step runs
    // only after the landing and the stay. A null answer leaves it out.
    if (std::shared_ptr<EntityAction> step = hostGate_->HostStep(entity, host)) QueueChild(std::move(step));
    QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
    stage_ = 2;
}

bool HostLandingAction::Tick(SimEntity& entity) {
    if (IsCanceling() || abandon_) return true;
    if (HostLost(entity)) {
        // Returning false leaves room for a climb queued by Cancel; a later own tick ends the
        // action through IsCanceling.
        Cancel(entity, true);
        return false;
    }
    if (stage_ == 0) {
        // Height is left out and squares are compared, which spares a root: 3000 by 2000 apart
        // gives 13,000,000, within 16,777,216, while 3000 by 3000 gives 18,000,000 and is still
        // too far.
        const Int3Offset apart = host_->CenterPosition() - entity.CenterPosition();
        const int64_t reach = ApproachDistance.Length;
        if (apart.HorizontalLengthSquared() <= reach * reach) stage_ = 1;
    }
    // A separate test, not an else, so the gate is asked in the same tick the flyer comes near. An
    // answer that is neither a refusal nor a go-ahead is asked for again on the next tick.
    if (stage_ == 1) {
        const HostGate::Answer answer = hostGate_->Admit(*host_, entity);
        if (answer == HostGate::Refuse) {
            Cancel(entity, true);
            return false;
        }
        if (answer == HostGate::GoAhead) QueueLanding(entity, *host_);
    }
    // TickChild must come first, or the children would stand still before stage 2. The stage test
    // keeps the action alive should the approach children finish before the gate has let the flyer
    // in.
    return TickChild(entity) && stage_ == 2;
}

void HostLandingAction::Cancel(SimEntity& entity, bool keepQueue) {
    EntityAction::Cancel(entity, keepQueue);
    // While the action may not be interrupted, the link and the children's priority stay as they
    // are.
    if (!IsInterruptible()) return;
    // A link that only reserved the host is given back too.
    if (link_->State() != LinkedEntityHost::IdleState) link_->Unlink(entity);
    // A climb that is already the current child is enough, so no second one is queued; with
    // priority it goes before this action's own tick, which would end the landing.
    if (std::shared_ptr<EntityAction> child = ChildAction();
        child != nullptr && TypeCast<ClimbToCruiseAction>(child.get())) {
        SetChildHasPriority(true);
        return;
    }
    // Only a flyer down at landing height needs a new climb; one still in the air gets none.
    if (const AirMover* mover = AirMover::Of(entity); mover != nullptr && mover->IsAtLandingHeight()) {
        SetChildHasPriority(true);
        QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
    }
}

Generator<TargetLineNode> HostLandingAction::TargetLineNodes(const SimEntity&) const {
    if (!lineColour_) co_return;
    TargetLineNode line{CommandTarget::Entity(host_), *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
