/*
 * Reads a classification by trying the member names first and then a decimal number that must
 * equal a member's value.
 */
#include "Veltor.Game/Content/Manifest/MapClassification.h"

#include <charconv>

namespace Veltor {

std::optional<MapClassification> ParseMapClassification(std::string_view text) {
    for (const EnumMember& member : EnumMembers(MapClassification{}))
        if (member.Name == text) return static_cast<MapClassification>(static_cast<int32_t>(member.Bits));
    int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "2" passes, "2x" does not, and empty text is a
    // from_chars error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Casting unchecked would let 4 through as a value with no member.
    for (const EnumMember& member : EnumMembers(MapClassification{}))
        if (static_cast<int32_t>(member.Bits) == number) return static_cast<MapClassification>(number);
    return std::nullopt;
}

} // namespace Veltor
