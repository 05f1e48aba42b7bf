#pragma once

// One decoded frame of an image file, as a frame loader hands it to the
// drawing code: its pixel type, size, centre offset and pixels.
//
// Pixel types: 0 = one palette index byte per pixel; 1 = four bytes per
// pixel in sheet byte order (B, G, R, A); 2 = three bytes of colour; 3 and 4
// as the PNG reader gives them. SheetBuilder::KindForFrameType tells the
// sheet kind a type goes on.

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <span>

namespace Veltor {

class ImageFrame {
public:
    virtual ~ImageFrame() = default;

    virtual int32_t PixelType() const = 0;
    // The size of the pixel data, in pixels.
    virtual Int2Pair Size() const = 0;
    // The size of the whole frame the pixels were cut from (Size when not cut).
    virtual Int2Pair FrameSize() const { return Size(); }
    // Where the centre of the pixels lies relative to the image origin.
    virtual Float2Vector Offset() const = 0;
    virtual std::span<const uint8_t> Data() const = 0;
    // True when an exported sheet may not pad this frame's pixels.
    virtual bool DisableExportPadding() const { return false; }

protected:
    ImageFrame() = default;
    ImageFrame(const ImageFrame&) = default;
    ImageFrame& operator=(const ImageFrame&) = default;
};

} // namespace Veltor
