/*
 * Parses palette text into 256 packed colours in a single pass. NextLine cuts lines off the front
 * of a view, and Read filters them, splits them into fields and packs each colour line into the
 * next index. The lines and fields are views into the caller's text, which must stay alive during
 * the call. Malformed input throws, so no partly filled palette is returned.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteReader.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    return line;
}

// Succeeds only when the whole field is a decimal number up to 255: "255" passes, while "256",
// "-1", "12x" and an empty field fail. On failure value is left as it was.
bool TryParseByte(std::string_view field, uint32_t& value) {
    uint32_t parsed = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), parsed);
    if (error != std::errc{} || end != field.data() + field.size() || parsed > 255) return false;
    value = parsed;
    return true;
}

// The next line without its line break; false at the end of the text.
bool NextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    const std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    // For "a\nb" the first call yields "a" and leaves "b", and the second empties the rest. A
    // final line break adds no empty line.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // Files with CRLF line ends need this, because the header is compared without trimming.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

} // namespace

TextPaletteReader::Colours TextPaletteReader::Read(std::string_view text, std::string_view fileName,
                                                   int32_t transparentIndex, bool premultiplyAlpha) {
    std::string_view rest = text;
    std::string_view line;
    if (!NextLine(rest, line) || line != Header)
        throw ContentError(fmt::format("The palette file {} does not start with the line {}.", fileName, Header));

    Colours colours{};
    std::vector<std::string_view> fields;
    int32_t index = 0;
    // The index is tested first, so lines after the 256th colour are neither read nor checked.
    while (index < 256 && NextLine(rest, line)) {
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.front() < '0' || trimmed.front() > '9') continue;
        // Only a line that is exactly one of these is skipped; "1 2 3" is still a colour. Without
        // this test they would fail below for having too few fields.
        if (trimmed == VersionLine || trimmed == CountLine) continue;
        fields.clear();
        std::size_t at = 0;
        while (at < trimmed.size()) {
            while (at < trimmed.size() && IsSpace(trimmed[at])) ++at;
            const std::size_t start = at;
            while (at < trimmed.size() && !IsSpace(trimmed[at])) ++at;
            if (at > start) fields.push_back(trimmed.substr(start, at - start));
        }
        if (fields.size() < 3)
            throw ContentError(fmt::format("The palette file {} has a colour line of fewer than three fields: \"{}\".",
                                           fileName, fmt::join(fields, " ")));
        uint32_t rgb[3] = {};
        for (int32_t c = 0; c < 3; ++c)
            if (!TryParseByte(fields[static_cast<std::size_t>(c)], rgb[c]))
                throw ContentError(fmt::format("The palette file {} has a colour field that is no byte: \"{}\".",
                                               fileName, fields[static_cast<std::size_t>(c)]));
        uint32_t alpha = 0;
        // A fourth field that does not parse is no error, unlike the first three: the colour is
        // treated as having no alpha.
        const bool hasAlpha = fields.size() > 3 && TryParseByte(fields[3], alpha);
        uint32_t colour = 0;
        // The transparent index still uses up its line, which has already been checked. When
        // premultiplying, the division truncates: 200 at alpha 128 is 25600 / 255, giving 100.
        if (index == transparentIndex)
            colour = 0;
        else if (!hasAlpha)
            colour = 0xFF000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
        else if (premultiplyAlpha)
            colour = alpha << 24 | (rgb[0] * alpha / 255) << 16 | (rgb[1] * alpha / 255) << 8 | (rgb[2] * alpha / 255);
        else
            colour = alpha << 24 | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
        colours[static_cast<std::size_t>(index)] = colour;
        // Skipped lines do not get here, so they leave no gaps in the indexes.
        ++index;
    }
    return colours;
}

} // namespace Veltor::Common
