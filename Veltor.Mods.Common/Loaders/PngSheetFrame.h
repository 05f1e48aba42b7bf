#pragma once

// One frame cut out of a PNG sprite sheet: its own copy of the pixels, in
// the sheet's pixel format.

#include "Veltor.Game/Graphics/ImageFrame.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class PngSheetFrame final : public ImageFrame {
public:
    PngSheetFrame(std::vector<uint8_t> data, int32_t type, Int2Pair size, Float2Vector offset)
        : data_(std::move(data)), type_(type), size_(size), frameSize_(size), offset_(offset) {}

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
