/*
 * Aims an ability at a single cell and watches that the aim still makes sense. The constructor
 * ties the mode to the manager's entity, Order turns pointer buttons into a lazy command sequence,
 * and Tick closes the mode once the entity or the ready timer is lost.
 */
#include "Veltor.Mods.Common/UI/Aiming/ChargeTargetInputMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"

namespace Veltor::Common {

ChargeTargetInputMode::ChargeTargetInputMode(std::string key, ChargeTimerManager& manager,
                                             const ChargedAbilityConfig& config, int32_t button)
    : manager_(&manager), config_(&config), key_(std::move(key)), button_(button) {
    HoldEntity(manager.Entity());
    ClearSelectionForLeftButtonCommands(manager.Entity().World());
}

Generator<CommandRecord> ChargeTargetInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                      const PointerInput& input) {
    if (!IsPointerButtonEvent(input)) return NoAimedCommands();
    // The button comparison is made now and captured by value, because the sequence runs later,
    // when the pointer input may no longer exist. The map test waits until then and uses the world
    // passed in.
    auto accepts = [chosen = ButtonOf(input) == button_](SimulationWorld& w, PackedCell at) {
        return chosen && w.Map()->Contains(at);
    };
    return AimedCellCommand(world, cell, key_, manager_->Entity().shared_from_this(), std::move(accepts));
}

void ChargeTargetInputMode::Tick(SimulationWorld& world) {
    // The entity is checked first: once it is lost, the short circuit keeps manager_ from being
    // used.
    if (LostItsEntity() || !AimingTimerReady(*manager_, key_)) CancelWorldInputMode(world);
}

std::optional<std::string> ChargeTargetInputMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                           const PointerInput&) {
    const GridMap* map = world.Map();
    // A world without a map shows the blocked cursor, as does a cell outside the map.
    return map != nullptr && map->Contains(cell) ? config_->TargetCursor : config_->BlockedTargetCursor;
}

const TypeInfo& ChargeTargetInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ChargeTargetInputMode>("ChargeTargetInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
