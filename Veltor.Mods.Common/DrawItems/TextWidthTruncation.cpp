#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"

namespace Veltor::Common {

static_assert(TruncationEllipsis.size() < 4, "each pass must drop characters");

std::string TruncateTextToWidth(std::string_view text, int32_t width, const TextFace& font) {
    std::string result(text);
    if (font.Measure(text).X <= width) return result;
    // Each result is shorter than the one before (the ellipsis has fewer
    // than four units), so the loop ends.
    for (std::size_t units = Utf16Length(text); units >= 4; units = Utf16Length(result)) {
        result = TruncateToUtf16Length(text, units - 4);
        result += TruncationEllipsis;
        if (font.Measure(result).X <= width) break;
    }
    return result;
}

std::string TruncateToWidthAtLeastOne(std::string_view text, int32_t width, const TextFace& font) {
    return TruncateTextToWidth(text, width < 2 ? 1 : width, font);
}

} // namespace Veltor::Common
