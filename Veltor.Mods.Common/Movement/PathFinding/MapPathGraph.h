#pragma once

// A path graph over the whole map, its records in pooled map-sized grids.

#include "Veltor.Mods.Common/Movement/PathFinding/PathGraphBase.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridLease.h"

namespace Veltor::Common {

class MapPathGraph final : public PathGraphBase {
public:
    MapPathGraph(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity, int32_t checkLevel,
                 CustomCostFunction customCost, const SimEntity* ignoredEntity, int32_t flags);
    ~MapPathGraph() override { Dispose(); }
    MapPathGraph(const MapPathGraph&) = delete;
    MapPathGraph& operator=(const MapPathGraph&) = delete;

    // A cell outside the map reads unvisited; writing one is an
    // IndexOutOfRangeError. IndexOutOfRangeError for a custom layer.
    SearchCellRecord GetCellRecord(PackedCell cell) const override;
    void SetCellRecord(PackedCell cell, const SearchCellRecord& record) override;
    void Dispose() override;

private:
    const SearchGrid& Grid(PackedCell cell) const;

    SearchGridLease lease_;
    SearchGrid* ground_;
};

} // namespace Veltor::Common
