/*
 * Turns text into a display scale, either from a plain number or from the dpi line of the X
 * resources. Both parsers trim the text and demand that the number fill all that is left, so "2x"
 * yields no value instead of 2. Nothing is cached, so QueryXResourceScale runs its command on each
 * call.
 */
#include "Veltor.Platforms.Default/Window/DisplayScaleQuery.h"

#include "Veltor.Game/Support/Files/FixedCommand.h"

#include <charconv>
#include <string>

namespace Veltor::Platforms {

namespace {

constexpr std::string_view ResourcePrefix = "Xft.dpi:";

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<float> ParseDisplayScale(const char* text) {
    if (text == nullptr) return std::nullopt;
    std::string_view value = Trim(text);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1); // from_chars takes '-' only
    float scale = 0.0f;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (error != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
    // Negated so that NaN, which from_chars can parse, is turned away too; scale <= 0 would let it
    // through.
    if (!(scale > 0.0f)) return std::nullopt;
    return scale;
}

std::optional<float> XResourceScaleFromText(std::string_view output) {
    std::optional<float> scale;
    while (!output.empty()) {
        std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        // Without a final newline the rest is the last line, and emptying output ends the loop.
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        if (line.substr(0, ResourcePrefix.size()) != ResourcePrefix) continue;
        std::string_view number = Trim(line.substr(ResourcePrefix.size()));
        int32_t dpi = 0;
        auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), dpi);
        // A line that fails here leaves an earlier line's scale in place; "Xft.dpi: 144" gives 144
        // / 96 = 1.5.
        if (error == std::errc() && last == number.data() + number.size() && !number.empty())
            scale = static_cast<float>(dpi) / 96.0f;
    }
    return scale;
}

std::optional<float> QueryXResourceScale() {
    std::optional<std::string> output = RunFixedCommand({"xrdb", "-query"});
    if (!output) return std::nullopt;
    return XResourceScaleFromText(*output);
}

} // namespace Veltor::Platforms
