#include "Veltor.Mods.Yarv2/StorageValues/StoredText.h"

#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"
#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Veltor::Yarv2 {

namespace {

bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Form C and no control character or line break; false for bytes that are
// not UTF-8 at all. Not for printable ASCII, which always is.
bool IsStorableOtherText(std::string_view text) {
    std::u32string codePoints;
    if (text.empty() || !TryDecodeCodePoints(text, codePoints)) return false;
    if (std::any_of(codePoints.begin(), codePoints.end(), IsControlOrLineBreak)) return false;
    return IsNormalizationFormC(text).value_or(false);
}

} // namespace

namespace {

// Printable ASCII without capitals, which case folding leaves as it is.
bool IsOwnFolding(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && !(c >= 'A' && c <= 'Z'); });
}

// What ValidateTexts asks of a text: printable ASCII, and a capital.
constexpr uint8_t NotPrintable = 1;
constexpr uint8_t Capital = 2;

// The classes of the eight bytes of a word at once. Each lane is looked at
// without its high bit, so that no addition carries into the next lane: a
// lane below 0x20 stays below 0x80 after adding 0x60, 0x7F alone reaches it
// after adding 1, and 0x41..0x5A are the lanes that 0x3F but not 0x25 lift
// to it.
uint8_t WordClasses(uint64_t word) noexcept {
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    const uint64_t low = word & ~highs;
    const uint64_t notPrintable = (word & highs) | (~(low + 0x60 * ones) & highs) | ((low + ones) & highs);
    const uint64_t capital = (low + 0x3F * ones) & ~(low + 0x25 * ones) & highs;
    return static_cast<uint8_t>((notPrintable != 0 ? NotPrintable : 0) | (capital != 0 ? Capital : 0));
}

// A text's classes a word at a time; the last word overlaps the one before
// it, and a text of four to seven bytes is two words of four that overlap.
uint8_t TextClasses(std::string_view text) noexcept {
    const char* p = text.data();
    const std::size_t n = text.size();
    if (n >= 8) {
        uint8_t classes = 0;
        uint64_t word;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&word, p + i, 8);
            classes |= WordClasses(word);
        }
        std::memcpy(&word, p + n - 8, 8);
        return classes | WordClasses(word);
    }
    if (n >= 4) {
        uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        return WordClasses(static_cast<uint64_t>(last) << 32 | first);
    }
    if (n == 0) return NotPrintable;
    // One to three bytes, the rest of the word filled with a lower-case letter.
    uint64_t word = 0x6161616161616161ull;
    std::memcpy(&word, p, n);
    return WordClasses(word);
}

[[noreturn]] void ThrowTwins(std::string_view paramName) {
    throw ArgumentError("The list holds a text twice, or twice ignoring case.", std::string(paramName));
}

// The checks of a list after each of its texts passed RequireText: no text
// twice, exactly or ignoring case, then the order asked for. Printable ASCII
// without capitals is its own folding, and std::string orders by unsigned
// bytes as CompareEncodedOrdinal does, so such a list needs neither folded
// copies nor a sort when it comes in order, as stored lists do.
void CheckTwinsAndSort(std::vector<std::string>& texts, std::string_view paramName, bool sort, bool ownFolding) {
    if (ownFolding) {
        // One comparison of each neighbour finds both twins and disorder;
        // each text's leading word is worked out once.
        bool ordered = true;
        uint64_t previous = texts.empty() ? 0 : EncodedOrderPrefix(texts[0]);
        for (std::size_t i = 1; i < texts.size() && ordered; ++i) {
            const uint64_t current = EncodedOrderPrefix(texts[i]);
            const int order = CompareEncodedOrdinal(texts[i - 1], previous, texts[i], current);
            if (order == 0) ThrowTwins(paramName);
            ordered = order < 0;
            previous = current;
        }
        if (ordered) return;
        if (sort) {
            std::sort(texts.begin(), texts.end());
            if (std::adjacent_find(texts.begin(), texts.end()) != texts.end()) ThrowTwins(paramName);
            return;
        }
        std::vector<std::string_view> views(texts.begin(), texts.end());
        std::sort(views.begin(), views.end());
        if (std::adjacent_find(views.begin(), views.end()) != views.end()) ThrowTwins(paramName);
        return;
    }
    // Texts equal exactly are equal ignoring case too, so one sorted list of
    // folded copies finds both kinds of twin.
    std::vector<std::string> folded;
    folded.reserve(texts.size());
    for (const std::string& text : texts) folded.push_back(FoldCaseInvariant(text));
    std::sort(folded.begin(), folded.end());
    if (std::adjacent_find(folded.begin(), folded.end()) != folded.end()) ThrowTwins(paramName);
    if (sort)
        std::stable_sort(texts.begin(), texts.end(),
                         [](const std::string& a, const std::string& b) { return CompareEncodedOrdinal(a, b) < 0; });
}

} // namespace

std::string_view RequireText(std::string_view text, std::string_view paramName) {
    // Printable ASCII, as most stored texts are, is in form C, holds no
    // control character and is UTF-8 of one byte a character.
    const bool printable = !text.empty() && IsPrintableAscii(text);
    if (!printable && !IsStorableOtherText(text))
        throw ArgumentError("The text is empty, not in normalisation form C, or holds a control character or line "
                            "break.",
                            std::string(paramName));
    const int64_t bytes = printable ? static_cast<int64_t>(text.size()) : StrictUtf8::ByteCount(text, paramName);
    if (bytes > MaxStoredTextBytes)
        throw ArgumentOutOfRangeError(std::string(paramName), "The text is longer than 65536 UTF-8 bytes.");
    return text;
}

const std::optional<std::string>& ValidateText(const std::optional<std::string>& text, std::string_view paramName,
                                               bool allowAbsent) {
    if (!text) {
        if (allowAbsent) return text;
        throw ArgumentNullError(std::string(paramName), "The text cannot be absent.");
    }
    RequireText(std::string_view(*text), paramName);
    return text;
}

const std::optional<std::string>& OptionalText(const std::optional<std::string>& text, std::string_view paramName) {
    return ValidateText(text, paramName, true);
}

std::vector<std::string> ValidateTextList(const std::optional<std::vector<std::optional<std::string>>>& list,
                                          int32_t maxCount, std::string_view paramName, bool sort) {
    if (!list) throw ArgumentError("A list of texts is required.", std::string(paramName));
    if (maxCount < 0 || list->size() > static_cast<std::size_t>(maxCount))
        throw ArgumentOutOfRangeError(std::string(paramName), "The list holds more texts than it may.");
    std::vector<std::string> copy;
    copy.reserve(list->size());
    for (const std::optional<std::string>& item : *list) copy.push_back(*RequireText(item, paramName));
    CheckTwinsAndSort(copy, paramName, sort, std::all_of(copy.begin(), copy.end(), [](const std::string& text) {
                          return IsOwnFolding(text);
                      }));
    return copy;
}

std::vector<std::string> ValidateTexts(std::vector<std::string> texts, int32_t maxCount, std::string_view paramName,
                                       bool sort) {
    if (maxCount < 0 || texts.size() > static_cast<std::size_t>(maxCount))
        throw ArgumentOutOfRangeError(std::string(paramName), "The list holds more texts than it may.");
    // One pass over each text tells whether it is printable ASCII, which
    // passes RequireText by its size alone, and whether it has capitals.
    bool ownFolding = true;
    for (const std::string& text : texts) {
        const uint8_t classes = TextClasses(text);
        const bool printable = (classes & NotPrintable) == 0;
        if (!printable || static_cast<int64_t>(text.size()) > MaxStoredTextBytes)
            RequireText(std::string_view(text), paramName);
        ownFolding = ownFolding && classes == 0;
    }
    CheckTwinsAndSort(texts, paramName, sort, ownFolding);
    return texts;
}

int32_t EncodedTextLength(const std::optional<std::string>& text, std::string_view paramName) {
    if (!text) throw ArgumentNullError(std::string(paramName), "The text cannot be absent.");
    return CheckedCast<int32_t>(StrictUtf8::ByteCount(*text, paramName));
}

} // namespace Veltor::Yarv2
