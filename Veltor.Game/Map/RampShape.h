#pragma once

// The surface of one terrain ramp type: a cell's four corners raised by whole
// height steps, cut into one plane or two triangles, and the tilt of that
// surface. Heights are world units above the cell's base height.

#include "Veltor.Game/Map/GridType.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {

class RampShape {
public:
    // h0..h3 are the corner heights in steps, in corner order. Split 1 cuts
    // along the diagonal from corner 1 to corner 3, split 2 along the one
    // from corner 0 to corner 2; any other value keeps the four corners as
    // one polygon.
    RampShape(GridType type, IntRotation orientation, int32_t h0, int32_t h1, int32_t h2, int32_t h3, int32_t split);

    // HeightAt(0, 0).
    int32_t CentreHeight() const noexcept { return centreHeight_; }
    // Relative to the cell centre; Z = corner height times the height step.
    const std::array<Int3Offset, 4>& Corners() const noexcept { return corners_; }
    std::span<const std::vector<Int3Offset>> Polygons() const noexcept { return polygons_; }
    const IntRotation& Orientation() const noexcept { return orientation_; }

    // The surface height at (dx, dy) from the cell centre: the weights of
    // the first polygon that holds the point (the last one when none does)
    // over its first three points. The weights assume a 1024 x 1024 area
    // even on diamond grids, so diamond heights come out slightly off; peers
    // compute them the same way. 32-bit arithmetic, truncating divisions.
    int32_t HeightAt(int32_t dx, int32_t dy) const noexcept;

    // The height step in world units: 512 on rectangular grids, 724 on
    // diamond grids.
    static constexpr int32_t HeightStep(GridType type) noexcept { return type == GridType::Diamond ? 724 : 512; }

private:
    std::array<Int3Offset, 4> corners_;
    std::vector<std::vector<Int3Offset>> polygons_;
    IntRotation orientation_;
    int32_t centreHeight_ = 0;
};

} // namespace Veltor
