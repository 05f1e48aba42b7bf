#pragma once

// The function the string-table writer sums over its strings to size the
// table: a string's length in UTF-16 code units, the characters a table
// entry holds.

#include <cstdint>
#include <string_view>

namespace Veltor::Tesk {

struct StringTableLambdas {
    static int32_t LengthOf(std::string_view text) noexcept;
};

} // namespace Veltor::Tesk
