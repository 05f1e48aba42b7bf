#pragma once

// One frame of the first game's sprite file A: a 10-byte header (flags, an
// unused byte, width, height, record size, unpacked size), an optional
// colour remap table and the payload, raw or command-byte coded. The
// pixels are palette indices after the remap.

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class SpriteFileAFrame final : public ImageFrame {
public:
    // Flag bits of the frame header; the other bits are ignored.
    static constexpr uint16_t HasRemapTable = 1;
    static constexpr uint16_t RawPayload = 2;
    static constexpr uint16_t SizedRemapTable = 4;
    static constexpr int32_t HeaderBytes = 10;
    static constexpr int32_t ShortTableLength = 16;

    SpriteFileAFrame(std::vector<uint8_t> data, int32_t width, int32_t height);

    // Reads the frame at the stream's position (which must be able to seek)
    // and leaves the stream after its payload. EndOfStreamError when the
    // stream ends inside the frame; ArgumentError for a payload longer than
    // width x height or a record size too small for its header and table;
    // IndexOutOfRangeError for a pixel beyond the remap table; the codec's
    // InvalidDataError for coded data that does not fit the unpacked size.
    static SpriteFileAFrame Read(Stream& stream);

    int32_t Width = 0;
    int32_t Height = 0;

    int32_t PixelType() const override { return 0; }
    Int2Pair Size() const override { return {Width, Height}; }
    Int2Pair FrameSize() const override { return Size(); }
    Float2Vector Offset() const override { return {}; }
    std::span<const uint8_t> Data() const override { return data_; }
    void SetData(std::vector<uint8_t> data) { data_ = std::move(data); }

private:
    std::vector<uint8_t> data_;
};

} // namespace Veltor::Tesk
