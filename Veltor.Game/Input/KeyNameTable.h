#pragma once

// The message keys of the display names of keys and modifier keys, looked up
// in the translations. Every named key code has one: "keycode-" and its name
// in lower case ("keycode-a", "keycode-pageup", "keycode-kpenter").

#include "Veltor.Game/Input/Keycode.h"
#include "Veltor.Game/Input/ModifierKeys.h"

#include <string>
#include <string_view>

namespace Veltor {

class KeyNameTable {
public:
    static constexpr std::string_view KeyPrefix = "keycode-";
    // Meta's name on MacOS, where the key is labelled Command.
    static constexpr std::string_view CommandModifierKey = "keycode-modifier-cmd";

    // Null for a key code without a name. Built on first use.
    static const std::string* KeyMessage(Keycode key);
    // Null for anything but None and the four single modifier bits.
    static const std::string* ModifierMessage(ModifierKeys modifier);
};

} // namespace Veltor
