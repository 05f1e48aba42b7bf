#pragma once

// Cutting a label to the width it is given: the longest start of the text,
// ending on a whole character, that the font measures no wider than the
// width. Labels in narrow columns keep at least one pixel of width.

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class TextFace;

std::string_view TruncateTextToWidth(std::string_view text, int32_t width, const TextFace& font);
// With widths below 2 taken as 1.
std::string_view TruncateToWidthAtLeastOne(std::string_view text, int32_t width, const TextFace& font);

} // namespace Veltor::Common
