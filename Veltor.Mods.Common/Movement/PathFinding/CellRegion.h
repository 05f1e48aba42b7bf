#pragma once

// A rectangle of cells for local searches and blocks: topLeft inclusive,
// bottomRight exclusive. With sameLayerOnly, Contains also demands the layer
// of topLeft.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class CellRegion {
public:
    // ArgumentError when the corners' layers differ.
    CellRegion(PackedCell topLeft, PackedCell bottomRight, bool sameLayerOnly = false);

    PackedCell TopLeft() const noexcept { return topLeft_; }
    PackedCell BottomRight() const noexcept { return bottomRight_; }
    bool SameLayerOnly() const noexcept { return sameLayerOnly_; }
    int32_t Width() const noexcept { return bottomRight_.X() - topLeft_.X(); }
    int32_t Height() const noexcept { return bottomRight_.Y() - topLeft_.Y(); }
    bool Contains(PackedCell cell) const noexcept {
        return topLeft_.X() <= cell.X() && cell.X() < bottomRight_.X() && topLeft_.Y() <= cell.Y() &&
               cell.Y() < bottomRight_.Y() && (!sameLayerOnly_ || cell.Layer() == topLeft_.Layer());
    }
    // The segment from a to b crosses one of the four edges (layers ignored).
    bool CrossedBySegment(PackedCell a, PackedCell b) const noexcept;
    bool operator==(const CellRegion&) const noexcept = default;
    std::string ToString() const;

private:
    PackedCell topLeft_, bottomRight_;
    bool sameLayerOnly_;
};

} // namespace Veltor::Common
