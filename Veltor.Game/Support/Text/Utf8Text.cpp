/*
 * Checks, repairs, measures and converts UTF-8, with utf8proc supplying normalisation, case
 * mapping and character categories. SequenceLength decides what is well-formed for the validity
 * check, the repair, the UTF-16 measures, the code point decoder and the trimming, so they agree
 * on where a sequence ends. DecodeAt relies on that verdict and checks nothing itself, so it may
 * only follow a non-zero length. The case functions walk with utf8proc_iterate instead and copy
 * the bytes it rejects. No state is kept between calls.
 */
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace Veltor {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed sequence at p, or 0 when it is
// ill-formed; `prefix` receives the length of its maximal ill-formed
// subpart (at least 1) in that case.
std::size_t SequenceLength(const uint8_t* p, std::size_t remaining, std::size_t& prefix) noexcept {
    // The first byte is read without a check, so `remaining` must be at least 1; the callers' loop
    // conditions see to that.
    uint8_t lead = p[0];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    uint8_t low = 0x80, high = 0xBF; // range of the second byte
    // 0xC0 and 0xC1 could only start overlong two-byte forms, so they fall into the last branch
    // together with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The lead alone cannot rule out every bad value, so the second byte is narrowed: below
        // 0xA0 the form after 0xE0 would be overlong, and above 0x9F the one after 0xED would be a
        // surrogate (U+D800 would be ED A0 80).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same for four bytes: below 0x90 after 0xF0 is overlong, above 0x8F after 0xF4 lies
        // past U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        prefix = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= remaining) {
            prefix = i;
            return 0;
        }
        uint8_t b = p[i];
        bool ok = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!ok) {
            // The offending byte is not counted, as it may start a sequence of its own: E2 82 41
            // gives a prefix of 2, and the 41 is then read as "A".
            prefix = i;
            return 0;
        }
    }
    return length;
}

std::string Repair(const uint8_t* p, std::size_t size) {
    std::string out;
    // Only a first guess: one bad byte grows into the three of U+FFFD, and the string reallocates
    // if many do.
    out.reserve(size + 8);
    std::size_t i = 0;
    while (i < size) {
        std::size_t prefix = 0;
        std::size_t n = SequenceLength(p + i, size - i, prefix);
        if (n != 0) {
            out.append(reinterpret_cast<const char*>(p + i), n);
            i += n;
        } else {
            out.append(ReplacementCharacter);
            // The prefix is at least 1, so the loop always advances. ED A0 80 becomes three
            // U+FFFD, because A0 is refused after ED and the two bytes left are stray ones.
            i += prefix;
        }
    }
    return out;
}

// The code point of a well-formed sequence of n bytes.
char32_t DecodeAt(const uint8_t* p, std::size_t n) noexcept {
    // The masks drop the marker bits and the shifts join the rest: C3 A9 gives 0x03 << 6 | 0x29,
    // which is U+00E9.
    switch (n) {
    case 1: return p[0];
    case 2: return static_cast<char32_t>((p[0] & 0x1F) << 6 | (p[1] & 0x3F));
    case 3: return static_cast<char32_t>((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
    default:
        return static_cast<char32_t>((p[0] & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F));
    }
}

// Walks the text one code point (or one ill-formed subpart) at a time and
// stops before the first one that would take the count above the limit.
// Returns the bytes walked; `units` receives their UTF-16 length.
std::size_t WalkUtf16(std::string_view text, std::size_t maxUnits, std::size_t& units) noexcept {
    auto p = reinterpret_cast<const uint8_t*>(text.data());
    std::size_t size = text.size(), i = 0;
    units = 0;
    while (i < size) {
        std::size_t prefix = 0;
        std::size_t n = SequenceLength(p + i, size - i, prefix);
        std::size_t step = n == 0 ? prefix : n;
        // Only four-byte sequences lie above U+FFFF and need a surrogate pair; an ill-formed
        // subpart, where n is 0, counts as one unit.
        std::size_t width = n == 4 ? 2 : 1;
        // `units` never exceeds `maxUnits`, so this subtraction cannot wrap, whereas units + width
        // could when the limit is the largest size_t, which Utf16Length passes to mean none. With
        // one unit left, a pair does not fit and the walk ends before it.
        if (maxUnits - units < width) break;
        units += width;
        i += step;
    }
    return i;
}

} // namespace

std::size_t Utf16Length(std::string_view text) noexcept {
    std::size_t units = 0;
    WalkUtf16(text, static_cast<std::size_t>(-1), units);
    return units;
}

std::string_view TruncateToUtf16Length(std::string_view text, std::size_t maxUnits) noexcept {
    std::size_t units = 0;
    return text.substr(0, WalkUtf16(text, maxUnits, units));
}

bool IsValidUtf8(std::string_view bytes) noexcept {
    auto p = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t size = bytes.size(), i = 0;
    while (i < size) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t prefix = 0;
        std::size_t n = SequenceLength(p + i, size - i, prefix);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string DecodeUtf8(std::span<const uint8_t> bytes) {
    auto text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (IsValidUtf8(text)) return std::string(text);
    return Repair(bytes.data(), bytes.size());
}

std::string DecodeUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Repair(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string DecodeUtf8(std::string&& bytes) {
    if (IsValidUtf8(bytes)) return std::move(bytes);
    return Repair(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool TryDecodeCodePoints(std::string_view bytes, std::u32string& codePoints) {
    auto p = reinterpret_cast<const uint8_t*>(bytes.data());
    codePoints.clear();
    // A code point takes at least one byte, so the byte count is an upper bound and no push_back
    // reallocates.
    codePoints.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t prefix = 0;
        std::size_t n = SequenceLength(p + i, bytes.size() - i, prefix);
        if (n == 0) return false;
        codePoints.push_back(DecodeAt(p + i, n));
        i += n;
    }
    return true;
}

std::size_t Utf16Length(std::u32string_view codePoints) noexcept {
    std::size_t length = codePoints.size();
    for (char32_t c : codePoints) length += c > 0xFFFF ? 1 : 0;
    return length;
}

void AppendUtf8(std::string& text, char32_t c) {
    // Replaced before the branches, so that U+FFFD itself takes the three-byte path below.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example U+20AC: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// (c + 1) & ~0x80 falls to 0x20 or below for exactly these.
bool IsControlCodePoint(char32_t c) noexcept { return ((c + 1) & ~char32_t{0x80}) <= 0x20; }

bool IsUnicodeWhiteSpace(char32_t c) noexcept {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85) return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimWhiteSpace(std::string_view text) noexcept {
    auto p = reinterpret_cast<const uint8_t*>(text.data());
    std::size_t begin = 0, end = text.size();
    while (begin < end) {
        std::size_t prefix = 0;
        std::size_t n = SequenceLength(p + begin, end - begin, prefix);
        // An ill-formed sequence is not white space, so trimming stops there and keeps it.
        if (n == 0 || !IsUnicodeWhiteSpace(DecodeAt(p + begin, n))) break;
        begin += n;
    }
    while (end > begin) {
        // Step back over continuation bytes to the start of the last sequence.
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 && (p[start] & 0xC0) == 0x80) --start;
        std::size_t prefix = 0;
        std::size_t n = SequenceLength(p + start, end - start, prefix);
        // The step back only guesses a start; the sequence found must fill the whole tail. For "A"
        // followed by a stray 0x80 the start lands on "A", whose length 1 is not 2, so nothing is
        // cut.
        if (n != end - start || !IsUnicodeWhiteSpace(DecodeAt(p + start, n))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

namespace {

// The normalisation form C of well-formed text; none otherwise.
std::optional<std::string> ComposedFormOf(std::string_view text) {
    if (!IsValidUtf8(text)) return std::nullopt;
    utf8proc_uint8_t* mapped = nullptr;
    // The length is passed, so an embedded NUL is a character like any other.
    utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                     &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc_map leaves a malloc'ed buffer to its caller. It is owned before the length test and
    // the copy, so that neither the early return nor a throwing allocation leaks it.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    if (length < 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

} // namespace

std::optional<bool> IsNormalizationFormC(std::string_view text) {
    const std::optional<std::string> composed = ComposedFormOf(text);
    if (!composed) return std::nullopt;
    // Composing leaves text in form C unchanged: "e" followed by U+0301 becomes U+00E9, differs,
    // and gives false.
    return *composed == text;
}

std::string NormalizeText(std::string_view text) {
    std::optional<std::string> composed = ComposedFormOf(text);
    return composed ? std::move(*composed) : std::string(text);
}

std::string ToLowerInvariant(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_int32_t codePoint = 0;
        utf8proc_ssize_t length = utf8proc_iterate(bytes, remaining, &codePoint);
        if (length <= 0) {
            // One rejected byte is copied and the walk resumes at the next; a length of 1 keeps
            // the loop moving.
            result.push_back(static_cast<char>(*bytes));
            length = 1;
        } else {
            // Four bytes hold any code point. The mapped form may be shorter or longer than its
            // source, so `written` counts here and `length` for the input: U+0130 takes two bytes,
            // its lower case "i" one.
            utf8proc_uint8_t encoded[4];
            utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_tolower(codePoint), encoded);
            result.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        }
        bytes += length;
        remaining -= length;
    }
    return result;
}

std::u16string ToUtf16Units(std::string_view bytes) {
    std::u32string codePoints;
    // The result needs no test, since DecodeUtf8 has already replaced whatever would make the
    // decoding fail.
    TryDecodeCodePoints(DecodeUtf8(bytes), codePoints);
    std::u16string units;
    units.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 leaves 0xF600; its upper bits 0x3D and lower ten bits 0x200 give the pair
            // D83D DE00.
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return units;
}

namespace CaseFoldingDetail {

// Unicode's simple folding of one code point. utf8proc keeps the full
// folding; where that is one code point it is the simple one too. Where
// it is longer, the simple folding is the lower case mapping, except for
// the capital I with dot above, which simple folding leaves alone (its
// lower case "i" is a Turkic rule).
utf8proc_int32_t SimpleCaseFold(utf8proc_int32_t codePoint) {
    utf8proc_int32_t folded[4];
    utf8proc_int32_t boundClass = 0;
    const utf8proc_ssize_t length = utf8proc_decompose_char(codePoint, folded, 4, UTF8PROC_CASEFOLD, &boundClass);
    if (length == 1) return folded[0];
    if (codePoint == 0x0130) return codePoint;
    // U+00DF folds in full to "ss", two code points, so it comes here and stays U+00DF.
    return utf8proc_tolower(codePoint);
}

} // namespace CaseFoldingDetail

std::string FoldCaseInvariant(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_ssize_t length = 1;
        if (*bytes < 0x80) {
            // The common case, without a table look-up.
            const auto c = static_cast<char>(*bytes);
            result.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        } else {
            utf8proc_int32_t codePoint = 0;
            length = utf8proc_iterate(bytes, remaining, &codePoint);
            // Ill-formed bytes pass through unchanged, as in ToLowerInvariant.
            if (length <= 0) {
                result.push_back(static_cast<char>(*bytes));
                length = 1;
            } else {
                utf8proc_uint8_t encoded[4];
                const utf8proc_ssize_t written =
                    utf8proc_encode_char(CaseFoldingDetail::SimpleCaseFold(codePoint), encoded);
                result.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
            }
        }
        bytes += length;
        remaining -= length;
    }
    return result;
}

bool IsBmpLetterOrDigit(char32_t c) noexcept {
    // Above the plane a character is two surrogates, neither of them a letter, so U+10400 gives
    // false although its category is Lu.
    if (c > 0xFFFF) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND: return true;
    default: return false;
    }
}

} // namespace Veltor
