/*
 * Turns a position into a batch instance, a bounding box and a debug outline. Render only appends
 * to the owner's batch, so drawing is left to the owner, and rendering twice adds two instances.
 * The bounds and the outline share one corner calculation, so they agree, and neither needs the
 * batch.
 */
#include "Veltor.Mods.Tesk/Drawing/IndexedSlot.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <utility>

namespace Veltor::Tesk {

namespace {

constexpr ArgbColor IndexedSlotDebugColour{0xFFFF0000u};

// The box's corners in view pixels: the screen point and 64 pixels right and down.
std::pair<Int2Pair, Int2Pair> IndexedSlotCorners(const WorldDrawView& view, Int3Position position) {
    const Float3Vector point = view.ScreenPositionWithDepth(position);
    // The box size is added before the conversion to view pixels, so both corners pass through the
    // same conversion: a point at (100, 50) first gets the far corner (164, 114).
    const Float3Vector far{point.X + IndexedSlot::BoxSize, point.Y + IndexedSlot::BoxSize, point.Z};
    return {view.WorldToScreenScaledF(point), view.WorldToScreenScaledF(far)};
}

Float3Vector IndexedSlotPoint(Int2Pair pixel) {
    return {static_cast<float>(pixel.X), static_cast<float>(pixel.Y), 0.0f};
}

} // namespace

IndexedSlot::IndexedSlot(IndexedSlotBatch* owner, Int3Position position, int32_t index)
    : owner_(owner), position_(position), index_(index) {
    // The unsigned cast tests both ends at once: -1 becomes 4294967295 and fails just as 48 does.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(VariantCount))
        throw ArgumentOutOfRangeError("index", std::string("The variant index must lie in ") + "0 to 47.");
}

void IndexedSlot::Render(const WorldDrawView& view) const {
    // The constructor accepts a null owner; it is first refused here.
    if (owner_ == nullptr) throw NullReferenceError("The indexed slot has no batch to render into.");
    const Float3Vector point = view.ScreenPositionWithDepth(position_);
    owner_->Append({point.X, point.Y, point.Z, index_});
}

void IndexedSlot::RenderDebugBounds(const WorldDrawView& view) const {
    Common::ShapeColourDrawer screen(WorldDrawView::Renderer().ScreenShapeDrawer());
    DrawDebug(view, screen);
}

void IndexedSlot::DrawDebug(const WorldDrawView& view, Common::ColourDrawer& screen) const {
    const auto [first, second] = IndexedSlotCorners(view, position_);
    screen.DrawRect(IndexedSlotPoint(first), IndexedSlotPoint(second), 1.0f, IndexedSlotDebugColour);
}

IntRect IndexedSlot::ScreenBounds(const WorldDrawView& view) const {
    const auto [first, second] = IndexedSlotCorners(view, position_);
    return IntRect(first.X, first.Y, second.X - first.X, second.Y - first.Y);
}

} // namespace Veltor::Tesk
