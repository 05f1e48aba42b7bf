/*
 * Turns a chord into display text by asking KeyNameTable for the message of the key and of each
 * modifier bit that is set, translating these, and writing the plain text form of whatever has no
 * message.
 */
#include "Veltor.Game/Application/KeyChordDisplay.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyNameTable.h"
#include "Veltor.Game/Support/EnumText.h"
#include "Veltor.Game/Support/PlatformPaths.h"

namespace Veltor {

std::string KeyChordDisplayText(KeyChord chord) {
    std::string text = KeyDisplayName(chord.Key());
    // The last bit handled ends up leftmost, so changing this order changes the shown text: Alt
    // and Meta with A give Alt + A first, then Meta's name before it.
    for (ModifierKeys bit : {ModifierKeys::Shift, ModifierKeys::Alt, ModifierKeys::Ctrl, ModifierKeys::Meta}) {
        if ((chord.Modifiers() & bit) == ModifierKeys::None) continue;
        text = ModifierDisplayName(bit) + std::string(KeyChord::DisplaySeparator) + text;
    }
    return text;
}

std::string KeyDisplayName(Keycode key) {
    const std::string* message = KeyNameTable::KeyMessage(key);
    return message != nullptr ? LocalizeText(*message) : KeycodeText(key);
}

std::string ModifierDisplayName(ModifierKeys modifier) {
    // Only the MacOS name is special; on other platforms Meta takes its message from the table
    // like the rest.
    if (modifier == ModifierKeys::Meta && PlatformPaths::CurrentPlatform() == PlatformKind::MacOS)
        return LocalizeText(KeyNameTable::CommandModifierKey);
    if (const std::string* message = KeyNameTable::ModifierMessage(modifier)) return LocalizeText(*message);
    return EnumText::FormatBits(FieldValueTypeOf<ModifierKeys>(), EnumMember::ToBits(modifier));
}

} // namespace Veltor
