/*
 * Turns a request to use a charged ability into either an input mode or a command. The timer
 * overload picks the ability and passes its key on as the command name; the ability overload then
 * chooses by aiming style. The key links the pieces: modes opened here receive it together with
 * the manager, and AimingTimerReady looks the timer up by it to tell whether aiming may go on.
 */
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbility.h"
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbility.h"
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbility.h"
#include "Veltor.Mods.Common/UI/Aiming/ChargeTargetInputMode.h"
#include "Veltor.Mods.Common/UI/Aiming/DirectionTargetInputMode.h"
#include "Veltor.Mods.Common/UI/Aiming/FootprintTargetInputMode.h"
#include "Veltor.Mods.Common/UI/Aiming/RadiusRingTargetInputMode.h"
#include "Veltor.Mods.Common/UI/Aiming/SpawnTargetInputMode.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

namespace {

// The ability as the class its style belongs to.
template <class T>
T& As(ChargedAbility& ability) {
    // The aiming style and the class of an ability are separate facts, so a style may be reported
    // by a class that lacks the settings its mode needs. Such a mismatch throws here instead of
    // handing a null to the mode.
    T* typed = TypeCast<T>(&ability);
    if (typed == nullptr)
        throw InvalidCastError(
            fmt::format("The ability of {} has an aiming style its class does not give.", ability.Entity().ToString()));
    return *typed;
}

} // namespace

void BeginAiming(ChargeTimer& timer) {
    // StartAiming gives null when there is nothing to aim, and then the current input mode stays
    // as it is.
    if (ChargedAbility* source = timer.StartAiming()) BeginAiming(*source, timer.Key(), timer.Manager());
}

void BeginAiming(ChargedAbility& ability, const std::string& commandName, ChargeTimerManager& manager) {
    SimulationWorld& world = ability.Entity().World();
    // The world takes ownership of each mode set here. The casts are evaluated before SetInputMode
    // is called, so an ability of the wrong class throws while the previous mode is still in
    // place.
    switch (ability.Aiming()) {
    case AimingStyle::Cell:
        // This mode needs only the general configuration, so unlike the footprint, heading, spawn
        // and ring styles it works without a cast.
        world.SetInputMode(std::make_unique<ChargeTargetInputMode>(commandName, manager, ability.Config(),
                                                                   ChargeTargetInputMode::PrimaryButton));
        return;
    case AimingStyle::Footprint:
        world.SetInputMode(
            std::make_unique<FootprintTargetInputMode>(world, commandName, manager, As<AreaFlagGrantAbility>(ability)));
        return;
    case AimingStyle::Heading:
        world.SetInputMode(std::make_unique<DirectionTargetInputMode>(world, commandName, manager,
                                                                      As<DirectedAbility>(ability).DirectedConfig()));
        return;
    case AimingStyle::Spawn:
        world.SetInputMode(std::make_unique<SpawnTargetInputMode>(commandName, manager, As<EntitySpawnAbility>(ability),
                                                                  SpawnTargetInputMode::PrimaryButton));
        return;
    case AimingStyle::RadiusRing:
        world.SetInputMode(std::make_unique<RadiusRingTargetInputMode>(
            commandName, manager, As<ProjectileLaunchAbility>(ability).LaunchConfig(),
            ChargeTargetInputMode::PrimaryButton));
        return;
    case AimingStyle::Immediate:
        // No mode is opened: the command is issued at once, with the manager's entity as its
        // subject and not the ability's.
        world.IssueCommand(CommandRecord::CreateBasic(commandName, manager.Entity().shared_from_this(), false));
        return;
    case AimingStyle::Own: ability.BeginAiming(commandName, manager); return;
    }
}

// The timer is looked up afresh on each call and no pointer to it is kept, so one that has been
// removed since aiming began simply counts as not ready.
bool AimingTimerReady(const ChargeTimerManager& manager, const std::string& key) {
    const ChargeTimer* timer = manager.TimerFor(key);
    return timer != nullptr && timer->Active() && timer->IsReady();
}

} // namespace Veltor::Common
