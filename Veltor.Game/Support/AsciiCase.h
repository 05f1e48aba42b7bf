#pragma once

// Letter case of the ASCII letters alone, for names that content and
// settings spell freely (key names, input contexts). Other bytes, UTF-8
// sequences included, are left as they are.

#include <string>
#include <string_view>

namespace Veltor {

constexpr char AsciiLower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string AsciiLowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = AsciiLower(c);
    return lowered;
}

} // namespace Veltor
