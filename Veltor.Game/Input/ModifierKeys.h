#pragma once

// The modifier keys held with a key or pointer event, as flags. The member
// names are the text form in key-binding files and settings; several are
// written as a comma-separated list ("Shift, Ctrl").

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <span>

namespace Veltor {

enum class ModifierKeys : int32_t {
    None = 0,
    Shift = 1,
    Alt = 2,
    Ctrl = 4,
    Meta = 8,
};

inline std::span<const EnumMember> EnumMembers(ModifierKeys) {
    static constexpr EnumMember members[] = {{ModifierKeys::None, "None"},
                                             {ModifierKeys::Shift, "Shift"},
                                             {ModifierKeys::Alt, "Alt"},
                                             {ModifierKeys::Ctrl, "Ctrl"},
                                             {ModifierKeys::Meta, "Meta"}};
    return members;
}

constexpr ModifierKeys operator|(ModifierKeys a, ModifierKeys b) noexcept {
    return static_cast<ModifierKeys>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ModifierKeys operator&(ModifierKeys a, ModifierKeys b) noexcept {
    return static_cast<ModifierKeys>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasModifier(ModifierKeys set, ModifierKeys modifier) noexcept { return (set & modifier) == modifier; }

} // namespace Veltor
