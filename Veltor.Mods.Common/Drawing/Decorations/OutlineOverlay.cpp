/*
 * Turns the screen polygon of the entity's ScreenRectDecoration back into world points and hands
 * them out as a single outline item. Created looks the decoration up once and keeps the pointer,
 * while OverlayRenderables works the polygon out afresh on each call, so nothing is yielded until
 * Created has run.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/OutlineOverlay.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/PolygonOutlineItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> OutlineOverlayConfig::Create(EntityInitContext&) const {
    return std::make_unique<OutlineOverlay>(*this);
}

const TypeInfo& OutlineOverlayConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OutlineOverlayConfig>("OutlineOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Colour", &OutlineOverlayConfig::Colour)
                                      .Creatable();
    return info;
}

void OutlineOverlay::Created(SimEntity& entity) { outline_ = entity.GetOrDefault<ScreenRectDecoration>(); }

RenderableList OutlineOverlay::OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) {
    RenderableList items;
    if (outline_ == nullptr || entity.World().HiddenFromViewer(entity)) return items;
    const Polygon outline = outline_->PrimaryOutline(entity, renderer);
    // The vertex list may be null as well as empty; both end here, since points.front() below
    // needs at least one vertex.
    if (outline.Vertices() == nullptr || outline.Vertices()->empty()) return items;
    std::vector<Int3Position> points;
    points.reserve(outline.Vertices()->size());
    // The order of the vertices is kept, so the line runs round the shape as the polygon does.
    for (Int2Pair pixel : *outline.Vertices()) points.push_back(renderer.WorldPosition(pixel));
    // Copied out before points is moved into the item.
    const Int3Position anchor = points.front();
    items.push_back(std::make_shared<PolygonOutlineItem>(std::move(points), anchor, 1, config_->Colour));
    return items;
}

const TypeInfo& OutlineOverlay::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OutlineOverlay>("OutlineOverlay").Interface<CreatedListener>().Interface<OverlayProvider>();
    return info;
}

} // namespace Veltor::Common
