#pragma once

// Brings a reinforcement into the world after a delay: it counts down once
// per tick and, on the tick after the count has reached 0, puts the entity
// into the world at the end of the frame with a move to each remaining path
// cell and the final action queued behind them, and leaves the world
// itself. An entity disposed in the meantime stays out. Draws nothing.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class DelayedSpawnEffect final : public WorldEffect, public SyncedComponent {
public:
    DelayedSpawnEffect(std::shared_ptr<SimEntity> entity, int32_t delayTicks, std::vector<PackedCell> path,
                       std::shared_ptr<EntityAction> finalAction);

    void Tick(SimulationWorld& world) override;
    RenderableList Renderables(const WorldDrawView&) const override { return {}; }
    int32_t Countdown() const noexcept { return countdown_; }
    const SimEntity& Entity() const noexcept { return *entity_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<SimEntity> entity_;
    std::vector<PackedCell> path_;
    std::shared_ptr<EntityAction> finalAction_;
    int32_t countdown_;
    bool spawned_ = false;
};

} // namespace Veltor::Common
