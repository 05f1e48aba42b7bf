#pragma once

// Draws a footprint-based kind that is being placed: one marker per
// footprint cell that the placement view flags (flag 2 picks the second
// marker, flag 4 the second cell alpha; a mask picks the cells drawn at
// all), and the kind's own preview at the footprint's centre.

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

class EntityPreviewValues;
class FootprintPreviewConfig;

class FootprintPreview {
public:
    // Flags per footprint cell, in the placement view's order.
    using CellFlags = OrderedMap<PackedCell, int32_t>;
    static constexpr int32_t SecondMarkerFlag = 2;
    static constexpr int32_t SecondAlphaFlag = 4;
    static constexpr int32_t AllCells = 7;
    static constexpr int32_t MarkerDepthOffset = -511;

    // InvalidOperationError when the world offers no sprite sequences or the
    // marker image lacks a marker sequence.
    FootprintPreview(const EntityPreviewValues& values, const FootprintPreviewConfig& config);
    virtual ~FootprintPreview() = default;
    FootprintPreview(const FootprintPreview&) = delete;
    FootprintPreview& operator=(const FootprintPreview&) = delete;

    const EntityPreviewValues& Values() const noexcept { return *values_; }
    Int3Offset CentreOffset() const noexcept { return centreOffset_; }
    // The negated screen offset of the centre offset.
    Int2Pair ScreenOffset() const noexcept { return screenOffset_; }

    Generator<SpriteDrawItem> RenderFootprintCells(PackedCell topLeft, const CellFlags& flags,
                                                   int32_t mask = AllCells) const;
    // The kind's own preview at the footprint's centre.
    Generator<SpriteDrawItem> RenderPreviews(PackedCell topLeft) const;
    // The markers of every flagged cell, then the kind's preview.
    virtual Generator<SpriteDrawItem> Render(PackedCell topLeft, const CellFlags& flags) const;
    virtual void Tick() {}

protected:
    Int3Position CentreAt(PackedCell topLeft) const;

private:
    const EntityPreviewValues* values_;
    const FootprintPreviewConfig* config_;
    std::shared_ptr<const SpriteFrame> firstSprite_;
    std::shared_ptr<const SpriteFrame> secondSprite_;
    Int3Offset centreOffset_;
    Int2Pair screenOffset_;
    float firstAlpha_ = 1.0f;
    float secondAlpha_ = 1.0f;
};

} // namespace Veltor::Common
