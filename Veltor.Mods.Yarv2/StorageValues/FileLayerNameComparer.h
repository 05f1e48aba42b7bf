#pragma once

// The order the file layer keeps its own name lists in, and the order a
// listing handed to a manifest is sorted into: the names' UTF-8 bytes.
// Sorting by UTF-16 units instead would put names above U+FFFF before
// U+E000..U+FFFF, and such a list could never become a manifest.

#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include <string_view>

namespace Veltor::Yarv2 {

struct FileLayerNameComparer {
    // -1, 0 or 1.
    static int Compare(std::string_view a, std::string_view b) noexcept { return CompareEncodedOrdinal(a, b); }
    static bool Equal(std::string_view a, std::string_view b) noexcept { return a == b; }
    bool operator()(std::string_view a, std::string_view b) const noexcept { return Compare(a, b) < 0; }
};

} // namespace Veltor::Yarv2
