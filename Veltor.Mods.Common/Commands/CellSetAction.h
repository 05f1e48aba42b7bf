#pragma once

// An entity's work on a list of map cells, or on its own cell when it has
// no list. This is the common shell that holds what the issuing component
// hands it; the work itself, and the test that drops cells no longer worth
// visiting, belong to the kinds of work built on it. The shell does no work:
// it finishes on its first step.
//
// Work that leaves an item in each cell pays for it from one of the entity's
// ammunition pools, the one named in its component's settings; the item
// itself is made at the end of the frame, after every entity has ticked.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/EntityAction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class AmmoPool;

// What one item costs, from the settings of the component that issued the
// action.
struct CellItemCost {
    std::string PoolName;
    int32_t AmountPerItem = 0;
};

class CellSetAction : public EntityAction {
public:
    explicit CellSetAction(std::optional<std::vector<PackedCell>> cells) : cells_(std::move(cells)) {}

    // None: the entity's own cell.
    const std::optional<std::vector<PackedCell>>& Cells() const noexcept { return cells_; }
    // Removes every listed cell that RejectsCell refuses, keeping the order.
    void PruneCells(const SimEntity& entity);

    // The entity's pools the items are paid from (none: items are free).
    // The pools are components of the entity and live as long as it does.
    void SetItemCost(CellItemCost cost, std::vector<AmmoPool*> pools);
    const std::vector<AmmoPool*>& ItemPools() const noexcept { return pools_; }
    // The pool's name is the one the cost names.
    bool IsItemPool(const AmmoPool& pool) const;
    // Pays for an item in the entity's cell (false, changing nothing, when
    // no pool has the name or the pool refuses), takes the cell off the
    // list and makes the item at the end of the frame.
    bool PlaceItemHere(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Whether a cell is no longer worth visiting; the shell keeps every cell.
    virtual bool RejectsCell(const SimEntity& entity, PackedCell cell) const;
    bool Tick(SimEntity& entity) override;
    // Makes the item of a cell, at the end of the frame in which it was paid
    // for; not called for an entity that has been disposed or destroyed by
    // then. The shell makes none.
    virtual void CreateItem(SimulationWorld& world, SimEntity& entity, PackedCell cell);

private:
    std::optional<std::vector<PackedCell>> cells_;
    CellItemCost cost_;
    std::vector<AmmoPool*> pools_;
};

} // namespace Veltor::Common
