#pragma once

// The terrain query the rules share: which cells are of an allowed terrain
// type, which cells have such a cell among the cells around them, which
// entities have one within a radius, and which entities the participant
// owns. The map, the world and the participant must outlive the query.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor {
class GridMap;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class TerrainQuery {
public:
    TerrainQuery(const ParticipantObject& participant, const GridMap& map, std::set<std::string> allowedTerrain,
                 const SimulationWorld& world, int32_t radius);

    // On the map and of an allowed terrain type.
    bool TerrainTest(PackedCell cell) const;
    // The terrain test holds, and so it does for some cell around the cell.
    bool CellTest(PackedCell cell) const;
    // Some cell within the radius of the entity's cell passes the terrain
    // test.
    bool EntityTest(const SimEntity& entity) const;
    bool OwnerTest(const SimEntity& entity) const;

private:
    const ParticipantObject* participant_;
    const GridMap* map_;
    std::set<std::string> allowed_;
    const SimulationWorld* world_;
    int32_t radius_;
};

} // namespace Veltor::Common
