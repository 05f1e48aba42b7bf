#pragma once

// Letter case of the ASCII letters alone, for names that content and
// settings spell freely (key names, input contexts). Other bytes, UTF-8
// sequences included, are left as they are.

#include <string>
#include <string_view>

namespace Veltor {

constexpr char AsciiLower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the texts are equal when ASCII letters are compared without case.
constexpr bool AsciiEqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Whether the text begins with the prefix, ASCII letters compared without case.
constexpr bool AsciiStartsWithIgnoringCase(std::string_view text, std::string_view prefix) noexcept {
    return text.size() >= prefix.size() && AsciiEqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

inline std::string AsciiLowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = AsciiLower(c);
    return lowered;
}

} // namespace Veltor
