#pragma once

// The world's record of which entity owns each cell: at most one owner per
// cell, first come first served. Span pieces claim their cells here so that
// the repair sequencer can walk from piece to piece. An owner gives its
// cells back when it leaves the world.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Game/Support/OrderedMap.h"

#include <span>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class CellOwnerGrid final : public Object {
public:
    // The grid of the world's own entity, or null.
    static CellOwnerGrid* Of(const SimulationWorld& world);
    // The owner of the cell, or null.
    SimEntity* EntitiesAt(PackedCell cell) const;
    // Whether the entity owns the cell now (it may own it already).
    bool Claim(PackedCell cell, SimEntity& entity);
    // Gives the cell back when the entity owns it.
    void Release(PackedCell cell, const SimEntity& entity);
    // Claims the entity's unoccupied footprint cells (its configured
    // footprint at its location); nothing for an entity without one.
    void AddFootprint(SimEntity& entity);
    // Claim and Release for each cell in order.
    void ClaimCells(SimEntity& entity, std::span<const PackedCell> cells);
    void ReleaseCells(const SimEntity& entity, std::span<const PackedCell> cells);
    // Gives back every cell the entity owns.
    void RemoveFootprint(const SimEntity& entity);
    std::size_t OwnedCellCount() const noexcept { return owners_.Count(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    OrderedMap<PackedCell, SimEntity*> owners_;
};

} // namespace Veltor::Common
