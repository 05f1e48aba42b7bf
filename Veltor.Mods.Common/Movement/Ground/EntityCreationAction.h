#pragma once

// The start-up action of a new ground entity: it puts the entity into its
// cell (when it was created at a position of its own) or waits out its
// creation delay, then walks the cells it was created with, scanning for
// targets on the way, and finally starts the entity's initial action. Its
// own work is done in its first tick; the rest are its children, in order.
// It may be interrupted.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class EntityCreationAction final : public EntityAction, public TargetLineSource {
public:
    // placement (the return to the cell) and initialAction may be null,
    // cells missing or empty.
    EntityCreationAction(int32_t creationDelay, std::shared_ptr<EntityAction> initialAction,
                         std::shared_ptr<EntityAction> placement,
                         std::optional<std::vector<PackedCell>> cells = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const std::optional<std::vector<PackedCell>>& Cells() const noexcept { return cells_; }
    const std::shared_ptr<EntityAction>& Placement() const noexcept { return placement_; }

    // The first unfinished child's targets; none once all are done.
    std::vector<CommandTarget> Targets() const override;
    // The lines of every child still to run (neither done nor cancelling),
    // in chain order: where the entity is going after it is placed.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    int32_t creationDelay_;
    std::shared_ptr<EntityAction> initialAction_;
    std::shared_ptr<EntityAction> placement_;
    std::optional<std::vector<PackedCell>> cells_;
};

} // namespace Veltor::Common
