#pragma once

// The checks of every text the store keeps (names in records, list items,
// messages): present unless absence is allowed, not empty, in
// normalisation form C, no control character or line break, and at most
// 65536 UTF-8 bytes. Each raises an argument error naming the caller's
// parameter and otherwise answers its argument unchanged.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

// The largest text the store keeps, in UTF-8 bytes.
inline constexpr int64_t MaxStoredTextBytes = 65536;

// ArgumentNullError for an absent text unless allowed; ArgumentError for an
// empty text, one not in form C (or not UTF-8) or one holding a control
// character or line break; ArgumentOutOfRangeError past 65536 bytes.
const std::optional<std::string>& ValidateText(const std::optional<std::string>& text, std::string_view paramName,
                                               bool allowAbsent);
// A present text: the checks above.
std::string_view RequireText(std::string_view text, std::string_view paramName);
// An absent text is an ArgumentNullError. (Only an optional itself binds
// here, so that a plain text never has two overloads to choose from.)
template <typename Text>
requires std::same_as<Text, std::optional<std::string>>
const Text& RequireText(const Text& text, std::string_view paramName) { return ValidateText(text, paramName, false); }
// Absence allowed.
const std::optional<std::string>& OptionalText(const std::optional<std::string>& text, std::string_view paramName);

// A copy of the list with every item checked by RequireText: ArgumentError
// for an absent list, ArgumentOutOfRangeError for more than maxCount items
// (before any item is looked at), ArgumentError for an item seen before
// exactly or ignoring case. Sorted by the items' UTF-8 bytes when asked, so
// that a list written in order reads back in the same order.
std::vector<std::string> ValidateTextList(const std::optional<std::vector<std::optional<std::string>>>& list,
                                          int32_t maxCount, std::string_view paramName, bool sort);
// The same checks of a list that cannot be absent nor hold an absent item,
// made on the list itself.
std::vector<std::string> ValidateTexts(std::vector<std::string> texts, int32_t maxCount, std::string_view paramName,
                                       bool sort);

// The text's UTF-8 byte count; ArgumentNullError for an absent text,
// ArgumentError for one that is not UTF-8.
int32_t EncodedTextLength(const std::optional<std::string>& text, std::string_view paramName = "text");

} // namespace Veltor::Yarv2
