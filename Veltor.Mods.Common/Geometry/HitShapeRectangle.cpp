/*
 * Measures how far a point lies from a rectangle by folding it into one quadrant around the
 * centre. Initialize checks the corners and heights and derives the centre, half size, radius and
 * faces; it has to run again after a field changes. The world overload turns the position into the
 * shape's frame and hands it to the local one.
 */
#include "Veltor.Mods.Common/Geometry/HitShapeRectangle.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

const TypeInfo& HitShapeRectangle::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HitShapeRectangle>("HitShapeRectangle")
                                      .Interface<HitShape>()
                                      .Field("TopLeft", &HitShapeRectangle::TopLeft)
                                      .Field("BottomRight", &HitShapeRectangle::BottomRight)
                                      .Field("TopHeight", &HitShapeRectangle::TopHeight)
                                      .Field("BottomHeight", &HitShapeRectangle::BottomHeight)
                                      .Field("LocalYaw", &HitShapeRectangle::LocalYaw)
                                      .Creatable();
    return info;
}

void HitShapeRectangle::Initialize() {
    const Int2Pair tl = TopLeft, br = BottomRight;
    const int32_t top = TopHeight.Length, bottom = BottomHeight.Length;
    if (!(tl.X < br.X && tl.Y < br.Y && bottom <= top)) throw ContentError(std::string(BottomAboveTopMessage));
    // For corners -1536,-1536 and 1536,1536 the half size is 1536,1536 and the centre 0,0.
    halfSize_ = Int2Pair((br.X - tl.X) / 2, (br.Y - tl.Y) / 2);
    centre_ = tl + halfSize_;
    // Taken from the origin, not from the centre, so an off-centre rectangle gets the reach of its
    // farthest corner.
    outerRadius_ = std::max({tl.Length(), br.Length(), Int2Pair(br.X, tl.Y).Length(), Int2Pair(tl.X, br.Y).Length()});
    // In each face neighbouring entries share an edge, so joining them in order and closing the
    // loop draws the outline.
    topFace_ = {Int3Position(tl.X, tl.Y, top), Int3Position(br.X, tl.Y, top), Int3Position(br.X, br.Y, top),
                Int3Position(tl.X, br.Y, top)};
    bottomFace_ = {Int3Position(tl.X, tl.Y, bottom), Int3Position(br.X, tl.Y, bottom), Int3Position(br.X, br.Y, bottom),
                   Int3Position(tl.X, br.Y, bottom)};
    leftFace_ = {Int3Position(tl.X, tl.Y, bottom), Int3Position(tl.X, tl.Y, top), Int3Position(tl.X, br.Y, top),
                 Int3Position(tl.X, br.Y, bottom)};
    rightFace_ = {Int3Position(br.X, tl.Y, bottom), Int3Position(br.X, tl.Y, top), Int3Position(br.X, br.Y, top),
                  Int3Position(br.X, br.Y, bottom)};
    initialized_ = true;
}

int32_t HitShapeRectangle::DistanceFromEdge(Int3Offset local) const {
    RequireInitialized(initialized_);
    // The excess over the half size is cut at 0 on each axis, so a point inside gives 0, never a
    // negative distance. With half size 1536,1536 around 0,0, the point 1539,-1540 leaves 3 and 4
    // and gives 5.
    int32_t dx = std::max(CheckedAbs(local.X - centre_.X) - halfSize_.X, 0);
    int32_t dy = std::max(CheckedAbs(local.Y - centre_.Y) - halfSize_.Y, 0);
    return Int3Offset(dx, dy, 0).HorizontalLength();
}

int32_t HitShapeRectangle::DistanceFromEdge(Int3Position position, Int3Position origin,
                                            const IntRotation& orientation) const {
    Int3Offset d = SlabOffset(position, origin, TopHeight.Length, BottomHeight.Length);
    // The offset is turned with its Z still in place, because a tilted orientation can carry
    // height into X and Y; the local overload drops Z only afterwards.
    return DistanceFromEdge(IntoFrame(d, WithLocalYaw(orientation, LocalYaw)));
}

} // namespace Veltor::Common
