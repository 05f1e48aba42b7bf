#pragma once

// Puts an entity that was made outside the world into it after a delay,
// then queues a move to each cell of a path on it (when it has a mover)
// and a final action. The work is done once, on the first tick after the
// delay, and the effect then removes itself.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class EntityMover;

class AttachedEffect final : public WorldEffect {
public:
    // ArgumentNullError for a null entity. The mover is looked up now.
    explicit AttachedEffect(std::shared_ptr<SimEntity> entity, int32_t delay = 0, std::vector<PackedCell> path = {},
                            std::shared_ptr<EntityAction> finalAction = nullptr);

    void Tick(SimulationWorld& world) override;

    const std::shared_ptr<SimEntity>& Entity() const noexcept { return entity_; }
    int32_t Delay() const noexcept { return delay_; }
    bool Done() const noexcept { return done_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // A move to within two cells of the cell.
    std::shared_ptr<EntityAction> MoveTo(SimulationWorld& world, PackedCell cell) const;

    std::shared_ptr<SimEntity> entity_;
    std::vector<PackedCell> path_;
    std::shared_ptr<EntityAction> finalAction_;
    EntityMover* mover_;
    int32_t delay_;
    bool done_ = false;
};

} // namespace Veltor::Common
