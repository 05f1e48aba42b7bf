#include "Veltor.Mods.Common/Movement/LineCellSelection.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Cells/CorridorCells.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/LineCellCommand.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Common {

LineCellFilter::LineCellFilter(const LineCellCommand& command, const SimEntity& entity)
    : command_(command), entity_(entity), mover_(GroundMover::Of(entity)) {
    if (mover_ == nullptr && entity.GetOrDefault<PositionSource>() == nullptr)
        throw NullReferenceError(fmt::format("Entity {} has no position component to lay a line with.", entity.ID()));
}

bool LineCellFilter::Accepts(PackedCell cell) const {
    if (!command_.CanTargetCell(entity_, cell)) return false;
    if (!IsExploredByOwner(&entity_, cell)) return false;
    return mover_ != nullptr && mover_->CanEnterCell(cell, nullptr, 1) && mover_->CanStayInCell(cell);
}

int32_t LineCellOrder::Key(PackedCell cell) const {
    const CellOffset d = cell.Difference(command_.LineStartCell());
    return d.X * d.X + d.Y * d.Y;
}

std::vector<PackedCell> AcceptedLineCells(const LineCellCommand& command, const SimEntity& entity, PackedCell target) {
    const LineCellFilter filter(command, entity);
    const LineCellOrder order(command);
    std::vector<std::pair<int32_t, PackedCell>> keyed;
    // The start cell comes from a peer's record and may lie anywhere: the
    // walk is clipped to the map, whose cells are the only ones accepted.
    std::optional<CorridorCells::Clip> clip;
    if (const GridMap* map = entity.World().Map()) clip = CellClipOf(*map);
    // Named: a range-for keeps only the dereferenced walk, not the pointer
    // that owns it, so a temporary owner would free it before the first step.
    const std::unique_ptr<CorridorCells> corridor =
        CorridorCells::Create(command.LineStartCell(), target, command.CorridorWidth(), clip);
    for (PackedCell cell : *corridor)
        if (filter.Accepts(cell)) keyed.emplace_back(order.Key(cell), cell);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PackedCell> cells;
    cells.reserve(keyed.size());
    for (const auto& entry : keyed) cells.push_back(entry.second);
    return cells;
}

CorridorCells::Clip CellClipOf(const GridMap& map) {
    // The map coordinates Contains can accept: the bounds on flat maps,
    // the cell grids (the map's size) on maps with heights.
    const IntRect& bounds = map.Bounds();
    int64_t u0 = 0, v0 = 0, u1 = int64_t{map.Width()} - 1, v1 = int64_t{map.Height()} - 1;
    if (!map.HasHeights()) {
        u0 = bounds.X;
        v0 = bounds.Y;
        u1 = int64_t{bounds.X} + bounds.Width - 1;
        v1 = int64_t{bounds.Y} + bounds.Height - 1;
    }
    int64_t x0 = u0, y0 = v0, x1 = u1, y1 = v1;
    if (!map.IsRectangular()) {
        // u = (x - y) / 2 and v = x + y: x - y lies in 2 u0 .. 2 u1 + 1; one
        // cell more on each side covers the rounding of the halves.
        x0 = (v0 + 2 * u0) / 2 - 1;
        x1 = (v1 + 2 * u1 + 1) / 2 + 1;
        y0 = (v0 - 2 * u1 - 1) / 2 - 1;
        y1 = (v1 - 2 * u0) / 2 + 1;
    }
    // Packed cells hold 12-bit coordinates.
    auto fit = [](int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, -2048, 2047)); };
    return {PackedCell(fit(x0), fit(y0)), PackedCell(fit(x1), fit(y1))};
}

} // namespace Veltor::Common
