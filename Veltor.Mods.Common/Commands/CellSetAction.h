#pragma once

// An entity's work on a list of map cells, or on its own cell when it has
// no list. This is the common shell that holds what the issuing component
// hands it; the work itself, and the test that drops cells no longer worth
// visiting, belong to the kinds of work built on it. The shell does no work:
// it finishes on its first step.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/EntityAction.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class CellSetAction : public EntityAction {
public:
    explicit CellSetAction(std::optional<std::vector<PackedCell>> cells) : cells_(std::move(cells)) {}

    // None: the entity's own cell.
    const std::optional<std::vector<PackedCell>>& Cells() const noexcept { return cells_; }
    // Removes every listed cell that RejectsCell refuses, keeping the order.
    void PruneCells(const SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Whether a cell is no longer worth visiting; the shell keeps every cell.
    virtual bool RejectsCell(const SimEntity& entity, PackedCell cell) const;
    bool Tick(SimEntity& entity) override;

private:
    std::optional<std::vector<PackedCell>> cells_;
};

} // namespace Veltor::Common
