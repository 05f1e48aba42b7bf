/*
 * Each tick either ends the fall on the ground or spins the flyer and moves it down one step, with
 * the spin settled in the constructor and carried from tick to tick.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/RandomTurnAction.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include <fmt/format.h>

namespace Veltor::Common {

RandomTurnAction::RandomTurnAction(SimEntity& entity, FallSpinSettings settings)
    : mover_(AirMover::Require(entity)), settings_(std::move(settings)) {
    SetInterruptible(false);
    // The draw maps 0 to -1 and 1 to +1. With a limit of 0 nothing is drawn, so the shared
    // generator is not moved on, and the direction stays 0.
    if (!settings_.MaximumSpinRate || settings_.MaximumSpinRate->Angle() != 0)
        spinDirection_ = 2 * entity.World().SharedRandom().Next(2) - 1;
}

const TypeInfo& RandomTurnAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomTurnAction>("RandomTurnAction").Base<EntityAction>();
    return info;
}

bool RandomTurnAction::Tick(SimEntity& entity) {
    if (mover_.Height() < 1) {
        // The weapon strikes before the kill, while the entity can still be handed over as its
        // source.
        if (settings_.ImpactWeapon != nullptr)
            settings_.ImpactWeapon->Impact(CommandTarget::Position(mover_.CenterPosition()), entity.shared_from_this());
        KillEntity(entity, &entity);
        Cancel(entity, false);
        return true;
    }
    if (spinDirection_ != 0) {
        bool grow = true;
        if (settings_.MaximumSpinRate) {
            // The smallest value has no positive counterpart, so negating it below would overflow.
            if (spinRate_ == INT32_MIN)
                throw OverflowError(fmt::format("The spin rate of {} is out of range.", entity.ToString()));
            // The limit is compared before the growth, so the rate can pass it: with a limit of 10
            // it goes 4, 8, 12 and then stays.
            grow = (spinRate_ < 0 ? -spinRate_ : spinRate_) < settings_.MaximumSpinRate->Angle();
        }
        if (grow) spinRate_ += 4 * spinDirection_;
        mover_.SetFacing(mover_.Facing() + TurnAngle(spinRate_));
    }
    // The facing has already been turned this tick, so the drift follows the spin.
    Int3Offset move =
        settings_.DriftForward ? AirMover::FlyStepFor(mover_.MovementSpeed(), mover_.Facing()) : Int3Offset();
    move = move - Int3Offset(0, 0, settings_.FallSpeed);
    mover_.SetPosition(entity, mover_.CenterPosition() + move);
    return false;
}

} // namespace Veltor::Common
