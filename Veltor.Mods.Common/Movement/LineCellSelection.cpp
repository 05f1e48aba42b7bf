#include "Veltor.Mods.Common/Movement/LineCellSelection.h"

#include "Veltor.Game/Simulation/PositionSource.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/CorridorCells.h"
#include "Veltor.Mods.Common/Movement/ExploredByOwner.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"
#include "Veltor.Mods.Common/Movement/LineCellCommand.h"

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
    for (PackedCell cell : *CorridorCells::Create(command.LineStartCell(), target, command.CorridorWidth()))
        if (filter.Accepts(cell)) keyed.emplace_back(order.Key(cell), cell);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PackedCell> cells;
    cells.reserve(keyed.size());
    for (const auto& entry : keyed) cells.push_back(entry.second);
    return cells;
}

} // namespace Veltor::Common
