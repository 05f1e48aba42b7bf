/*
 * Aims an ability that spawns entities at a cell. EntitySpawnAbility::IsValidTarget decides both
 * the cursor and whether a click gives a command, so the two agree for the same cell. The select
 * button is chosen by whoever creates the mode. Order leaves the making of the command to a shared
 * aiming helper, which gets the test as a callback.
 */
#include "Veltor.Mods.Common/UI/Aiming/SpawnTargetInputMode.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbility.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"

namespace Veltor::Common {

SpawnTargetInputMode::SpawnTargetInputMode(std::string commandName, ChargeTimerManager& manager,
                                           const EntitySpawnAbility& ability, int32_t selectButton)
    : ability_(&ability), config_(&ability.SpawnConfig()), manager_(&manager), commandName_(std::move(commandName)),
      selectButton_(selectButton) {
    HoldEntity(ability.Entity());
    HoldEntity(manager.Entity());
    // No world is passed in, so it is taken from the manager's entity.
    ClearSelectionForLeftButtonCommands(manager.Entity().World());
}

Generator<CommandRecord> SpawnTargetInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                     const PointerInput& input) {
    if (!IsPointerButtonEvent(input)) return NoAimedCommands();
    // The configuration belongs to the rules, which outlive any input.
    auto accepts = [selected = ButtonOf(input) == selectButton_, config = config_](SimulationWorld& w, PackedCell at) {
        // The button comes first, so another button is refused without looking at the cell.
        return selected && EntitySpawnAbility::IsValidTarget(w, *config, at);
    };
    return AimedCellCommand(world, cell, commandName_, manager_->Entity().shared_from_this(), std::move(accepts));
}

void SpawnTargetInputMode::Tick(SimulationWorld& world) {
    // Only the timer's presence counts: a timer that is not ready yet keeps the mode open.
    if (LostItsEntity() || manager_->TimerFor(commandName_) == nullptr) CancelWorldInputMode(world);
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
