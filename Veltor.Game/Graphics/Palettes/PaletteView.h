#pragma once

// 256 premultiplied ARGB colours of an indexed image.

#include <cstdint>
#include <span>

namespace Veltor {

class PaletteView {
public:
    static constexpr int32_t ColourCount = 256;
    static constexpr int32_t ByteCount = ColourCount * 4;

    virtual ~PaletteView() = default;

    // IndexOutOfRangeError outside 0..255.
    virtual uint32_t ColourAt(int32_t index) const = 0;
    // Writes the 256 colours as little-endian words (blue, green, red, alpha
    // bytes) from byte offset x 4 of the destination; IndexOutOfRangeError
    // when they do not fit.
    virtual void CopyTo(std::span<uint8_t> destination, int32_t offset) const = 0;
};

} // namespace Veltor
