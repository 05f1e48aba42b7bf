/*
 * Puts a chord's text together from its key's name and those of the modifier bits set in it, using
 * the messages of KeycodeNameTable and falling back to untranslated text where there is none.
 */
#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"

#include "Veltor.Game/Application/KeyBindings/KeycodeNameTable.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Text/EnumText.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

namespace Veltor {

std::string KeyChordDisplayText(KeyChord chord) {
    std::string text = KeyDisplayName(chord.Key());
    // Names are added in front, so this list runs in reverse of the shown order: A, then Shift +
    // A, then Ctrl + Shift + A.
    for (ModifierKeys bit : {ModifierKeys::Shift, ModifierKeys::Alt, ModifierKeys::Ctrl, ModifierKeys::Meta}) {
        if ((chord.Modifiers() & bit) == ModifierKeys::None) continue;
        text = ModifierDisplayName(bit) + std::string(KeyChord::DisplaySeparator) + text;
    }
    return text;
}

std::string KeyDisplayName(Keycode key) { return KeycodeNameTable::DisplayName(key); }

std::string ModifierDisplayName(ModifierKeys modifier) {
    // Has to come before the table lookup, which knows Meta too and would give its general name.
    if (modifier == ModifierKeys::Meta && PlatformPaths::CurrentPlatform() == PlatformKind::MacOS)
        return LocalizeText(KeycodeNameTable::CommandModifierKey);
    if (const std::string* message = KeycodeNameTable::ModifierMessage(modifier)) return LocalizeText(*message);
    return EnumText::FormatBits(FieldValueTypeOf<ModifierKeys>(), EnumMember::ToBits(modifier));
}

} // namespace Veltor
