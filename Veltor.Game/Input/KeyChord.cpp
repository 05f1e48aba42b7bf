#include "Veltor.Game/Input/KeyChord.h"

#include "Veltor.Game/Support/Text/EnumText.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

namespace Veltor {

namespace {

std::string ModifierText(ModifierKeys modifiers) {
    return EnumText::FormatBits(FieldValueTypeOf<ModifierKeys>(), EnumMember::ToBits(modifiers));
}

bool TryParseKey(std::string_view text, Keycode& key) {
    // A single name: key codes are not flags, so "A, B" is no key.
    if (const EnumMember* member = EnumText::FindMember(FieldValueTypeOf<Keycode>(), text, true)) {
        key = static_cast<Keycode>(static_cast<int32_t>(member->Bits));
        return true;
    }
    int32_t number = 0;
    if (!InvariantText::TryParseInt32(text, number)) return false;
    key = static_cast<Keycode>(number);
    return true;
}

bool TryParseModifiers(std::string_view text, ModifierKeys& modifiers) {
    uint64_t bits = 0;
    if (EnumText::TryParseBits(FieldValueTypeOf<ModifierKeys>(), text, true, bits)) {
        modifiers = static_cast<ModifierKeys>(static_cast<int32_t>(bits));
        return true;
    }
    // The text form writes a set that no names make up as its number; read
    // it back so that every chord survives the round trip.
    int32_t number = 0;
    if (!InvariantText::TryParseInt32(text, number)) return false;
    modifiers = static_cast<ModifierKeys>(number);
    return true;
}

} // namespace

std::string KeyChord::ToString() const { return KeycodeText(key_) + " " + ModifierText(modifiers_); }

bool KeyChord::TryParse(std::string_view text, KeyChord& chord) {
    chord = Invalid;
    if (text.empty()) return false;
    const std::size_t space = text.find(' ');
    Keycode key = Keycode::Unknown;
    if (!TryParseKey(text.substr(0, space), key)) return false;
    ModifierKeys modifiers = ModifierKeys::None;
    if (space != std::string_view::npos && !TryParseModifiers(text.substr(space), modifiers)) return false;
    chord = KeyChord(key, modifiers);
    return true;
}

} // namespace Veltor
