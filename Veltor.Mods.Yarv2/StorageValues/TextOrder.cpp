/*
 * Orders texts by their UTF-16 units and tests for digest text.
 */
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>

namespace Veltor::Yarv2 {

int CompareOrdinal(std::string_view a, std::string_view b) {
    std::u16string ua = ToUtf16Units(a);
    std::u16string ub = ToUtf16Units(b);
    // U+10000 starts with unit D800 and so sorts before U+FF61, the reverse of their UTF-8 order.
    int order = ua.compare(ub);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool IsHex64(std::string_view text) noexcept {
    return text.size() == 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return IsLowerHexDigit(static_cast<unsigned char>(c)); });
}

} // namespace Veltor::Yarv2
