#include "Veltor.Game/Input/KeyNameTable.h"

#include "Veltor.Game/Support/AsciiCase.h"

#include <map>

namespace Veltor {

const std::string* KeyNameTable::KeyMessage(Keycode key) {
    static const std::map<int32_t, std::string> table = [] {
        std::map<int32_t, std::string> keys;
        for (const EnumMember& member : EnumMembers(Keycode{}))
            keys.emplace(static_cast<int32_t>(member.Bits), std::string(KeyPrefix) + AsciiLowerCase(member.Name));
        return keys;
    }();
    auto it = table.find(static_cast<int32_t>(key));
    return it == table.end() ? nullptr : &it->second;
}

const std::string* KeyNameTable::ModifierMessage(ModifierKeys modifier) {
    static const std::map<int32_t, std::string> table = {
        {static_cast<int32_t>(ModifierKeys::None), "keycode-modifier-none"},
        {static_cast<int32_t>(ModifierKeys::Shift), "keycode-modifier-shift"},
        {static_cast<int32_t>(ModifierKeys::Alt), "keycode-modifier-alt"},
        {static_cast<int32_t>(ModifierKeys::Ctrl), "keycode-modifier-ctrl"},
        {static_cast<int32_t>(ModifierKeys::Meta), "keycode-modifier-meta"},
    };
    auto it = table.find(static_cast<int32_t>(modifier));
    return it == table.end() ? nullptr : &it->second;
}

} // namespace Veltor
