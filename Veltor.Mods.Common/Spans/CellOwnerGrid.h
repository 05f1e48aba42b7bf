#pragma once

// The world's record of which entity owns each cell: one owner per cell,
// and the latest claim wins. Entities with a footprint claim its cells when
// they enter the world and give them back when they leave; others ask
// which entity stands on a cell. A release only clears the cells the
// releasing entity still owns, so an entity that leaves after another one
// took over some of its cells does not clear the newer owner.
//
// Owners are held by shared ownership, so a destroyed owner that was never
// released stays a valid answer rather than a dangling one. Cells outside
// the map are no cells of the grid: nobody owns them and claims skip them.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <span>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class CellOwnerGrid final : public Object {
public:
    // Shaped like the world's map; NullReferenceError for a world without one.
    explicit CellOwnerGrid(SimulationWorld& world);

    // The grid of the world's own entity, or null.
    static CellOwnerGrid* Of(const SimulationWorld& world);
    // The owner of the cell, or null.
    SimEntity* EntitiesAt(PackedCell cell) const;
    // Claims the cells of the entity's footprint placed at its current
    // cell; NullReferenceError when its descriptor has no footprint.
    void AddFootprint(SimEntity& entity);
    // Releases the same cells; nothing for an entity without a footprint.
    void RemoveFootprint(const SimEntity& entity);
    // Stores the entity for every cell, in order, replacing any owner.
    void ClaimCells(SimEntity& entity, std::span<const PackedCell> cells);
    // Clears every cell that this very entity owns; others keep theirs.
    void ReleaseCells(const SimEntity& entity, std::span<const PackedCell> cells);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CellValueGrid<std::shared_ptr<SimEntity>> owners_;
};

} // namespace Veltor::Common
