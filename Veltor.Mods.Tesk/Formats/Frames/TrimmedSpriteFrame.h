#pragma once

// A sprite file C frame cut down to the box of its non-zero pixels, with a
// zero border of one pixel where the frame has room, grown to even width
// and height; the offset keeps the pixels where they were in the frame.

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Tesk {

class SpriteFileCFrame;

class TrimmedSpriteFrame final : public ImageFrame {
public:
    // The trimmed frame of a decoded source. A source whose box fills it
    // shares the source's pixels; an all-zero source of at least 4 pixels a
    // side, or a source of width or height 0, gives a frame without pixels
    // and sizes (0, 0).
    // IndexOutOfRangeError when the source's pixels are fewer than its size.
    static TrimmedSpriteFrame Create(const SpriteFileCFrame& source);

    int32_t PixelType() const override { return 0; }
    Int2Pair Size() const override { return size_; }
    Int2Pair FrameSize() const override { return frameSize_; }
    Float2Vector Offset() const override { return offset_; }
    std::span<const uint8_t> Data() const override;

private:
    TrimmedSpriteFrame() = default;

    std::shared_ptr<const std::vector<uint8_t>> data_;
    Int2Pair size_;
    Int2Pair frameSize_;
    Float2Vector offset_;
};

} // namespace Veltor::Tesk
