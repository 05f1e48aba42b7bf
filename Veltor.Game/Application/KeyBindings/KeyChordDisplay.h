#pragma once

// The translated names of keys and key chords, for showing bindings to the
// player. The value type and its text form are in Input/KeyChord.h; these
// need the loaded translations.

#include "Veltor.Game/Input/KeyChord.h"

#include <string>

namespace Veltor {

// The translated names, the modifiers first (Meta, Ctrl, Alt, Shift) and the
// key last, joined by KeyChord::DisplaySeparator: "Ctrl + Shift + A".
std::string KeyChordDisplayText(KeyChord chord);
// KeycodeNameTable::DisplayName under its earlier name.
std::string KeyDisplayName(Keycode key);
// The translated name of one modifier bit (Meta is the Command key on
// MacOS); for a value that is not a single modifier, its untranslated text.
std::string ModifierDisplayName(ModifierKeys modifier);

} // namespace Veltor
