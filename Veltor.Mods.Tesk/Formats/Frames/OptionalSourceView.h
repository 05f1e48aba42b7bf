#pragma once

// One tile of a tile file, as a frame: its pixels and size, or for a tile the
// file marks empty no pixels and size (0, 0); the frame size is always the
// tile size. OptionalSourceViewA and OptionalSourceViewB are its two file
// kinds.

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Tesk {

class OptionalSourceView : public ImageFrame {
public:
    int32_t PixelType() const override { return 0; }
    Int2Pair Size() const override { return size_; }
    Int2Pair FrameSize() const override { return frameSize_; }
    Float2Vector Offset() const override { return {}; }
    std::span<const uint8_t> Data() const override { return data_; }
    void SetData(std::vector<uint8_t> data) { data_ = std::move(data); }

protected:
    OptionalSourceView(std::optional<std::vector<uint8_t>> pixels, Int2Pair tileSize) : frameSize_(tileSize) {
        if (!pixels) return;
        data_ = std::move(*pixels);
        size_ = tileSize;
    }

private:
    std::vector<uint8_t> data_;
    Int2Pair size_;
    Int2Pair frameSize_;
};

} // namespace Veltor::Tesk
