#pragma once

#include <cstdint>

namespace Veltor {

// How a texture is sampled between texels.
enum class TextureFilter : int32_t {
    Nearest = 0,
    Linear = 1,
};

} // namespace Veltor
