/*
 * Maps key codes and modifier bits to the message keys of their names. The key table is built from
 * two sources: the ranges below choose the keys and their order, and the Keycode enum supplies the
 * names. Lookups return pointers into tables that live as long as the process, and DisplayName()
 * turns the result into text.
 */
#include "Veltor.Game/Application/KeyBindings/KeycodeNameTable.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <map>

namespace Veltor {

namespace {

// Both ends belong to the range, so {8, 9} is two keys and {0, 0} is one.
struct KeyRange {
    int32_t First;
    int32_t Last;
};

// SDL's keycode list in its own order (the keys above 127 are scancodes
// with bit 30 set): the percent sign before the dollar,
// Delete (127) between PageUp and End. Keys after App2 have no entry.
constexpr KeyRange NamedKeys[] = {
    {0, 0},
    {13, 13},
    {27, 27},
    {8, 9},
    {32, 35},
    {37, 37},
    {36, 36},
    {38, 64},
    {91, 122},
    {0x40000039, 0x4000004B},
    {127, 127},
    {0x4000004D, 0x40000063},
    {0x40000065, 0x40000081},
    {0x40000085, 0x40000086},
    {0x40000099, 0x400000A4},
    {0x400000B0, 0x400000DD},
    {0x400000E0, 0x400000E7},
    {0x40000101, 0x4000011C},
};

OrderedMap<int32_t, std::string> BuildNames() {
    std::map<int32_t, std::string_view> members;
    // emplace keeps the first name it gets for a value, so where two members share one, the member
    // listed earlier names the key.
    for (const EnumMember& member : EnumMembers(Keycode{}))
        members.emplace(static_cast<int32_t>(member.Bits), member.Name);
    OrderedMap<int32_t, std::string> names;
    names.Reserve(KeycodeNameTable::EntryCount);
    for (const KeyRange& range : NamedKeys) {
        for (int32_t key = range.First; key <= range.Last; ++key) {
            auto it = members.find(key);
            // A range may only cover values that the enum has; a gap inside one stops the whole
            // build.
            if (it == members.end())
                throw InvalidOperationError(fmt::format("The key code {} has no member to name it by", key));
            names.Add(key, std::string(KeycodeNameTable::KeyPrefix) + AsciiLowerCase(it->second));
        }
    }
    return names;
}

} // namespace

const OrderedMap<int32_t, std::string>& KeycodeNameTable::Names() {
    // Concurrent first callers wait for one build. If the build throws, the table stays unset and
    // the next call tries again.
    static const OrderedMap<int32_t, std::string> names = BuildNames();
    return names;
}

const std::string* KeycodeNameTable::KeyMessage(Keycode key) { return Names().Find(static_cast<int32_t>(key)); }

const std::string* KeycodeNameTable::ModifierMessage(ModifierKeys modifier) {
    static const std::map<int32_t, std::string> table = {
        {static_cast<int32_t>(ModifierKeys::None), "keycode-modifier-none"},
        {static_cast<int32_t>(ModifierKeys::Shift), "keycode-modifier-shift"},
        {static_cast<int32_t>(ModifierKeys::Alt), "keycode-modifier-alt"},
        {static_cast<int32_t>(ModifierKeys::Ctrl), "keycode-modifier-ctrl"},
        {static_cast<int32_t>(ModifierKeys::Meta), "keycode-modifier-meta"},
    };
    // The whole value is looked up, not its bits, so Shift and Ctrl together find nothing.
    auto it = table.find(static_cast<int32_t>(modifier));
    return it == table.end() ? nullptr : &it->second;
}

std::string KeycodeNameTable::DisplayName(Keycode key) {
    const std::string* message = KeyMessage(key);
    return message != nullptr ? LocalizeText(*message) : KeycodeText(key);
}

} // namespace Veltor
