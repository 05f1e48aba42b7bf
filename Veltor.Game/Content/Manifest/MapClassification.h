#pragma once

// Where a map folder's maps come from, as the manifest's map-folder table
// names it: bundled with the content, the user's own, or downloaded.

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Veltor {

enum class MapClassification : int32_t {
    Unknown = 0,
    System = 1,
    User = 2,
    Remote = 3,
};

inline std::span<const EnumMember> EnumMembers(MapClassification) {
    static constexpr std::array<EnumMember, 4> members = {{
        {MapClassification::Unknown, "Unknown"},
        {MapClassification::System, "System"},
        {MapClassification::User, "User"},
        {MapClassification::Remote, "Remote"},
    }};
    return members;
}

// The classification a member name or a number names (letter case
// significant); none for any other text.
std::optional<MapClassification> ParseMapClassification(std::string_view text);

} // namespace Veltor
