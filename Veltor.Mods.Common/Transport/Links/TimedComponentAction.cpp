/*
 * Drives a pickup as a small state machine over two components: the carrier's link, which holds
 * the reservation, and the target's staged component, which decides when it may be engaged. The
 * first run reserves and queues the flight; Tick then rechecks the reservation, counts down the
 * delay and polls for engagement. Stage 2 means finished for whatever reason, a failed pickup
 * included, and stops further work on the link.
 */
#include "Veltor.Mods.Common/Transport/Links/TimedComponentAction.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

LinkToEntity& RequireLink(const SimEntity& entity) {
    auto* link = entity.GetOrDefault<LinkToEntity>();
    if (link == nullptr) throw NullReferenceError(fmt::format("{} has no link to pick up with.", entity.ToString()));
    return *link;
}

} // namespace

// The target is held weakly, so this action does not keep it alive. A negative delay counts as
// none: -5 is stored as 0.
TimedComponentAction::TimedComponentAction(SimEntity& carrier, SimEntity& target, int32_t delay,
                                           std::optional<ArgbColor> lineColour)
    : link_(&RequireLink(carrier)), target_(target.weak_from_this()), delayLeft_(delay > 0 ? delay : 0),
      lineColour_(lineColour) {}

const TypeInfo& TimedComponentAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedComponentAction>("TimedComponentAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

// Being reserved is not enough: the link must still point at this very target, since it could have
// been reserved for another meanwhile.
bool TimedComponentAction::StillOurs(const SimEntity&) const {
    const auto target = target_.lock();
    return target != nullptr && target->InWorld() && !target->IsDead() && link_->LinkedEntity() == target.get() &&
           link_->CurrentState() == LinkState::Reserved;
}

void TimedComponentAction::OnFirstRun(SimEntity& entity) {
    const auto target = target_.lock();
    // TryLink comes last so that a reservation is attempted only for a living target in the world.
    // On failure no flight is queued and the next Tick ends the action.
    if (target == nullptr || !target->InWorld() || target->IsDead() || !link_->TryLink(entity, *target)) {
        stage_ = 2;
        return;
    }
    QueueChild(MoveAction::WithinRange(entity, CommandTarget::Entity(target), 0));
}

bool TimedComponentAction::Tick(SimEntity& entity) {
    if (stage_ == 2) return true;
    if (!StillOurs(entity)) {
        // Only a pending reservation is given up; a link in any other state is left as it is.
        if (link_->CurrentState() == LinkState::Reserved) link_->Release(entity);
        stage_ = 2;
        return true;
    }
    stage_ = 1;
    // With a delay of 3, three ticks return false while the counter falls to 0, and the fourth
    // tries to engage. NotNow does not restart the count.
    if (delayLeft_ > 0) {
        --delayLeft_;
        return false;
    }
    const std::shared_ptr<SimEntity> target = target_.lock();
    auto* staged = target->GetOrDefault<StagedFlagComponent>();
    if (staged == nullptr) return true;
    const EngageResult answer = staged->TryEngage(*target, entity);
    if (answer == EngageResult::NotNow) return false;
    if (answer == EngageResult::TakenByOther) {
        link_->Release(entity);
        stage_ = 2;
        return true;
    }
    link_->Link(entity, *target);
    staged->Attach(*target, entity);
    entity.World().RemoveEntity(*target);
    // Set before the climb so that later ticks return at the top; otherwise StillOurs would fail
    // for a target that has left the world. Returning false keeps the action going for the queued
    // climb.
    stage_ = 2;
    QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
    return false;
}

void TimedComponentAction::Cancel(SimEntity& entity, bool keepQueue) {
    // After stage 2 the link is left alone, so cancelling the climb does not drop the picked-up
    // entity.
    if (stage_ != 2 && link_->CurrentState() == LinkState::Reserved) link_->Release(entity);
    EntityAction::Cancel(entity, keepQueue);
}

Generator<TargetLineNode> TimedComponentAction::TargetLineNodes(const SimEntity&) const {
    if (!lineColour_) co_return;
    const auto target = target_.lock();
    if (target == nullptr || stage_ == 2) co_return;
    TargetLineNode line{CommandTarget::Entity(target), *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
