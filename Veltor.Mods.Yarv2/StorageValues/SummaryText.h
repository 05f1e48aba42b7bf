#pragma once

// The rule for every text a map summary holds: one that the summary's byte
// form can carry and its reader takes back (well-formed UTF-8 of 1 to 65536
// bytes). Refused at construction, so that no summary exists that could
// not be stored and read again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

// ArgumentError (naming paramName) for an empty, ill-formed or too long
// text.
void CheckSummaryText(std::string_view text, std::string_view paramName);
// Also ArgumentNullError for an absent text.
void CheckRequiredSummaryText(const std::optional<std::string>& text, std::string_view paramName);
// At most maxCount texts, each one as above (ArgumentOutOfRangeError for
// the count).
void CheckSummaryTextList(const std::vector<std::string>& texts, size_t maxCount, std::string_view paramName);

} // namespace Veltor::Yarv2
