/*
 * Produces the outline of one hit shape as a numbered sequence of draw items, with null after the
 * last. The constructor settles the kind of shape, and Produce uses it to pass each step to the
 * method for circles, capsules or faced shapes. Step 0 has to come first, because it picks the
 * outline colour that the later steps share. Positions are computed from the stored origin and
 * orientation, which stay fixed for the producer's life.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/HitShapeOverlayProducer.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/DrawItems/MarkerItem.h"
#include "Veltor.Mods.Common/DrawItems/PolygonOutlineItem.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"
#include "Veltor.Mods.Common/Geometry/HitShapePolygon.h"
#include "Veltor.Mods.Common/Geometry/HitShapeRectangle.h"

#include <span>

namespace Veltor::Common {
namespace {

// Perpendicular to a-b in the ground plane, as long as the radius; no
// direction (a zero offset) when the two points coincide.
Int3Offset Side(Int3Position a, Int3Position b, int32_t radius) {
    // For a = (0, 0), b = (300, 400) and radius 100 this is (-400, 300) with length 500, and the
    // result is (-80, 60). The multiplication has to come before the integer division: -400 / 500
    // alone would give 0.
    Int3Offset unscaled(a.Y - b.Y, b.X - a.X, 0);
    int32_t length = unscaled.Length();
    if (length == 0) return Int3Offset::Zero;
    return unscaled * radius / length;
}

} // namespace

HitShapeOverlayProducer::HitShapeOverlayProducer(const HitShape& shape, const HitShapeHolder& holder,
                                                 Int3Position origin, IntRotation orientation)
    : shape_(&shape), holder_(&holder), origin_(origin), orientation_(orientation) {
    // The static_casts in the item methods rely on this choice. A new kind needs a branch here, a
    // case in Produce and its own steps.
    if (dynamic_cast<const HitShapeCircle*>(&shape) != nullptr)
        kind_ = Kind::Circle;
    else if (dynamic_cast<const HitShapeCapsule*>(&shape) != nullptr)
        kind_ = Kind::Capsule;
    else if (dynamic_cast<const HitShapePolygon*>(&shape) != nullptr)
        kind_ = Kind::Polygon;
    else if (dynamic_cast<const HitShapeRectangle*>(&shape) != nullptr)
        kind_ = Kind::Rectangle;
    else
        throw NotSupportedError("This kind of hit shape has no debug outline.");
}

// Copies the inputs but not outline_, so the new producer reads the holder's state again at its
// own step 0.
std::shared_ptr<DrawItemProducer> HitShapeOverlayProducer::Fresh() const {
    return std::make_shared<HitShapeOverlayProducer>(*shape_, *holder_, origin_, orientation_);
}

Int3Position HitShapeOverlayProducer::Placed(int32_t x, int32_t y, int32_t height) const {
    return origin_ + Int3Offset(x, y, height).Rotate(orientation_);
}

RenderablePtr HitShapeOverlayProducer::Marker(Int3Position centre, int32_t radius, ArgbColor colour) const {
    return std::make_shared<MarkerItem>(centre, radius, 1, colour, false);
}

// Asks the holder at the moment of the call, unlike the outlines, which keep the colour chosen at
// step 0.
RenderablePtr HitShapeOverlayProducer::CentreMarker() const {
    return Marker(origin_, shape_->OuterRadius(), holder_->IsHitShapeDisabled() ? DisabledCentre : EnabledCentre);
}

RenderablePtr HitShapeOverlayProducer::Produce(int32_t step) {
    // Chosen once per walk, so that one outline does not change colour halfway.
    if (step == 0) outline_ = holder_->IsHitShapeDisabled() ? DisabledOutline : EnabledOutline;
    switch (kind_) {
    case Kind::Circle: return CircleItem(step);
    case Kind::Capsule: return CapsuleItem(step);
    case Kind::Polygon:
    case Kind::Rectangle: return FaceItem(step);
    }
    return nullptr;
}

// Two items, top then bottom, and no centre marker. The offset is purely vertical, so the
// orientation is not applied.
RenderablePtr HitShapeOverlayProducer::CircleItem(int32_t step) const {
    const auto& circle = static_cast<const HitShapeCircle&>(*shape_);
    if (step > 1) return nullptr;
    int32_t height = step == 0 ? circle.TopHeight.Length : circle.BottomHeight.Length;
    return Marker(origin_ + Int3Offset(0, 0, height), circle.Radius.Length, outline_);
}

RenderablePtr HitShapeOverlayProducer::CapsuleItem(int32_t step) const {
    const auto& capsule = static_cast<const HitShapeCapsule&>(*shape_);
    const int32_t radius = capsule.Radius.Length;
    const Int3Position at = Placed(capsule.PointA.X, capsule.PointA.Y, capsule.TopHeight.Length);
    const Int3Position bt = Placed(capsule.PointB.X, capsule.PointB.Y, capsule.TopHeight.Length);
    const Int3Position ab = Placed(capsule.PointA.X, capsule.PointA.Y, capsule.BottomHeight.Length);
    const Int3Position bb = Placed(capsule.PointB.X, capsule.PointB.Y, capsule.BottomHeight.Length);
    switch (step) {
    case 0: return Marker(at, radius, outline_);
    case 1: return Marker(bt, radius, outline_);
    case 2: return Marker(ab, radius, outline_);
    case 3: return Marker(bb, radius, outline_);
    case 4: return CentreMarker();
    default: break;
    }
    // Steps 5 to 8 are the side lines: 5 and 6 join the top circles, 7 and 8 the bottom ones. Odd
    // steps shift the line to one side by the radius, even steps to the other, so 5 is top with
    // -side and 8 is bottom with +side.
    if (step > 8) return nullptr;
    const bool top = step < 7;
    const Int3Position a = top ? at : ab;
    const Int3Position b = top ? bt : bb;
    const Int3Offset side = Side(a, b, radius);
    const Int3Offset shift = (step % 2 == 1) ? -side : side;
    return std::make_shared<GradientLineItem>(a + shift, b + shift, 1.0f, outline_);
}

// The shape's own yaw is combined with the entity's orientation first, so each point is rotated
// once and then moved to the origin. The face must be below the count FaceItem uses, 2 for a
// polygon and 4 for a rectangle, as it indexes the array below unchecked.
std::vector<Int3Position> HitShapeOverlayProducer::PlacedFace(int32_t face) const {
    const IntRotation turn = [&] {
        TurnAngle yaw = kind_ == Kind::Polygon ? static_cast<const HitShapePolygon&>(*shape_).LocalYaw
                                               : static_cast<const HitShapeRectangle&>(*shape_).LocalYaw;
        return orientation_.Rotate(IntRotation::FromYaw(yaw));
    }();
    std::span<const Int3Position> points;
    if (kind_ == Kind::Polygon) {
        const auto& polygon = static_cast<const HitShapePolygon&>(*shape_);
        points = face == 0 ? std::span<const Int3Position>(polygon.TopFace()) : polygon.BottomFace();
    } else {
        const auto& rectangle = static_cast<const HitShapeRectangle&>(*shape_);
        const HitShapeRectangle::Face* faces[] = {&rectangle.TopFace(), &rectangle.BottomFace(), &rectangle.LeftFace(),
                                                  &rectangle.RightFace()};
        points = *faces[face];
    }
    std::vector<Int3Position> placed;
    placed.reserve(points.size());
    for (Int3Position p : points) placed.push_back(origin_ + Int3Offset(p.X, p.Y, p.Z).Rotate(turn));
    return placed;
}

// A polygon gives faces at steps 0 and 1, the centre at 2 and null from 3; a rectangle gives faces
// at 0 to 3, the centre at 4 and null from 5.
RenderablePtr HitShapeOverlayProducer::FaceItem(int32_t step) const {
    const int32_t faces = kind_ == Kind::Polygon ? 2 : 4;
    if (step < faces) return std::make_shared<PolygonOutlineItem>(PlacedFace(step), origin_, 1, outline_);
    if (step == faces) return CentreMarker();
    return nullptr;
}

} // namespace Veltor::Common
