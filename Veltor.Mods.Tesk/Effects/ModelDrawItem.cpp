/*
 * Draws a beam as a bundle of jagged lines. Render takes the lines from Strokes, which returns the
 * kept list or works out a new one when the place or length has changed. That list is replaced
 * inside const methods without a lock, so one item must not be drawn from two threads at once. The
 * copying methods go through CopyAt, and each copy gets a new random shape when it is first drawn.
 */
#include "Veltor.Mods.Tesk/Effects/ModelDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <algorithm>

namespace Veltor::Tesk {
namespace {

// One shared empty list marks strokes not yet worked out. It is compared by pointer, so a list
// that came out empty because both counts are zero still counts as worked out.
const std::shared_ptr<const ModelDrawItem::StrokeList>& NoStrokes() {
    static const std::shared_ptr<const ModelDrawItem::StrokeList> none =
        std::make_shared<const ModelDrawItem::StrokeList>();
    return none;
}

// A point of the way, at numerator / 3 of the length, moved by up to
// reach in each horizontal direction.
Int3Position JaggedPoint(Int3Position start, Int3Offset length, int32_t numerator, int32_t reach, MtRandom& random) {
    // Dividing first drops the remainder but keeps the product within the length: 1000 gives 333
    // and 666.
    const Int3Offset along(length.X / 3 * numerator, length.Y / 3 * numerator, length.Z / 3 * numerator);
    const Int3Offset aside(random.Next(-reach, reach + 1), random.Next(-reach, reach + 1), 0);
    return start + along + aside;
}

} // namespace

ModelDrawItem::ModelDrawItem(Int3Position position, int32_t zOffset, Int3Offset length, ArgbColor resourceA,
                             ArgbColor resourceB, int32_t valueA, int32_t resourceC, int32_t valueB, int32_t resourceD,
                             const SimulationWorld* visibility)
    : resourceA_(resourceA), resourceB_(resourceB), resourceC_(resourceC), resourceD_(resourceD),
      cachedParts_(NoStrokes()), length_(length), valueA_(valueA), valueB_(valueB), cachedPosition_(), cachedLength_(),
      position_(position), zOffset_(zOffset), visibility_(visibility) {}

RenderablePtr ModelDrawItem::CopyAt(Int3Position position) const {
    return std::make_shared<ModelDrawItem>(position, zOffset_, length_, resourceA_, resourceB_, valueA_, resourceC_,
                                           valueB_, resourceD_, visibility_);
}

const ModelDrawItem::StrokeList& ModelDrawItem::Strokes() const {
    if (cachedParts_ != NoStrokes() && cachedPosition_ == position_ && cachedLength_ == length_) return *cachedParts_;
    auto strokes = std::make_shared<StrokeList>();
    // A length of 1024 gives a reach of 128. A length of 5 gives 0, raised to 1 so that even a
    // tiny beam can be jagged.
    const int32_t reach = std::max(1, length_.Length() / 8);
    MtRandom& random = ProcessRandom();
    const Int3Position end = position_ + length_;
    // The strokes of a beam share both ends exactly and differ only in their two middle points. A
    // count of zero or less adds none.
    const auto add = [&](int32_t count, ArgbColor colour, int32_t width) {
        for (int32_t i = 0; i < count; ++i)
            strokes->push_back({{position_, JaggedPoint(position_, length_, 1, reach, random),
                                 JaggedPoint(position_, length_, 2, reach, random), end},
                                colour,
                                width});
    };
    // List order is drawing order, so swapping these calls would draw the dim strokes last.
    add(valueA_, resourceB_, resourceD_);
    add(valueB_, resourceA_, resourceC_);
    cachedParts_ = std::move(strokes);
    cachedPosition_ = position_;
    cachedLength_ = length_;
    return *cachedParts_;
}

RenderablePtr ModelDrawItem::WithPalette(std::optional<PaletteReference>) const { return CopyAt(position_); }

RenderablePtr ModelDrawItem::WithZOffset(int32_t) const { return CopyAt(position_); }

RenderablePtr ModelDrawItem::OffsetBy(Int3Offset offset) const { return CopyAt(position_ + offset); }

void ModelDrawItem::Render(const WorldDrawView& view) const {
    // One visible end is enough to draw the whole beam. Leaving here also spares a hidden beam
    // from working out strokes.
    if (visibility_ != nullptr && visibility_->NotVisibleAtPosition(position_) &&
        visibility_->NotVisibleAtPosition(position_ + length_))
        return;
    // The screen width of one world unit, which scales each stroke's width to the current view.
    const float unit = view.ScreenVector(Int3Offset(1, 0, 0)).X;
    ShapeDrawer& drawer = WorldDrawView::Renderer().WorldShapeDrawer();
    for (const Stroke& stroke : Strokes()) {
        // The kept points are world positions and are projected on each draw, so a moved view
        // needs no new strokes.
        std::array<Float3Vector, 4> points;
        std::transform(stroke.Points.begin(), stroke.Points.end(), points.begin(),
                       [&view](Int3Position p) { return view.ScreenPositionWithDepth(p); });
        drawer.DrawLines(points, unit * static_cast<float>(stroke.Width), stroke.Colour, true);
    }
}

} // namespace Veltor::Tesk
