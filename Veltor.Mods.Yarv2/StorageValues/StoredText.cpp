#include "Veltor.Mods.Yarv2/StorageValues/StoredText.h"

#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"
#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

// Form C and no control character or line break; false for bytes that are
// not UTF-8 at all.
bool IsStorableText(std::string_view text) {
    // Printable ASCII is always in form C and holds no control character:
    // most stored texts are, and need no decoding.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return true;
    std::u32string codePoints;
    if (text.empty() || !TryDecodeCodePoints(text, codePoints)) return false;
    if (std::any_of(codePoints.begin(), codePoints.end(), IsControlOrLineBreak)) return false;
    return IsNormalizationFormC(text).value_or(false);
}

} // namespace

std::string_view RequireText(std::string_view text, std::string_view paramName) {
    if (!IsStorableText(text))
        throw ArgumentError("The text is empty, not in normalisation form C, or holds a control character or line "
                            "break.",
                            std::string(paramName));
    if (StrictUtf8::ByteCount(text, paramName) > MaxStoredTextBytes)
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
    // Texts equal exactly are equal ignoring case too, so one sorted list of
    // folded copies finds both kinds of twin.
    std::vector<std::string> folded;
    folded.reserve(list->size());
    for (const std::optional<std::string>& item : *list) {
        const std::string& text = *RequireText(item, paramName);
        folded.push_back(FoldCaseInvariant(text));
        copy.push_back(text);
    }
    std::sort(folded.begin(), folded.end());
    if (std::adjacent_find(folded.begin(), folded.end()) != folded.end())
        throw ArgumentError("The list holds a text twice, or twice ignoring case.", std::string(paramName));
    if (sort)
        std::stable_sort(copy.begin(), copy.end(),
                         [](const std::string& a, const std::string& b) { return CompareEncodedOrdinal(a, b) < 0; });
    return copy;
}

int32_t EncodedTextLength(const std::optional<std::string>& text, std::string_view paramName) {
    if (!text) throw ArgumentNullError(std::string(paramName), "The text cannot be absent.");
    return CheckedCast<int32_t>(StrictUtf8::ByteCount(*text, paramName));
}

} // namespace Veltor::Yarv2
