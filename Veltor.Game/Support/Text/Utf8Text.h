#pragma once

// UTF-8 checks and repairs for bytes that arrive from files and peers, and
// trimming by the Unicode notion of white space.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsValidUtf8(std::string_view bytes) noexcept;

// The bytes as text: well-formed UTF-8 is kept as it is, and each ill-formed
// sequence is replaced by U+FFFD, one replacement per maximal ill-formed
// subpart (the practice Unicode recommends, so "\xE2\x82" gives one U+FFFD
// and "\xFF\xFF" two).
std::string DecodeUtf8(std::span<const uint8_t> bytes);
std::string DecodeUtf8(std::string_view bytes);
// As above, without a copy when the text is already well-formed.
std::string DecodeUtf8(std::string&& bytes);

// The code points of well-formed UTF-8; false (and `codePoints` left
// partly filled) at the first ill-formed sequence.
bool TryDecodeCodePoints(std::string_view bytes, std::u32string& codePoints);
// The UTF-16 code units of UTF-8 text, ill-formed sequences read as U+FFFD.
std::u16string ToUtf16Units(std::string_view bytes);

// The number of UTF-16 code units the code points take.
std::size_t Utf16Length(std::u32string_view codePoints) noexcept;

// Appends the UTF-8 form of a code point; surrogates and values above
// U+10FFFF append U+FFFD.
void AppendUtf8(std::string& text, char32_t codePoint);

// U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028,
// U+2029, U+202F, U+205F and U+3000.
bool IsUnicodeWhiteSpace(char32_t c) noexcept;

// C0 controls, DEL and C1 controls (U+0000..U+001F, U+007F..U+009F).
bool IsControlCodePoint(char32_t c) noexcept;

// The text without leading and trailing Unicode white space.
std::string_view TrimWhiteSpace(std::string_view text) noexcept;

// Whether the text is in Unicode normalisation form C; nullopt when it is
// not well-formed UTF-8 (so that it cannot be normalised at all).
std::optional<bool> IsNormalizationFormC(std::string_view text);
// The text in normalisation form C; text that is not well-formed UTF-8
// comes back as it is.
std::string NormalizeText(std::string_view text);

// The length of the text in UTF-16 code units, the measure of text lengths
// that peers and stored files share: two for a code point above U+FFFF, one
// for any other, and one for each maximal ill-formed subpart (it stands for
// one U+FFFD).
std::size_t Utf16Length(std::string_view text) noexcept;

// The longest start of the text that is at most `maxUnits` UTF-16 code units
// long and ends on a code point boundary, so that neither a UTF-8 sequence
// nor a surrogate pair is cut.
std::string_view TruncateToUtf16Length(std::string_view text, std::size_t maxUnits) noexcept;

// The text lower-cased code point by code point with Unicode's simple case
// mapping, the same on every system and in every locale. Ill-formed bytes
// are kept as they are.
std::string ToLowerInvariant(std::string_view text);

// Whether the code point is a letter (Unicode categories Lu, Ll, Lt, Lm and
// Lo) or a decimal digit (Nd) of the Basic Multilingual Plane, the test a
// single UTF-16 code unit passes as a letter or digit.
bool IsBmpLetterOrDigit(char32_t c) noexcept;

} // namespace Veltor
