#pragma once

// The current state of one lobby option of the game setup.

#include "Veltor.Game/Support/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class TypeInfo;

class LobbyOptionState final : public Object {
public:
    // The value of a switched-on option.
    static constexpr std::string_view TrueWord = "True";

    std::optional<std::string> Value;

    bool IsEnabled() const noexcept { return Value && *Value == TrueWord; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
