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

bool CellRegion::CrossedBySegment(PackedCell a, PackedCell b) const noexcept {
    const Int2Pair p(a.X(), a.Y()), q(b.X(), b.Y());
    const int32_t left = topLeft_.X(), top = topLeft_.Y(), right = bottomRight_.X(), bottom = bottomRight_.Y();
    return SegmentsIntersect(p, q, {left, top}, {right, top}) || SegmentsIntersect(p, q, {left, top}, {left, bottom}) ||
           SegmentsIntersect(p, q, {left, bottom}, {right, bottom}) ||
           SegmentsIntersect(p, q, {right, top}, {right, bottom});
}

std::string CellRegion::ToString() const {
    return fmt::format("{},{} - {},{}", topLeft_.X(), topLeft_.Y(), bottomRight_.X(), bottomRight_.Y());
}

} // namespace Veltor::Common
