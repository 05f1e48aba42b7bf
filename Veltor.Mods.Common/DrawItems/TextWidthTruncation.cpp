#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"

#include "Veltor.Mods.Common/DrawItems/TextFace.h"

#include <vector>

namespace Veltor::Common {

std::string_view TruncateTextToWidth(std::string_view text, int32_t width, const TextFace& font) {
    if (font.Measure(text).X <= width) return text;
    // Prefix ends on character boundaries (never after a continuation byte's lead).
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    // Wider prefixes measure at least as wide: the last one that fits.
    std::size_t low = 0, high = ends.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (font.Measure(text.substr(0, ends[mid])).X <= width)
            low = mid + 1;
        else
            high = mid;
    }
    return low == 0 ? text.substr(0, 0) : text.substr(0, ends[low - 1]);
}

std::string_view TruncateToWidthAtLeastOne(std::string_view text, int32_t width, const TextFace& font) {
    return TruncateTextToWidth(text, width < 2 ? 1 : width, font);
}

} // namespace Veltor::Common
