#pragma once

#include <cstdint>

namespace Veltor {

// What a SimulationWorld is for.
enum class WorldKind : int32_t {
    Match = 0,
    MenuBackground = 1, // the map shown behind the menus
    MapEditing = 2,
};

} // namespace Veltor
