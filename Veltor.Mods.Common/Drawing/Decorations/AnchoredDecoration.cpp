/*
 * Places decorations, bars and a selection box around an entity by an outline that another
 * component of the same entity supplies. Bounds fetches that outline, and the anchor points, the
 * selection box and the bounds sequence are all worked out from it. Most operations come in two
 * forms: the one taking a renderer turns it into an OutlineView and passes it to the one that does
 * the work. Nothing measured is kept here, so each request reads the outline again.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredDecoration.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredBoundsSequence.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredItemSequence.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"
#include "Veltor.Mods.Common/DrawItems/IsometricBracketsItem.h"

#include <fmt/format.h>

#include <cstddef>

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> AnchoredDecorationConfig::Create(EntityInitContext& context) const {
    const SimEntity& entity = context.Entity();
    // The outline's supplier is fetched from the same entity, which is why StaticType marks this
    // configuration as depending on ScreenRectDecorationConfig.
    return std::make_unique<AnchoredDecoration>(entity, *this, entity.Get<ScreenRectDecoration>());
}

const TypeInfo& AnchoredDecorationConfig::StaticType() {
    using C = AnchoredDecorationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AnchoredDecorationConfig")
                                      .Base<DecorationHostConfig>()
                                      .Marker(DependsOnConfig::Of<ScreenRectDecorationConfig>())
                                      .Creatable();
    return info;
}

AnchoredDecoration::AnchoredDecoration(const SimEntity& entity, const AnchoredDecorationConfig& config,
                                       const ScreenRectDecoration& boundsProvider)
    : DecorationHost(config), config_(&config), boundsProvider_(&boundsProvider), subject_(entity) {}

Polygon AnchoredDecoration::Bounds(const SimEntity& entity, const OutlineView& view) const {
    return boundsProvider_->SecondaryOutline(entity, view);
}

Int2Pair AnchoredDecoration::AnchorPoint(const SimEntity& entity, const OutlineView& view,
                                         std::string_view anchor) const {
    // The outline stays in a local because the raw pointer taken from it below does not keep the
    // points alive.
    const Polygon outline = Bounds(entity, view);
    const std::vector<Int2Pair>* points = outline.Vertices().get();
    // Without the six points there are no corners to ask for; the centre
    // still stands.
    if (points != nullptr && points->size() >= 6) {
        const std::vector<Int2Pair>& p = *points;
        if (anchor == TopLeft) return p[1];
        if (anchor == TopRight) return p[5];
        if (anchor == BottomLeft) return p[2];
        if (anchor == BottomRight) return p[4];
        // The middle between the two top corners, at the height of point 1 alone: (100, 40) and
        // (160, 40) give (130, 40).
        if (anchor == Top) return {(p[1].X + p[5].X) / 2, p[1].Y};
    }
    // An anchor name that matches none of the above also ends here, at the centre of the bounding
    // rectangle. A rectangle at (10, 20) of 51 by 30 gives (35, 35), as the odd half is dropped.
    const IntRect& r = outline.BoundingRect();
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

Int2Pair AnchoredDecoration::AnchorPoint(const SimEntity& entity, const WorldRenderer& renderer,
                                         std::string_view anchor) const {
    return AnchorPoint(entity, OutlineView::Of(renderer), anchor);
}

Int2Pair AnchoredDecoration::Position(const SimEntity& entity, const WorldRenderer& renderer, std::string_view anchor,
                                      Int2Pair offset) const {
    // The offset is added after the conversion to the screen, so the conversion does not scale it.
    // Adding it to the anchor point first would make it a distance in the world.
    return renderer.Viewport().WorldToScreenScaled(AnchorPoint(entity, renderer, anchor)) +
           AnchorOffset(anchor, offset);
}

std::unique_ptr<AnchoredBoundsSequence> AnchoredDecoration::BoundsSequence(const SimEntity& entity,
                                                                           const OutlineView& view) const {
    return std::make_unique<AnchoredBoundsSequence>(*this, entity, view);
}

std::unique_ptr<AnchoredBoundsSequence> AnchoredDecoration::BoundsSequence(const SimEntity& entity,
                                                                           const WorldRenderer& renderer) const {
    // The view made here ends with this call; that is fine because the sequence stores a copy.
    // What the view points to must still outlive the walk.
    return BoundsSequence(entity, OutlineView::Of(renderer));
}

std::unique_ptr<AnchoredItemSequence> AnchoredDecoration::DrawItems(const SimEntity& entity, const OutlineView& view,
                                                                    bool showHealth, bool showValueBars) const {
    return std::make_unique<AnchoredItemSequence>(*this, entity, view, showHealth, showValueBars);
}

std::unique_ptr<AnchoredItemSequence> AnchoredDecoration::DrawItems(const SimEntity& entity,
                                                                    const WorldRenderer& renderer, bool showHealth,
                                                                    bool showValueBars) const {
    return DrawItems(entity, OutlineView::Of(renderer), showHealth, showValueBars);
}

// The co_return makes this a coroutine, so callers get a real sequence with no items in it.
Generator<RenderablePtr> AnchoredDecoration::NoItems() { co_return; }

// The view is taken by value because RenderSelectionBox passes a temporary, which a reference held
// by the coroutine could outlast. The entity is held by reference and must live until the walk
// ends.
Generator<RenderablePtr> AnchoredDecoration::SelectionBox(const SimEntity& entity, OutlineView view,
                                                          ArgbColor colour) const {
    const Polygon outline = Bounds(entity, view);
    std::vector<Int2Pair> points;
    // The points are copied, since the item takes a list of its own while the outline's stays
    // untouched. An outline without points still yields one item, with an empty list.
    if (outline.Vertices() != nullptr) points = *outline.Vertices();
    co_yield std::make_shared<const IsometricBracketsItem>(entity, std::move(points), colour);
}

Generator<RenderablePtr> AnchoredDecoration::RenderSelectionBox(const SimEntity& entity, const WorldRenderer& renderer,
                                                                ArgbColor colour) const {
    return SelectionBox(entity, OutlineView::Of(renderer), colour);
}

Generator<RenderablePtr> AnchoredDecoration::RenderBars(const SimEntity& entity, const WorldRenderer& renderer,
                                                        bool showHealth, bool showExtra) const {
    // The sequence is owned by the coroutine's frame, so it lives exactly as long as the caller's
    // walk over the bars.
    const std::unique_ptr<AnchoredItemSequence> items = DrawItems(entity, renderer, showHealth, showExtra);
    for (const RenderablePtr& item : *items) co_yield item;
}

Generator<IntRect> AnchoredDecoration::ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    const std::unique_ptr<AnchoredBoundsSequence> bounds = BoundsSequence(entity, renderer);
    // One rectangle comes out per walk, measured when the loop takes its first step.
    for (const IntRect& rect : *bounds) co_yield rect;
}

const TypeInfo& AnchoredDecoration::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AnchoredDecoration>("AnchoredDecoration").Base<DecorationHost>();
    return info;
}

} // namespace Veltor::Common
