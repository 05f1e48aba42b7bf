#pragma once

// The store's five kinds of item, as its entry tables list them.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class ItemKind : int32_t {
    Item0 = 0,
    Item1 = 1,
    Item2 = 2,
    Item3 = 3,
    Item4 = 4,
};

bool IsDefined(ItemKind value) noexcept;
// The enumerator's name; empty for an undefined value.
std::string_view NameOf(ItemKind value) noexcept;

} // namespace Veltor::Yarv2
