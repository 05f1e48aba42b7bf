/*
 * Decodes one frame of a shape sheet into a buffer of palette indices. ReadParts reads the header
 * at the stream's position, jumps to the data offset, expands the rows by one of three encodings
 * and jumps back, so the next frame's header can be read straight after. Its result travels in a
 * Parts value to the private constructor, which hands pixels and placement to StoredFrame.
 */
#include "Veltor.Mods.Common/Loaders/ShapeSheetFrame.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Loaders/ZeroRunDecoder.h"

#include <fmt/format.h>

#include <exception>

namespace Veltor::Common {

// Carries the results out of ReadParts, because the base class has to be constructed with the
// finished data before this class's own members exist.
struct ShapeSheetFrame::Parts {
    std::vector<uint8_t> data;
    Int2Pair size, frameSize;
    Float2Vector offset;
    uint8_t encoding = 0;
    uint32_t dataOffset = 0;
};

namespace {

// With the nine bytes read before it and the four-byte data offset after it, this makes the 24
// bytes of a frame header.
constexpr int64_t SkippedHeaderBytes = 11;

int32_t RoundUpToEven(uint16_t value) { return static_cast<uint16_t>((value + 1) & ~1); }

} // namespace

ShapeSheetFrame::ShapeSheetFrame(Stream& stream, Int2Pair canvasSize, int32_t index, const ImageDecodeLimits& limits)
    : ShapeSheetFrame(ReadParts(stream, canvasSize, index, limits)) {}

ShapeSheetFrame::ShapeSheetFrame(Parts&& parts)
    : StoredFrame(std::move(parts.data), 0, parts.size, parts.frameSize, parts.offset), encoding_(parts.encoding),
      dataOffset_(parts.dataOffset) {}

ShapeSheetFrame::Parts ShapeSheetFrame::ReadParts(Stream& stream, Int2Pair canvasSize, int32_t index,
                                                  const ImageDecodeLimits& limits) {
    Parts parts;
    const int32_t x = ReadUInt16(stream), y = ReadUInt16(stream);
    const uint16_t width = ReadUInt16(stream), height = ReadUInt16(stream);
    // Rounded in 16 bits, as the sheets were written: 65535 rounds to 0.
    const int32_t evenWidth = RoundUpToEven(width), evenHeight = RoundUpToEven(height);
    parts.size = {evenWidth, evenHeight};
    parts.frameSize = canvasSize;
    // The offset runs from the canvas centre to the frame centre: a 20 wide frame at x 10 on a 100
    // wide canvas gives (20 - 100) / 2 + 10 = -30.
    parts.offset = {static_cast<float>((evenWidth - canvasSize.X) / 2 + x),
                    static_cast<float>((evenHeight - canvasSize.Y) / 2 + y)};
    parts.encoding = ReadUInt8(stream);
    stream.Seek(SkippedHeaderBytes, SeekOrigin::Current);
    parts.dataOffset = ReadUInt32(stream);
    if (parts.dataOffset == 0) return parts;

    auto fail = [index](std::string_view what) {
        return InvalidDataError(fmt::format("Frame {} of the shape sheet: {}.", index, what));
    };
    // Taken in 64 bits and checked before the buffer is allocated, as two 16-bit sides can exceed
    // a signed 32-bit product.
    const int64_t bytes = static_cast<int64_t>(evenWidth) * evenHeight;
    if (evenWidth > limits.MaxDimension() || evenHeight > limits.MaxDimension() || bytes > limits.MaxPixels() ||
        bytes > limits.MaxDecodedBytes())
        throw fail(fmt::format("its size {}x{} is outside the limits", evenWidth, evenHeight));

    const int64_t next = stream.Position();
    stream.SetPosition(parts.dataOffset);
    // Zero filling leaves index 0 in the column or row added by rounding, which raw rows of an odd
    // width do not write.
    parts.data.assign(static_cast<std::size_t>(bytes), 0);
    std::span<uint8_t> data(parts.data);
    // A row may run on into the next one, never past the frame.
    auto rowRange = [&](int32_t row, int64_t length) {
        const int64_t start = static_cast<int64_t>(row) * evenWidth;
        if (start + length > bytes) throw fail(fmt::format("row {} runs past the end of the frame", row));
        return data.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    };
    auto readLength = [&](int32_t row) {
        const int32_t length = ReadUInt16(stream);
        if (length < 2) throw fail(fmt::format("row {} has the length {}, below 2", row, length));
        // A stored length of 12 means 10 bytes of row data follow.
        return length - 2;
    };

    if (parts.encoding == FixedLengthRows) {
        const int32_t length = height == 0 ? 0 : readLength(0);
        for (int32_t row = 0; row < height; ++row) FillExactly(stream, rowRange(row, length));
    } else if (parts.encoding == ZeroRunRows) {
        std::vector<uint8_t> coded;
        for (int32_t row = 0; row < height; ++row) {
            coded.resize(static_cast<std::size_t>(readLength(row)));
            FillExactly(stream, coded);
            try {
                ZeroRunDecoder::Decode(coded, data, row * evenWidth);
            } catch (const IndexOutOfRangeError&) {
                std::throw_with_nested(fail(fmt::format("row {} runs past the end of the frame", row)));
            }
        }
    } else {
        for (int32_t row = 0; row < height; ++row) FillExactly(stream, rowRange(row, width));
    }
    stream.SetPosition(next);
    return parts;
}

} // namespace Veltor::Common
