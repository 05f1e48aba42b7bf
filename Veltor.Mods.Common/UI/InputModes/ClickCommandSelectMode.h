#pragma once

// An entity click mode that falls back to selecting: a primary click that
// gives no command ends the mode and selects what lies under the pointer
// (Shift adds it). The cursor is the one the first command asks for, or
// the fallback cursor.

#include "Veltor.Mods.Common/UI/InputModes/EntityClickCommandMode.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ClickCommandSelectMode : public EntityClickCommandMode {
public:
    static constexpr std::string_view DefaultFallbackCursor = "default";

    const std::string& FallbackCursor() const noexcept { return fallbackCursor_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;

    // The primary click's commands, walked at once; with none the mode ends
    // and the click selects. For the modes that share the fallback.
    static std::vector<CommandRecord> ClickOrSelect(SimulationWorld& world, Int2Pair pixel, const PointerInput& input,
                                                    Generator<CommandRecord> commands);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    ClickCommandSelectMode(std::string commandName, HitSource hits)
        : EntityClickCommandMode(std::move(commandName), std::move(hits)) {}

    // The cursor a command of the mode asks for; none passes it over.
    virtual std::optional<std::string> CursorForCommand(const CommandRecord& command) const {
        (void)command;
        return std::nullopt;
    }

private:
    std::string fallbackCursor_{DefaultFallbackCursor};
};

} // namespace Veltor::Common
