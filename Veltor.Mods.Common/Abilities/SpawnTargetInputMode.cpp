/*
 * Lets the player pick a map cell for an entity-spawning ability and turns that click into a
 * command. Order hands each button event to the SpawnCommand coroutine, which ends the mode and
 * yields at most one command. Tick ends the mode as well once the manager has no timer under the
 * command name. CursorAt asks the same EntitySpawnAbility::IsValidTarget as SpawnCommand does, so
 * the cursor shown over a cell agrees with what a click there would do.
 */
#include "Veltor.Mods.Common/Abilities/SpawnTargetInputMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/AimingSupport.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbility.h"

namespace Veltor::Common {

namespace {

// Press and release both count, so whichever reaches the mode first ends it.
bool IsButtonEvent(const PointerInput& input) noexcept {
    return input.Kind == PointerEventKind::Down || input.Kind == PointerEventKind::Up;
}

// Takes copies: the mode is gone once it has ended itself. The
// configuration belongs to the rules, which outlive any input.
Generator<CommandRecord> SpawnCommand(SimulationWorld& world, PackedCell cell, bool selected, std::string key,
                                      std::shared_ptr<SimEntity> subject, const EntitySpawnAbilityConfig* config) {
    // Cancelled before the checks, so a click with another button or on an invalid cell also ends
    // the mode, just without a command.
    CommandInputMode::CancelWorldInputMode(world);
    if (!selected || !EntitySpawnAbility::IsValidTarget(world, *config, cell)) co_return;
    CommandRecord command = CommandRecord::CreateWithTarget(std::move(key), std::move(subject),
                                                            CommandTarget::Cell(*world.Map(), cell, 0), false);
    command.SetSilent(true);
    co_yield command;
}

// Order is a plain function and not a coroutine, so it needs an empty generator to return when
// there is nothing to do.
Generator<CommandRecord> NoCommands() { co_return; }

} // namespace

// The ability, its configuration and the manager are held as bare pointers, so they must outlive
// the mode.
SpawnTargetInputMode::SpawnTargetInputMode(std::string commandName, ChargeTimerManager& manager,
                                           const EntitySpawnAbility& ability, int32_t selectButton)
    : ability_(&ability), config_(&ability.SpawnConfig()), manager_(&manager), commandName_(std::move(commandName)),
      selectButton_(selectButton) {
    ClearSelectionForLeftButtonCommands(manager.Entity().World());
}

Generator<CommandRecord> SpawnTargetInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                     const PointerInput& input) {
    // Other pointer events must stop here: SpawnCommand cancels the mode whatever it is given.
    if (!IsButtonEvent(input)) return NoCommands();
    // The button comparison is settled now and passed as a bool. The shared pointer keeps the
    // entity alive for as long as the generator or its command holds it.
    return SpawnCommand(world, cell, ButtonOf(input) == selectButton_, commandName_,
                        manager_->Entity().shared_from_this(), config_);
}

void SpawnTargetInputMode::Tick(SimulationWorld& world) {
    // Without a timer under this name there is nothing left to aim, so the mode does not wait for
    // a click.
    if (manager_->TimerFor(commandName_) == nullptr) CancelWorldInputMode(world);
}

std::optional<std::string> SpawnTargetInputMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                          const PointerInput&) {
    return EntitySpawnAbility::IsValidTarget(world, *config_, cell) ? config_->TargetCursor
                                                                    : config_->BlockedTargetCursor;
}

const TypeInfo& SpawnTargetInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SpawnTargetInputMode>("SpawnTargetInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
