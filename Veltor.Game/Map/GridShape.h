#pragma once

// The grid geometry of a game's maps, loaded once from the rules: square or
// diamond cells, where the positions inside a cell lie (slots), the 21
// terrain ramp shapes, and the cell offsets ordered by distance that range
// queries walk. Immutable once built; every map of the content refers to it.

#include "Veltor.Game/Map/GridType.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int2Size.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {

class TextNode;
class TypeInfo;

// A position inside a cell: an index into GridShape::SlotOffsets. 254 and
// 255 stand for the cell centre.
using CellSlot = uint8_t;

class GridShape final : public Object {
public:
    // The largest MaximumRange accepted: a ring table beyond the 12-bit cell
    // coordinates would be useless and would take gigabytes.
    static constexpr int32_t MaximumRangeLimit = 2047;

    // The defaults, overridden by the node's fields (Type, TileSize,
    // MaximumTerrainHeight, DefaultSlot, MaximumRange, RendererFlag,
    // SlotOffsets). ContentError when DefaultSlot names no slot (or is 0
    // with two or more slots), or MaximumRange lies outside
    // 0..MaximumRangeLimit.
    explicit GridShape(const TextNode& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    GridType Kind() const noexcept { return type_; }
    int32_t GridTypeValue() const noexcept { return ToInt(type_); }
    Int2Size TileSize() const noexcept { return tileSize_; }
    // 0 means the maps are flat.
    uint8_t MaximumTerrainHeight() const noexcept { return maximumTerrainHeight_; }
    bool HasHeights() const noexcept { return maximumTerrainHeight_ > 0; }
    CellSlot DefaultSlot() const noexcept { return defaultSlot_; }
    int32_t MaximumRange() const noexcept { return maximumRange_; }
    // Read by the world renderer only.
    bool RendererFlag() const noexcept { return rendererFlag_; }
    // 1448 on diamond grids, 1024 otherwise.
    int32_t TileScale() const noexcept { return tileScale_; }

    std::span<const Int3Offset> SlotOffsets() const noexcept { return slotOffsets_; }
    // Indexed by a cell's ramp type; 0 is flat ground.
    std::span<const RampShape> Ramps() const noexcept { return ramps_; }
    // Ring d holds every offset with (d - 1)^2 < X^2 + Y^2 <= d^2 (ring 0
    // only (0, 0)), nearest first; MaximumRange + 1 rings.
    std::span<const std::vector<CellOffset>> OffsetsByDistance() const noexcept { return offsetsByDistance_; }

    // The slot's offset from the cell centre; the centre for 254, 255 and
    // slots without an entry.
    Int3Offset SubCellOffset(CellSlot slot) const noexcept;

    // The order inside a ring: squared length, then X XOR Y, then X, then Y,
    // all ascending as int32 (squares wrap). -1 when a comes first, 1 when b
    // does, 0 only for equal offsets: the order is total, so the sort method
    // does not matter.
    static int32_t CompareOffsets(CellOffset a, CellOffset b) noexcept;
    // CompareOffsets as a less-than, for the standard algorithms.
    static bool OffsetsByDistanceOrder(CellOffset a, CellOffset b) noexcept { return CompareOffsets(a, b) < 0; }
    // A sorted bucket as the ring it becomes: a new array of exactly its
    // offsets, in order.
    static std::vector<CellOffset> BucketToArray(const std::vector<CellOffset>& bucket);
    // The ring table for a range (see OffsetsByDistance).
    static std::vector<std::vector<CellOffset>> BuildOffsetsByDistance(int32_t range);

private:
    void BuildRamps();

    std::vector<Int3Offset> slotOffsets_;
    std::vector<RampShape> ramps_;
    std::vector<std::vector<CellOffset>> offsetsByDistance_;
    GridType type_ = GridType::Rectangular;
    Int2Size tileSize_{24, 24};
    uint8_t maximumTerrainHeight_ = 0;
    uint8_t defaultSlot_ = 255;
    int32_t maximumRange_ = 50;
    bool rendererFlag_ = false;
    int32_t tileScale_ = 1024;
};

} // namespace Veltor
