#pragma once

// The input mode through which the local player aims a charged ability at a
// map cell: one press of the confirming button on a cell of the map gives
// one command of the ability's key (the participant's own entity as the
// subject, the cell as the target, not queued, the silent flag set); any
// other press or release ends the mode without one. Pointer moves and
// scrolls change nothing. The mode also ends when the ability's timer is
// gone or no longer ready.
//
// The commands are lazy: the mode ends itself at their first advance, and
// the sequence keeps copies of what it needs. It draws nothing of its own.

#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class ChargeTimerManager;
class ChargedAbilityConfig;

class ChargeTargetInputMode : public CommandInputMode {
public:
    static constexpr int32_t PrimaryButton = 1;

    // With the left-button command style set, the world's selection is
    // cleared first. The manager and the configuration must outlive the
    // mode.
    ChargeTargetInputMode(std::string key, ChargeTimerManager& manager, const ChargedAbilityConfig& config,
                          int32_t button);

    ChargeTimerManager& Manager() const noexcept { return *manager_; }
    const ChargedAbilityConfig& Config() const noexcept { return *config_; }
    const std::string& Key() const noexcept { return key_; }
    int32_t Button() const noexcept { return button_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    void Tick(SimulationWorld& world) override;
    // The target cursor over a cell of the map, the blocked one elsewhere.
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ChargeTimerManager* manager_;
    const ChargedAbilityConfig* config_;
    std::string key_;
    int32_t button_;
};

} // namespace Veltor::Common
