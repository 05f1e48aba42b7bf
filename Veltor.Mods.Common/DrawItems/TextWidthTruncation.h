#pragma once

// Shortening a text to the width it is given. A text that fits comes back
// as it is. Otherwise the text loses four UTF-16 code units from its end
// and takes the ellipsis, then, as long as that is still too wide, the
// result's length less four (ellipsis included) is kept of the text before
// a new ellipsis, so each pass drops one more character. A result shorter
// than four units is returned as it is, fitting or not. A cut never falls
// inside a code point: it moves back to the boundary before it.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TextFace;

inline constexpr std::string_view TruncationEllipsis = "...";

std::string TruncateTextToWidth(std::string_view text, int32_t width, const TextFace& font);
// With widths below 2 taken as 1.
std::string TruncateToWidthAtLeastOne(std::string_view text, int32_t width, const TextFace& font);

} // namespace Veltor::Common
