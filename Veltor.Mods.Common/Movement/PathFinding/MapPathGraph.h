#pragma once

// A path graph over the whole map, its records in pooled map-sized grids.

#include "Veltor.Mods.Common/Movement/PathFinding/PathGraphBase.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridLease.h"

#include <vector>

namespace Veltor::Common {

class MapPathGraph final : public PathGraphBase {
public:
    MapPathGraph(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity, int32_t checkLevel,
                 CustomCostFunction customCost, const SimEntity* ignoredEntity, int32_t flags);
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

private:
    SearchGrid& Grid(PackedCell cell) const;

    SearchGridLease lease_;
    // By layer byte; empty once disposed.
    std::vector<SearchGrid*> grids_;
};

} // namespace Veltor::Common
