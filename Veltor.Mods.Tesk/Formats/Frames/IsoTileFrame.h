#pragma once

// One tile of the first game's isometric tile file: a colour plane and a
// depth plane of one size, the union of the tile's diamond and its optional
// extra block. Offset is the centre of the planes relative to the centre of
// the plain diamond. A tile the file does not have is empty: no colour
// pixels, no depth plane, size (0, 0).

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"

#include <cstdint>
#include <vector>

namespace Veltor::Tesk {

class IsoTileFrame final : public ImageFrame {
public:
    IsoTileFrame() = default;
    IsoTileFrame(std::vector<uint8_t> data, std::vector<uint8_t> depthData, Int2Pair size, Float2Vector offset)
        : data_(std::move(data)), depthData_(std::move(depthData)), size_(size), offset_(offset) {}

    int32_t PixelType() const override { return 0; }
    Int2Pair Size() const override { return size_; }
    Int2Pair FrameSize() const override { return size_; }
    Float2Vector Offset() const override { return offset_; }
    std::span<const uint8_t> Data() const override { return data_; }
    void SetData(std::vector<uint8_t> data) { data_ = std::move(data); }
    // Depths 0 to 31 where the tile gives them, else 0.
    std::span<const uint8_t> DepthData() const { return depthData_; }
    void SetDepthData(std::vector<uint8_t> depthData) { depthData_ = std::move(depthData); }

private:
    std::vector<uint8_t> data_;
    std::vector<uint8_t> depthData_;
    Int2Pair size_;
    Float2Vector offset_;
};

} // namespace Veltor::Tesk
