#pragma once

// A path graph over the whole map, its records in pooled map-sized grids.
// Given bounds, it offers no step to a cell outside their columns and rows
// (on any layer): for searches whose costs close everything beyond them,
// which then never look there.

#include "Veltor.Mods.Common/Movement/PathFinding/CellRegion.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraphBase.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridLease.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class MapPathGraph final : public PathGraphBase {
public:
    MapPathGraph(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity, int32_t checkLevel,
                 CustomCostFunction customCost, const SimEntity* ignoredEntity, int32_t flags,
                 std::optional<CellRegion> bounds = std::nullopt);
    ~MapPathGraph() override { Dispose(); }
    MapPathGraph(const MapPathGraph&) = delete;
    MapPathGraph& operator=(const MapPathGraph&) = delete;

    // A cell outside the map reads unvisited; writing one is an
    // IndexOutOfRangeError. Each custom layer enabled for the class has
    // grids of its own; IndexOutOfRangeError for a layer byte beyond the
    // world's layers, NullReferenceError for one without records.
    SearchCellRecord GetCellRecord(PackedCell cell) const override;
    void SetCellRecord(PackedCell cell, const SearchCellRecord& record) override;
    void Dispose() override;

protected:
    bool IsValidCell(PackedCell cell) const override;

private:
    SearchGrid& Grid(PackedCell cell) const;

    std::optional<CellRegion> bounds_;
    SearchGridLease lease_;
    // By layer byte; empty once disposed.
    std::vector<SearchGrid*> grids_;
};

} // namespace Veltor::Common
