#pragma once

// The bits of a map's flag word (GridMap::HeaderNumber) that the map
// editor's save dialog lets the author set, with their names.

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <array>
#include <cstdint>
#include <span>

namespace Veltor::Common {

enum class MapFlag : int32_t {
    // Offered in the map choosers and taken by random map choices.
    Listed = 1,
    // Shown behind the menus; the content's own maps carry it.
    MenuBackground = 2,
    // Started from the single-player missions list.
    Mission = 4,
};

inline std::span<const EnumMember> EnumMembers(MapFlag) {
    static constexpr std::array<EnumMember, 3> members = {{
        {MapFlag::Listed, "Listed"},
        {MapFlag::MenuBackground, "MenuBackground"},
        {MapFlag::Mission, "Mission"},
    }};
    return members;
}

} // namespace Veltor::Common
