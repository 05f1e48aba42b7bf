#pragma once

#include <functional>

namespace Veltor {

// Told when the window's scales change: (old native scale, old window scale,
// new native scale, new window scale). The native scale is surface pixels
// per window point, the window scale pixels per user-interface unit.
using ScaleChangedHandler =
    std::function<void(float oldNativeScale, float oldWindowScale, float newNativeScale, float newWindowScale)>;

} // namespace Veltor
