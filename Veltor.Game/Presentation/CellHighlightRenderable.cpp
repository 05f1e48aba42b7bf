/*
 * Turns one map cell into a filled quad on the screen. Render finds the cell's ramp shape through
 * the world presenter's map, projects that shape's four corners to view pixels and hands them to
 * the screen shape drawer. Ramp and map are looked up at each draw, so a changed map shows the
 * next time.
 */
#include "Veltor.Game/Presentation/CellHighlightRenderable.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <array>
#include <memory>

namespace Veltor {

RenderablePtr CellHighlightRenderable::WithZOffset(int32_t) const {
    return std::make_shared<const CellHighlightRenderable>(cell_, colour_);
}

void CellHighlightRenderable::Render(const WorldDrawView& view) const {
    const auto* renderer = dynamic_cast<const WorldRenderer*>(&view);
    if (renderer == nullptr) throw InvalidCastError("A cell highlight is drawn only by a world presenter.");
    GridMap* map = renderer->World().Map();
    if (map == nullptr) throw NullReferenceError("A cell highlight needs the world's map.");
    uint8_t ramp = map->Ramps().Contains(cell_) ? map->Ramps()[cell_] : 0;
    std::span<const RampShape> ramps = map->Shape().Ramps();
    if (ramp >= ramps.size())
        throw IndexOutOfRangeError(fmt::format(
            "The ramp type {} of a highlighted cell is beyond the {} ramps of the grid.", ramp, ramps.size()));
    const RampShape& shape = ramps[ramp];
    // The corner offsets carry their own heights, so the ramp's centre height is taken off first.
    // With a centre at Z 512 and a centre height of 256, a corner offset of 512 ends at 768.
    Int3Position centre = map->CellCentre(cell_) - Int3Offset(0, 0, shape.CentreHeight());
    std::array<Float3Vector, 4> points;
    for (std::size_t i = 0; i < 4; ++i) {
        Int2Pair p =
            renderer->Viewport().WorldToScreenScaledF(renderer->ScreenPositionWithDepth(centre + shape.Corners()[i]));
        points[i] = Float3Vector(static_cast<float>(p.X), static_cast<float>(p.Y), 0.0f);
    }
    WorldDrawView::Renderer().ScreenShapeDrawer().FillQuad(points[0], points[1], points[2], points[3], colour_, 1);
}

} // namespace Veltor
