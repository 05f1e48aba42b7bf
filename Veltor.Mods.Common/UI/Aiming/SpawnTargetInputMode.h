#pragma once

// The input mode through which the local player aims an entity-spawning
// ability: a press or release of the select button on a valid cell (see
// EntitySpawnAbility::IsValidTarget) gives one command of the ability's key
// (the participant's own entity as the subject, the cell as the target,
// not queued, the silent flag set); any other press or release ends the
// mode without one. Pointer moves and scrolls change nothing. The mode
// ends when the ability's timer is gone, ready or not. It draws nothing.

#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class ChargeTimerManager;
class EntitySpawnAbility;
class EntitySpawnAbilityConfig;

class SpawnTargetInputMode final : public CommandInputMode {
public:
    static constexpr int32_t PrimaryButton = 1;

    // With the left-button command style set, the world's selection is
    // cleared first. The manager and the ability must outlive the mode.
    SpawnTargetInputMode(std::string commandName, ChargeTimerManager& manager, const EntitySpawnAbility& ability,
                         int32_t selectButton);

    const EntitySpawnAbility& Ability() const noexcept { return *ability_; }
    const EntitySpawnAbilityConfig& Config() const noexcept { return *config_; }
    ChargeTimerManager& Manager() const noexcept { return *manager_; }
    const std::string& CommandName() const noexcept { return commandName_; }
    int32_t SelectButton() const noexcept { return selectButton_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    void Tick(SimulationWorld& world) override;
    // The target cursor over a valid cell, the blocked one elsewhere.
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const EntitySpawnAbility* ability_;
    const EntitySpawnAbilityConfig* config_;
    ChargeTimerManager* manager_;
    std::string commandName_;
    int32_t selectButton_;
};

} // namespace Veltor::Common
