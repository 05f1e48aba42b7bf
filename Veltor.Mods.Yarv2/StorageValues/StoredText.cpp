#include "Veltor.Mods.Yarv2/StorageValues/StoredText.h"

#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"
#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// What ValidateTexts asks of each byte: printable ASCII, and a capital.
constexpr uint8_t NotPrintable = 1;
constexpr uint8_t Capital = 2;
constexpr std::array<uint8_t, 256> ByteClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        if (b < 0x20 || b >= 0x7F)
            classes[b] = NotPrintable;
        else if (b >= 'A' && b <= 'Z')
            classes[b] = Capital;
    }
    return classes;
}();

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
        // One comparison of each neighbour finds both twins and disorder.
        bool ordered = true;
        for (std::size_t i = 1; i < texts.size() && ordered; ++i) {
            const int order = CompareEncodedOrdinal(texts[i - 1], texts[i]);
            if (order == 0) ThrowTwins(paramName);
            ordered = order < 0;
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
        // The classes of a text's bytes, or-ed together without a branch.
        uint8_t classes = text.empty() ? NotPrintable : 0;
        for (const char c : text) classes |= ByteClasses[static_cast<unsigned char>(c)];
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
