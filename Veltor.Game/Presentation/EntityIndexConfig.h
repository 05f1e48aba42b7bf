#pragma once

// The settings of the world's screen-space entity index.

#include <cstdint>

namespace Veltor {

struct EntityIndexConfig {
    // The edge of one square bin, in world pixels.
    int32_t BinSize = 250;
};

} // namespace Veltor
