#pragma once

// Splitting text into user-perceived characters (extended grapheme
// clusters), so that shortening or wrapping never cuts a character made of
// several code points: a letter with its combining marks, an emoji sequence
// joined by zero-width joiners, a flag, a CR LF pair.

#include <string_view>
#include <vector>

namespace Veltor {

// The clusters of the text, in order, as views into it. An ill-formed byte
// stands alone, so a view is valid UTF-8 exactly where the text is.
std::vector<std::string_view> SplitGraphemeClusters(std::string_view text);

} // namespace Veltor
