#pragma once

// One frame of an indexed shape sheet: 8-bit palette indices in a buffer
// whose width and height are the frame's, each rounded up to even; the
// canvas of the sheet is the frame size. A frame without pixel data (data
// offset 0) has no data at all.

#include "Veltor.Mods.Common/Loaders/StoredFrame.h"

#include <cstdint>

namespace Veltor {
class ImageDecodeLimits;
class Stream;
} // namespace Veltor

namespace Veltor::Common {

class ShapeSheetFrame final : public StoredFrame {
public:
    // Raw rows of the width (encodings 0, 1 and any other not below).
    static constexpr uint8_t RawRows = 0;
    // One row length for all rows, read before the first.
    static constexpr uint8_t FixedLengthRows = 2;
    // Each row its own length and zero-run coded.
    static constexpr uint8_t ZeroRunRows = 3;

    // Reads the frame header at the stream's position and, when the frame
    // has data, its rows; the stream is left after the header.
    // InvalidDataError naming the frame for a size beyond the limits, a
    // row length below 2 or rows that run past the frame; the stream's
    // errors for data beyond its end.
    ShapeSheetFrame(Stream& stream, Int2Pair canvasSize, int32_t index, const ImageDecodeLimits& limits);

    uint8_t Encoding() const noexcept { return encoding_; }
    uint32_t DataOffset() const noexcept { return dataOffset_; }

private:
    struct Parts;
    explicit ShapeSheetFrame(Parts&& parts);
    static Parts ReadParts(Stream& stream, Int2Pair canvasSize, int32_t index, const ImageDecodeLimits& limits);

    uint8_t encoding_;
    uint32_t dataOffset_;
};

} // namespace Veltor::Common
