#include "Veltor.Game/Primitives/WorldLength.h"

#include "Veltor.Game/Primitives/MtRandom.h"

#include <fmt/format.h>

#include <charconv>
#include <ostream>

namespace Veltor {

namespace {

constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view WorldLengthTrim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// An int32 in decimal with optional white space around it and an optional
// leading sign. `negative` tells whether the text carried a minus sign.
bool ParsePart(std::string_view text, int32_t& value, bool& negative) {
    text = WorldLengthTrim(text);
    negative = !text.empty() && text.front() == '-';
    // from_chars takes a minus sign but not a plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

WorldLength WorldLength::FromRandomSamples(MtRandom& random, int32_t samples) {
    int32_t sum = 0;
    for (int32_t i = 0; i < samples; ++i) sum += (random.Next() & 2047) - 1024;
    return WorldLength(Divide(sum, samples));
}

bool WorldLength::TryParse(std::string_view text, WorldLength& result) {
    result = Zero;
    if (text.empty()) return false;

    std::size_t separator = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'c' && text[i] != 'C') continue;
        if (separator != std::string_view::npos) return false; // three or more parts
        separator = i;
    }

    int32_t cells = 0;
    bool negative = false;
    if (separator == std::string_view::npos) {
        if (!ParsePart(text, cells, negative)) return false;
        result = WorldLength(cells);
        return true;
    }
    int32_t units = 0;
    bool unitsNegative = false;
    if (!ParsePart(text.substr(0, separator), cells, negative)) return false;
    if (!ParsePart(text.substr(separator + 1), units, unitsNegative)) return false;
    int32_t whole = cells * 1024;
    result = WorldLength(cells < 0 || negative ? whole - units : whole + units);
    return true;
}

std::string WorldLength::ToString() const {
    // The magnitude is taken in 64 bits so that the smallest int32, whose
    // magnitude has no int32 form, prints like every other length.
    int64_t magnitude = Length < 0 ? -static_cast<int64_t>(Length) : Length;
    return fmt::format("{}{}c{}", Length < 0 ? "-" : "", magnitude / 1024, magnitude % 1024);
}

std::ostream& operator<<(std::ostream& out, const WorldLength& length) { return out << length.ToString(); }

} // namespace Veltor
