#pragma once

#include <cstdint>

namespace Veltor {

// The pixel layout of a RawImage's input data. The values are stored and
// compared as numbers, so they never change.
enum class RawImageFormat : int32_t {
    Indexed8 = 0, // one palette index per pixel; needs a palette
    Bgra32 = 1,   // blue, green, red, alpha; stored as red, green, blue, alpha
    Bgr24 = 2,    // blue, green, red; stored as red, green, blue
    Rgba32 = 3,   // red, green, blue, alpha
    Rgb24 = 4,    // red, green, blue
};

// Bytes per pixel of the stored data (the same as of the input data).
// Formats outside the enumeration count 4.
constexpr int32_t RawImageBytesPerPixel(RawImageFormat format) noexcept {
    switch (format) {
    case RawImageFormat::Indexed8: return 1;
    case RawImageFormat::Bgr24:
    case RawImageFormat::Rgb24: return 3;
    default: return 4;
    }
}

} // namespace Veltor
