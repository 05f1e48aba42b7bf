#pragma once

// A click mode over the allied entity under the pointer: the participant's
// entity is told of the click when the entity's kind is an allied click
// target, and an entity of the local participant gets the command of its
// command-pair component (the first of the pair before the second), queued
// with Shift. A primary click that gives nothing ends the mode and selects
// what lies under the pointer; a secondary click ends it, and so does the
// end of the local participant's game.

#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class AlliedClickCommandMode final : public CommandInputMode {
public:
    static constexpr std::string_view TargetCommandName = "AlliedClick";
    static constexpr std::string_view FirstCommandName = "PairFirst";
    static constexpr std::string_view SecondCommandName = "PairSecond";
    static constexpr std::string_view CommandCursor = "ability";
    static constexpr std::string_view BlockedCursor = "ability-blocked";

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    void Tick(SimulationWorld& world) override;

    // The commands of a primary click (none for another button).
    static std::vector<CommandRecord> CommandsAt(SimulationWorld& world, const PointerInput& input);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
