#pragma once

// Every format version a record carries is exactly 1.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

// The one parameter name every version check reports.
inline constexpr std::string_view FormatVersionParameter = "formatVersion";

// ArgumentOutOfRangeError (naming FormatVersionParameter) unless value is 1.
void RequireVersion1(int32_t value);

} // namespace Veltor::Yarv2
