#pragma once

// The message keys of the display names of keys and modifier keys, looked up
// in the translations. The key table holds one entry per SDL2 keycode from
// Unknown to App2, 238 in all, in the order of SDL's keycode list; each
// message key is "keycode-" and the key's member name in lower case
// ("keycode-a", "keycode-pageup", "keycode-kpenter"). Built once on first
// use and never changed, so readers need no lock.

#include "Veltor.Game/Input/Keycode.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

class KeycodeNameTable {
public:
    static constexpr std::string_view KeyPrefix = "keycode-";
    // Meta's name on MacOS, where the key is labelled Command.
    static constexpr std::string_view CommandModifierKey = "keycode-modifier-cmd";
    static constexpr std::size_t EntryCount = 238;

    // Key value to message key, in insertion order.
    static const OrderedMap<int32_t, std::string>& Names();

    // Null for a key without an entry.
    static const std::string* KeyMessage(Keycode key);
    // Null for anything but None and the four single modifier bits.
    static const std::string* ModifierMessage(ModifierKeys modifier);

    // The translated name of a key with an entry; for any other key its text
    // form (the member name, or the decimal number of a code without one).
    static std::string DisplayName(Keycode key);
};

} // namespace Veltor
