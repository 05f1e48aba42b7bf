/*
 * Turns an entity into at most one bracket item, choosing between two shapes. ColouredDecorations
 * only unpacks the renderer into an OutlineView; Highlight does the work from that view. The
 * presence of a ScreenRectDecoration settles the branch, and the two branches never mix.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/HighlightDecoration.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/IsometricBracketsItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/HighlightDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> HighlightDecorationConfig::Create(EntityInitContext&) const {
    return std::make_unique<HighlightDecoration>();
}

const TypeInfo& HighlightDecorationConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HighlightDecorationConfig>("HighlightDecorationConfig").Base<ComponentConfig>().Creatable();
    return info;
}

RenderableList HighlightDecoration::ColouredDecorations(const SimEntity& entity, WorldRenderer& renderer,
                                                        ArgbColor colour) {
    return Highlight(entity, OutlineView::Of(renderer), colour);
}

RenderableList HighlightDecoration::Highlight(const SimEntity& entity, const OutlineView& view, ArgbColor colour) {
    RenderableList items;
    if (!entity.InWorld() || entity.IsDead()) return items;
    // Checked before the branch, so the outline path needs a projection too. An entity out of the
    // world or dead has already returned an empty list and does not throw.
    if (view.Projection == nullptr) throw NullReferenceError("A highlight needs a projection to the screen.");

    if (const ScreenRectDecoration* outline = entity.GetOrDefault<ScreenRectDecoration>()) {
        Polygon shape = outline->PrimaryOutline(entity, view);
        // A flat outline has four points only; the rules make sure that
        // one of the two outlines is raised.
        if (shape.Vertices() == nullptr || shape.Vertices()->size() < IsometricBracketsItem::Corners)
            shape = outline->SecondaryOutline(entity, view);
        // Tested again because the secondary outline may also be missing or too short, and the
        // item is built from the dereferenced vertices.
        if (shape.Vertices() != nullptr && shape.Vertices()->size() >= IsometricBracketsItem::Corners)
            items.push_back(std::make_shared<IsometricBracketsItem>(entity, *shape.Vertices(), colour));
        // Returns even when no item was added: an entity with an outline component does not fall
        // back to its render rectangles.
        return items;
    }

    std::vector<IntRect> rects;
    // Empty rectangles are dropped here so that they take no part in the union. If none remain,
    // the list stays empty and no box is built.
    for (const ScreenBoundsSource& source : entity.All<ScreenBoundsSource>())
        for (const IntRect& r : source.ScreenRenderRects(entity, *view.Projection))
            if (!r.IsEmpty()) rects.push_back(r);
    if (rects.empty()) return items;
    items.push_back(std::make_shared<BoxBracketsItem>(entity, UnionOfRects(rects), colour));
    return items;
}

const TypeInfo& HighlightDecoration::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HighlightDecoration>("HighlightDecoration").Interface<ColouredDecorationSource>();
    return info;
}

} // namespace Veltor::Common
