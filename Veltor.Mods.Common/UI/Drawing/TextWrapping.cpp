/*
 * Splits the text into a list of lines, breaks the wide ones in place and joins the list again.
 */
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"

#include "Veltor.Mods.Common/DrawItems/TextFace.h"

#include <vector>

namespace Veltor::Common {

std::string WrapTextToWidth(std::string_view text, int32_t width, const TextFace& font) {
    if (width >= font.Measure(text).X) return std::string(text);
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The list grows while it is walked: the rest of a broken line is
    // visited next.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (font.Measure(line).X <= width) continue;
        std::size_t fitting = 0;
        // Finds the last space with a fitting prefix. If seven characters fit, "aaa bbb ccc"
        // passes at spaces 3 and 7, so fitting ends at 8, leaving "aaa bbb" and "ccc".
        for (std::size_t space = line.find(' '); space != std::string::npos; space = line.find(' ', fitting)) {
            if (font.Measure(std::string_view(line).substr(0, space)).X > width) break;
            fitting = space + 1;
        }
        if (fitting == 0) continue;
        // Copied before lines[i] is shortened, because line refers to that same string. The insert
        // may move the elements, so line must not be used after it.
        std::string rest = line.substr(fitting);
        lines[i].resize(fitting - 1);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(rest));
    }
    std::string wrapped;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) wrapped += WrappedLineJoin;
        wrapped += lines[i];
    }
    return wrapped;
}

} // namespace Veltor::Common
