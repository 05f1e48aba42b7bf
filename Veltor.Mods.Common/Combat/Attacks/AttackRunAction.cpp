/*
 * Flies one pass over a target and out again to attack range, watching the target on the way.
 * OnFirstRun queues the three legs as children, and Tick advances them while it resolves the
 * target anew.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackRunAction.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyForwardAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"

namespace Veltor::Common {

AttackRunAction::AttackRunAction(CommandTarget target, int32_t range, AttackComponent& attack)
    : attack_(attack), target_(std::move(target)), range_(range),
      targetWasVisible_(target_.Kind() == TargetKind::Entity) {
    // Tick advances the children itself through TickChild, which lets it check the target during
    // the flight as well.
    SetChildHasPriority(false);
}

const TypeInfo& AttackRunAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttackRunAction>("AttackRunAction").Base<EntityAction>();
    return info;
}

void AttackRunAction::OnFirstRun(SimEntity& entity) {
    if (!target_.IsValidFor(entity.Owner())) {
        // No leg is queued for an invalid target, and Tick then ends through IsCanceling.
        Cancel(entity, false);
        return;
    }
    const Int3Position centre = target_.CenterPosition();
    // The legs must be queued in this order: in to the target, one tick straight on, then out
    // until at least range_ away.
    QueueChild(std::make_shared<MoveWithinRangeAction>(entity, target_, centre));
    QueueChild(FlyForwardAction::ForTicks(entity, 1));
    QueueChild(MoveWithinRangeAction::WithBand(entity, target_, range_, MoveWithinRangeAction::UnboundedRange, centre));
}

bool AttackRunAction::Tick(SimEntity& entity) {
    if (TickChild(entity) || IsCanceling()) return true;
    bool changed = false;
    if (const ParticipantObject* owner = entity.Owner()) target_ = ResolveTargetForViewer(target_, *owner, changed);
    const bool wasVisible = targetWasVisible_;
    targetWasVisible_ = target_.Kind() == TargetKind::Entity && !changed;
    // Tests the previous tick's visibility, so the tick on which the target drops out of sight can
    // still cancel the run. Once it is out of sight, later ticks skip the test and the run flies
    // on.
    if (wasVisible && (!target_.IsValidFor(entity.Owner()) || !attack_.CanTarget(target_, false, false)))
        Cancel(entity, false);
    return false;
}

} // namespace Veltor::Common
