/*
 * Cuts text into lines in a single forward pass, copying each piece.
 */
#include "Veltor.Mods.Common/UI/Tooltips/TooltipLines.h"

namespace Veltor::Common::TooltipLines {

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        // For "a\n" start becomes 2, the text's length, where substr still gives an empty last
        // line instead of throwing.
        start = end + 1;
    }
}

} // namespace Veltor::Common::TooltipLines
