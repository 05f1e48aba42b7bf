#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredDecoration.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredBoundsSequence.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredItemSequence.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"

#include <fmt/format.h>

#include <cstddef>

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> AnchoredDecorationConfig::Create(EntityInitContext& context) const {
    const SimEntity& entity = context.Entity();
    return std::make_unique<AnchoredDecoration>(entity, *this, entity.Get<ScreenRectDecoration>());
}

const TypeInfo& AnchoredDecorationConfig::StaticType() {
    using C = AnchoredDecorationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AnchoredDecorationConfig")
                                      .Base<ComponentConfig>()
                                      .Field("SelectionBoxColour", &C::SelectionBoxColour)
                                      .Field("DrawSelectionBox", &C::DrawSelectionBox)
                                      .Marker(DependsOnConfig::Of<ScreenRectDecorationConfig>())
                                      .Creatable();
    return info;
}

AnchoredDecoration::AnchoredDecoration(const SimEntity& entity, const AnchoredDecorationConfig& config,
                                       const ScreenRectDecoration& boundsProvider)
    : config_(&config), boundsProvider_(&boundsProvider), subject_(entity) {}

Polygon AnchoredDecoration::Bounds(const SimEntity& entity, const OutlineView& view) const {
    return boundsProvider_->SecondaryOutline(entity, view);
}

namespace {

Int2Pair Corner(const Polygon& outline, std::string_view anchor, std::size_t index) {
    const std::vector<Int2Pair>* points = outline.Vertices().get();
    const std::size_t count = points != nullptr ? points->size() : 0;
    if (count < 6)
        throw IndexOutOfRangeError(fmt::format("The anchor {} needs an outline of six points, not {}.", anchor, count));
    return (*points)[index];
}

} // namespace

Int2Pair AnchoredDecoration::AnchorPoint(const SimEntity& entity, const OutlineView& view,
                                         std::string_view anchor) const {
    const Polygon outline = Bounds(entity, view);
    if (anchor == TopLeft) return Corner(outline, anchor, 1);
    if (anchor == TopRight) return Corner(outline, anchor, 5);
    if (anchor == BottomLeft) return Corner(outline, anchor, 2);
    if (anchor == BottomRight) return Corner(outline, anchor, 4);
    if (anchor == Top) {
        const Int2Pair left = Corner(outline, anchor, 1);
        const Int2Pair right = Corner(outline, anchor, 5);
        return {(left.X + right.X) / 2, left.Y};
    }
    const IntRect& r = outline.BoundingRect();
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

Int2Pair AnchoredDecoration::AnchorPoint(const SimEntity& entity, const WorldRenderer& renderer,
                                         std::string_view anchor) const {
    return AnchorPoint(entity, OutlineView::Of(renderer), anchor);
}

Int2Pair AnchoredDecoration::AnchorOffset(std::string_view anchor, Int2Pair offset) noexcept {
    if (anchor == TopLeft) return offset;
    if (anchor == TopRight) return {-offset.X, offset.Y};
    if (anchor == BottomLeft) return {offset.X, -offset.Y};
    if (anchor == BottomRight) return {-offset.X, -offset.Y};
    if (anchor == Top) return {0, offset.Y};
    return {};
}

Int2Pair AnchoredDecoration::Position(const SimEntity& entity, const WorldRenderer& renderer, std::string_view anchor,
                                      Int2Pair offset) const {
    return renderer.Viewport().WorldToScreenScaled(AnchorPoint(entity, renderer, anchor)) +
           AnchorOffset(anchor, offset);
}

std::unique_ptr<AnchoredBoundsSequence> AnchoredDecoration::BoundsSequence(const SimEntity& entity,
                                                                           const OutlineView& view) const {
    return std::make_unique<AnchoredBoundsSequence>(*this, entity, view);
}

std::unique_ptr<AnchoredBoundsSequence> AnchoredDecoration::BoundsSequence(const SimEntity& entity,
                                                                           const WorldRenderer& renderer) const {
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

Generator<RenderablePtr> AnchoredDecoration::NoItems() { co_return; }

const TypeInfo& AnchoredDecoration::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AnchoredDecoration>("AnchoredDecoration");
    return info;
}

} // namespace Veltor::Common
