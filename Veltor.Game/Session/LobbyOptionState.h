#pragma once

// The current state of one lobby option of the game setup.

#include "Veltor.Game/Support/Types/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class TypeInfo;

class LobbyOptionState final : public Object {
public:
    // The value of a switched-on option.
    static constexpr std::string_view TrueWord = "True";

    // The value in force.
    std::optional<std::string> Value;
    // The value the administrator chose last; kept across map changes, so
    // that it comes back into force on a map that allows it.
    std::optional<std::string> PreferredValue;
    // The map's rules fix the value.
    bool Locked = false;

    bool IsEnabled() const noexcept { return Value && *Value == TrueWord; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
