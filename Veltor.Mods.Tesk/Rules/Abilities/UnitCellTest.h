#pragma once

// Whether a unit of one air-delivered type may arrive in a cell: the cell
// lies on the map, its terrain type is one the type lands on, and no entity
// stands in it.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <set>
#include <string>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Tesk {

struct UnitCellTest {
    const SimulationWorld* World = nullptr;
    const std::set<std::string>* LandableTerrain = nullptr;

    bool operator()(PackedCell cell) const { return Accepts(*World, cell, *LandableTerrain); }

    // The same test for any set of terrain types. A world without a cell
    // index has no entity standing anywhere.
    static bool Accepts(const SimulationWorld& world, PackedCell cell, const std::set<std::string>& landable);
    // No entity of the world's cell index stands in the cell.
    static bool NoEntityAt(const SimulationWorld& world, PackedCell cell);
};

} // namespace Veltor::Tesk
