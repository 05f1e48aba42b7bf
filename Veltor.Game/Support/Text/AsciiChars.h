#pragma once

// Character classes of the ASCII range alone, for texts whose grammar is
// ASCII (numbers, locale tags, addresses, map lines). Unlike <cctype> they
// do not depend on the C locale, and no byte of a UTF-8 sequence is a
// letter, a digit or a space.

namespace Veltor {

constexpr bool IsAsciiDigit(char c) noexcept { return c >= '0' && c <= '9'; }

constexpr bool IsAsciiLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// '0'-'9', 'A'-'F' and 'a'-'f'.
constexpr bool IsHexDigit(char c) noexcept {
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

constexpr bool IsSpaceOrTab(char c) noexcept { return c == ' ' || c == '\t'; }

// The white space that may stand around a number: space, tab, line feed,
// vertical tab, form feed and carriage return.
constexpr bool IsNumberWhiteSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace Veltor
