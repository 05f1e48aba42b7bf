#pragma once

// The first action of a new flyer: one created over a landing pad is set
// down on it and holds it. It waits out its creation delay, or, when its
// creation says so and no pad holds it, starts at cruise height (or is set
// down on its own cell where it may land). Then it flies on through its
// creation cells.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/EntityAction.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Common {

class AirMover;

class AirCreationAction final : public EntityAction {
public:
    AirCreationAction(AirMover& mover, std::optional<std::vector<PackedCell>> cells, int32_t creationDelay,
                      bool creationFlag)
        : mover_(mover), cells_(std::move(cells)), creationDelay_(creationDelay), creationFlag_(creationFlag) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    // Stands the flyer at landing height in its cell and holds the cell.
    void SetDown(SimEntity& entity);

    AirMover& mover_;
    std::optional<std::vector<PackedCell>> cells_;
    int32_t creationDelay_;
    bool creationFlag_;
};

} // namespace Veltor::Common
