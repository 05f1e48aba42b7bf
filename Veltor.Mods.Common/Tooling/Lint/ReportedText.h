#pragma once

// A text read from a content file as it goes into a lint report line: cut
// to MaxReportedText bytes (an ellipsis marks the cut, never inside a UTF-8
// sequence) with control characters removed, so that a hostile or broken
// file cannot flood or garble the report.

#include <cstddef>
#include <string>
#include <string_view>

namespace Veltor::Common {

inline constexpr std::size_t MaxReportedText = 160;

std::string ReportedText(std::string_view text);

} // namespace Veltor::Common
