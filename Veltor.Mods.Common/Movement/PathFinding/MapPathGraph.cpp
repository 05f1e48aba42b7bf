/*
 * Keeps a search's per-cell records in one pooled grid per movement layer and decides which cells
 * the search may step to. The constructor leases the grids and files them by layer byte; reads and
 * writes then find theirs through Grid, apart from ground reads, which go straight to
 * groundRecords_. Dispose drops the lease and the pointers together, so a later access throws
 * instead of touching a grid the pool may have handed on.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/MapPathGraph.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

MapPathGraph::MapPathGraph(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity,
                           int32_t checkLevel, CustomCostFunction customCost, const SimEntity* ignoredEntity,
                           int32_t flags, std::optional<CellRegion> bounds)
    : PathGraphBase(rules, entity, checkLevel, std::move(customCost), ignoredEntity, PathSearchFlags::Unpack(flags)),
      bounds_(bounds), lease_(pool) {
    const std::vector<CustomMovementLayer*>& layers = rules.CustomLayers();
    // The minimum of one slot gives the ground its place even when the rules list no layers; a
    // slot left null marks a layer without records.
    grids_.assign(std::max<std::size_t>(layers.size(), 1), nullptr);
    everyCellValid_ = !bounds_.has_value();
    if (bounds_)
        SetValidColumnsAndRows(bounds_->TopLeft().X(), bounds_->TopLeft().Y(), bounds_->BottomRight().X(),
                               bounds_->BottomRight().Y());
    grids_[0] = &lease_.Take();
    groundRecords_ = grids_[0];
    for (const CustomMovementLayer* layer : layers)
        if (layer != nullptr && layer->IsEnabledFor(rules.Config())) grids_[layer->LayerByte()] = &lease_.Take();
}

bool MapPathGraph::IsValidCell(PackedCell cell) const {
    if (!bounds_) return true;
    // The right and bottom edges are exclusive: with columns 10 to 20, x = 19 is inside and x = 20
    // is not.
    const int32_t x = cell.X(), y = cell.Y();
    return x >= bounds_->TopLeft().X() && x < bounds_->BottomRight().X() && y >= bounds_->TopLeft().Y() &&
           y < bounds_->BottomRight().Y();
}

SearchGrid& MapPathGraph::Grid(PackedCell cell) const {
    // Has to come before the index check, which would fail for every layer once Dispose has
    // emptied grids_ and so hide the real cause.
    if (grids_.empty()) throw ObjectDisposedError("MapPathGraph");
    if (cell.Layer() >= grids_.size())
        throw IndexOutOfRangeError(fmt::format("The graph has no records for layer {}.", cell.Layer()));
    if (grids_[cell.Layer()] == nullptr)
        throw NullReferenceError(fmt::format("The graph keeps no records for layer {}.", cell.Layer()));
    return *grids_[cell.Layer()];
}

SearchCellRecord MapPathGraph::GetCellRecord(PackedCell cell) const {
    SearchCellRecord record;
    // The ground's grid, which every search reads most, without the checks
    // of the other layers.
    if (cell.Layer() == 0 && groundRecords_ != nullptr) [[likely]] {
        groundRecords_->TryGetValue(cell, record);
        return record;
    }
    Grid(cell).TryGetValue(cell, record);
    return record;
}

void MapPathGraph::SetCellRecord(PackedCell cell, const SearchCellRecord& record) {
    SearchGrid& grid = Grid(cell);
    if (!grid.Contains(cell))
        throw IndexOutOfRangeError(fmt::format("Cell {},{} lies outside the map.", cell.X(), cell.Y()));
    grid.Set(cell, record);
}

void MapPathGraph::Dispose() {
    lease_.Dispose();
    grids_.clear();
    groundRecords_ = nullptr;
}

} // namespace Veltor::Common
