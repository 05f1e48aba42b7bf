#pragma once

// What the unit-creating pickup effects share: whether a unit type could
// stand on a cell and reach it over the ground from another, and creating
// one there for an owner in a free slot of the cell.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <memory>
#include <string>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class MoverConfig;
class TerrainMovementRules;

class PickupUnitPlacement {
public:
    // Null when the rules have no such type or it has no mover
    // configuration; otherwise the type's first one.
    static const MoverConfig* MoverOf(const SimulationWorld& world, const std::string& type);
    // The world entity's movement rules of the mover's class when the world
    // entity also answers connectivity; null when either is missing or the
    // mover has no class, so that reachability is not asked.
    static const TerrainMovementRules* ReachabilityRules(const SimulationWorld& world, const MoverConfig& mover);
    // The mover may enter the cell at check level 3 and, with rules, the
    // cell is joined to from over the ground.
    static bool Usable(const SimulationWorld& world, const MoverConfig& mover, const TerrainMovementRules* rules,
                       PackedCell from, PackedCell cell);
    // A unit of the type for the owner at the cell, in the cell's free slot
    // where its mover shares cells.
    static std::shared_ptr<SimEntity> Create(SimulationWorld& world, const std::string& type, PackedCell cell,
                                             ParticipantObject* owner);
};

} // namespace Veltor::Common
