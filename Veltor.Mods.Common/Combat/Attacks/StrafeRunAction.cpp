/*
 * Flies one pass as three queued child moves while re-aiming the attack component from tick to
 * tick. OnFirstRun queues the approach, the straight run and the fly-out; Tick then advances them
 * itself and hands the attack a fixed position taken from the target's present centre.
 */
#include "Veltor.Mods.Common/Combat/Attacks/StrafeRunAction.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Combat/Attacks/FlyingAttack.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyForwardAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

namespace Veltor::Common {

StrafeRunAction::StrafeRunAction(FlyingAttack& attack, AirMover& mover, CommandTarget target, int32_t length)
    : attack_(attack), mover_(mover), target_(std::move(target)), length_(length) {
    // Tick has to run while the child moves are still under way, since it updates the aim; it
    // therefore calls TickChild itself.
    SetChildHasPriority(false);
}

const TypeInfo& StrafeRunAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StrafeRunAction>("StrafeRunAction").Base<EntityAction>();
    return info;
}

int32_t StrafeRunAction::FlyOutRange(int32_t length, int32_t speed, int32_t turnSpeed) {
    // Length 4096, speed 128 and turn speed 16 give 4096 + 32768 / 16 = 6144.
    return length + Divide(speed * 256, turnSpeed);
}

void StrafeRunAction::OnFirstRun(SimEntity& entity) {
    // An invalid target cancels the pass before any move is queued.
    if (!target_.IsValidFor(entity.Owner())) {
        Cancel(entity, false);
        return;
    }
    const AirMoverConfig& config = mover_.Config();
    const int32_t flyOut = FlyOutRange(length_, config.Speed, config.TurnSpeed.Angle());
    const Int3Position centre = target_.CenterPosition();
    QueueChild(std::make_shared<MoveWithinRangeAction>(entity, target_, centre));
    QueueChild(FlyForwardAction::ForDistance(entity, length_));
    QueueChild(MoveWithinRangeAction::WithBand(entity, target_, flyOut, MoveWithinRangeAction::UnboundedRange, centre));
}

bool StrafeRunAction::Tick(SimEntity& entity) {
    if (TickChild(entity) || IsCanceling()) return true;
    bool changed = false;
    // Without an owner there is no viewer to resolve for, so the target stays as it is.
    if (const ParticipantObject* owner = entity.Owner()) target_ = ResolveTargetForViewer(target_, *owner, changed);
    // Firing on along the pass at where the target is now.
    if (!changed && target_.Kind() == TargetKind::Entity)
        attack_.HoldTarget(CommandTarget::Position(target_.CenterPosition()), true);
    return false;
}

} // namespace Veltor::Common
