#include "Veltor.Mods.Common/Movement/PathFinding/MapPathGraph.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

MapPathGraph::MapPathGraph(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity,
                           int32_t checkLevel, CustomCostFunction customCost, const SimEntity* ignoredEntity,
                           int32_t flags)
    : PathGraphBase(rules, entity, checkLevel, std::move(customCost), ignoredEntity, PathSearchFlags::Unpack(flags)),
      lease_(pool), ground_(&lease_.Take()) {}

const SearchGrid& MapPathGraph::Grid(PackedCell cell) const {
    if (ground_ == nullptr) throw ObjectDisposedError("MapPathGraph");
    if (cell.Layer() != 0)
        throw IndexOutOfRangeError(fmt::format("The graph has no records for layer {}.", cell.Layer()));
    return *ground_;
}

SearchCellRecord MapPathGraph::GetCellRecord(PackedCell cell) const {
    SearchCellRecord record;
    Grid(cell).TryGetValue(cell, record);
    return record;
}

void MapPathGraph::SetCellRecord(PackedCell cell, const SearchCellRecord& record) {
    Grid(cell);
    if (!ground_->Contains(cell))
        throw IndexOutOfRangeError(fmt::format("Cell {},{} lies outside the map.", cell.X(), cell.Y()));
    ground_->Set(cell, record);
}

void MapPathGraph::Dispose() {
    lease_.Dispose();
    ground_ = nullptr;
}

} // namespace Veltor::Common
