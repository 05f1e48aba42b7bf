#pragma once

// Tests of single characters that the store's text rules share. Every
// character they reject lies in the Basic Multilingual Plane, so a code
// point test is the same as the test of its UTF-16 code unit.

namespace Veltor::Yarv2 {

// A control character (U+0000..U+001F, U+007F..U+009F), or the line or
// paragraph separator (U+2028, U+2029).
bool IsControlOrLineBreak(char32_t c) noexcept;
// '0'..'9' and 'a'..'f'; upper-case letters are not hexadecimal here.
bool IsLowerHexDigit(char32_t c) noexcept;
inline bool IsLowerHexChar(char32_t c) noexcept { return IsLowerHexDigit(c); }
// The negated test, for scans that look for the first unit that is not one.
inline bool IsNotLowerHexChar(char32_t c) noexcept { return !IsLowerHexDigit(c); }

} // namespace Veltor::Yarv2
