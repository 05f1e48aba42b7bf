#pragma once

// The depth plane of an isometric tile as a frame of its own, with the
// tile's size and offset.

#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFrame.h"

#include <memory>

namespace Veltor::Tesk {

class IsoTileDepthView final : public ImageFrame {
public:
    explicit IsoTileDepthView(std::shared_ptr<const IsoTileFrame> tile) : tile_(std::move(tile)) {}

    int32_t PixelType() const override { return 0; }
    Int2Pair Size() const override { return tile_->Size(); }
    Int2Pair FrameSize() const override { return tile_->Size(); }
    Float2Vector Offset() const override { return tile_->Offset(); }
    std::span<const uint8_t> Data() const override { return tile_->DepthData(); }

private:
    std::shared_ptr<const IsoTileFrame> tile_;
};

} // namespace Veltor::Tesk
