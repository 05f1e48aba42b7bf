#pragma once

// An entity click mode whose cursor says whether a click at the pointer
// would give a command: the mode's cursor when it would, the blocked one
// when not.

#include "Veltor.Mods.Common/UI/InputModes/EntityClickCommandMode.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ClickCommandCursorMode : public EntityClickCommandMode {
public:
    static constexpr std::string_view CommandCursor = "ability";
    static constexpr std::string_view BlockedCursor = "ability-blocked";

    const std::string& FallbackCursor() const noexcept { return fallbackCursor_; }

    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    ClickCommandCursorMode(std::string commandName, HitSource hits)
        : EntityClickCommandMode(std::move(commandName), std::move(hits)) {}

private:
    std::string fallbackCursor_{BlockedCursor};
};

} // namespace Veltor::Common
