#pragma once

// The store's orders of texts and its digest text test. None raises.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// -1, 0 or 1 by UTF-16 code units (the order name lists are kept in): above
// U+FFFF this differs from code point order, as surrogates sort below
// U+E000..U+FFFF.
int CompareOrdinal(std::string_view a, std::string_view b);
// -1, 0 or 1 by the UTF-8 bytes, then by length: code point order.
int CompareEncodedOrdinal(std::string_view a, std::string_view b) noexcept;
// Present, 64 code units, every one a lower-case hexadecimal digit.
bool IsHex64(std::string_view text) noexcept;
template <typename Text>
requires std::same_as<Text, std::optional<std::string>>
bool IsHex64(const Text& text) noexcept { return text && IsHex64(std::string_view(*text)); }

} // namespace Veltor::Yarv2
