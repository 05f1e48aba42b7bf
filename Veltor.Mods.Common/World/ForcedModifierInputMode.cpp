/*
 * Adds the forced modifier keys to the pointer input before the selection command mode works with
 * it, so orders and cursors come out as if the player held those keys. Order also decides whether
 * the mode ends, and does so only once the commands are collected.
 */
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"

#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <vector>

namespace Veltor::Common {

namespace forced_mode_detail {

// Takes the vector by value so that the coroutine owns the commands; the caller's local vector is
// gone by the time the answer is walked.
Generator<CommandRecord> YieldAll(std::vector<CommandRecord> commands) {
    for (CommandRecord& command : commands) co_yield std::move(command);
}

} // namespace forced_mode_detail

// Combines the keys instead of replacing them: Ctrl forced while the player holds Shift gives
// both.
PointerInput ForcedModifierInputMode::Forced(const PointerInput& input) const noexcept {
    PointerInput forced = input;
    forced.Modifiers = forced.Modifiers | forcedModifiers_;
    return forced;
}

Generator<CommandRecord> ForcedModifierInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                        const PointerInput& input) {
    const PointerInput forced = Forced(input);
    if (oneShot_ && ButtonOf(forced) == world.GameSettingsSection().SelectButton()) {
        CancelWorldInputMode(world);
        return forced_mode_detail::YieldAll({});
    }
    std::vector<CommandRecord> commands;
    // The commands are copied out before the mode may be cancelled, since a generator runs only as
    // it is walked and the mode may no longer exist later.
    for (const CommandRecord& command : CommandsFor(world, cell, pixel, forced)) commands.push_back(command);
    if (ShouldLeaveAfterIssue(static_cast<int32_t>(forcedModifiers_), oneShot_, commands)) CancelWorldInputMode(world);
    return forced_mode_detail::YieldAll(std::move(commands));
}

std::optional<std::string> ForcedModifierInputMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                             const PointerInput& input) {
    return SelectionCommandInputMode::CursorAt(world, cell, pixel, Forced(input));
}

bool ForcedModifierInputMode::InputOverridesSelection(SimulationWorld& world, Int2Pair pixel,
                                                      const PointerInput& input) {
    // Compares for equality, so Ctrl forced together with another key takes the base class's path
    // below.
    if (forcedModifiers_ == ModifierKeys::Ctrl) return true;
    return SelectionCommandInputMode::InputOverridesSelection(world, pixel, Forced(input));
}

const TypeInfo& ForcedModifierInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ForcedModifierInputMode>("ForcedModifierInputMode").Base<SelectionCommandInputMode>();
    return info;
}

} // namespace Veltor::Common
