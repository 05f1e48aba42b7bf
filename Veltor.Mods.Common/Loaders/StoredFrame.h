#pragma once

// A decoded frame that owns its pixels: the common body of the loaders'
// frames (sheet cuts, single images, shape-sheet frames).

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class StoredFrame : public ImageFrame {
public:
    StoredFrame(std::vector<uint8_t> data, int32_t type, Int2Pair size, Int2Pair frameSize, Float2Vector offset)
        : data_(std::move(data)), type_(type), size_(size), frameSize_(frameSize), offset_(offset) {}

    int32_t PixelType() const override { return type_; }
    Int2Pair Size() const override { return size_; }
    Int2Pair FrameSize() const override { return frameSize_; }
    Float2Vector Offset() const override { return offset_; }
    std::span<const uint8_t> Data() const override { return data_; }

private:
    std::vector<uint8_t> data_;
    int32_t type_;
    Int2Pair size_;
    Int2Pair frameSize_;
    Float2Vector offset_;
};

} // namespace Veltor::Common
