#include "Veltor.Mods.Common/Movement/PathFinding/CellRegion.h"

#include "Veltor.Game/Primitives/IntGeometry.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

CellRegion::CellRegion(PackedCell topLeft, PackedCell bottomRight, bool sameLayerOnly)
    : topLeft_(topLeft), bottomRight_(bottomRight), sameLayerOnly_(sameLayerOnly) {
    if (topLeft.Layer() != bottomRight.Layer())
        throw ArgumentError("The corners of a region lie on different layers.", "bottomRight");
}

namespace {

constexpr int32_t Sign(int32_t v) noexcept { return (v > 0) - (v < 0); }

} // namespace

bool CellRegion::CrossedBySegment(PackedCell a, PackedCell b) const noexcept {
    // The heuristic of every block-graph search asks this for each block
    // along a route. The edges are tried in the order of the four
    // SegmentsIntersect tests, with the same signs and so the same answers:
    // the side of an end to an edge's line has one non-zero product for an
    // edge along an axis, and the side of a corner to the segment's line,
    // which two edges share, is worked out once.
    const Int2Pair p(a.X(), a.Y()), q(b.X(), b.Y());
    const int32_t left = topLeft_.X(), top = topLeft_.Y(), right = bottomRight_.X(), bottom = bottomRight_.Y();
    // The products stay far inside int32 (cell coordinates have 12 bits), so
    // the sign of a product is the product of the signs.
    const bool wide = right != left, high = top != bottom;
    auto rowSplits = [&p, &q, wide](int32_t y) { return wide && Sign(p.Y - y) != Sign(q.Y - y); };
    auto columnSplits = [&p, &q, high](int32_t x) { return high && Sign(p.X - x) != Sign(q.X - x); };
    constexpr int32_t Unknown = 2;
    int32_t topLeft = Unknown, topRight = Unknown, bottomLeft = Unknown, bottomRight = Unknown;
    auto corner = [&p, &q](int32_t& side, int32_t x, int32_t y) {
        if (side == Unknown) side = PointOrientation(p, q, {x, y});
        return side;
    };
    if (rowSplits(top) && corner(topLeft, left, top) != corner(topRight, right, top)) return true;
    if (columnSplits(left) && corner(topLeft, left, top) != corner(bottomLeft, left, bottom)) return true;
    if (rowSplits(bottom) && corner(bottomLeft, left, bottom) != corner(bottomRight, right, bottom)) return true;
    return columnSplits(right) && corner(topRight, right, top) != corner(bottomRight, right, bottom);
}

std::string CellRegion::ToString() const {
    return fmt::format("{},{} - {},{}", topLeft_.X(), topLeft_.Y(), bottomRight_.X(), bottomRight_.Y());
}

} // namespace Veltor::Common
