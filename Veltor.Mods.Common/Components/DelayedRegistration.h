#pragma once

// Lets an idle ground entity wander: after a random pause (from the world's
// shared generator, counted in idle ticks) it picks a random cell within
// the radius of its own cell, clamped into the map, and takes a wander
// step there. The plain step is a move to the cell; variants do more on
// the way.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/ConditionalComponent.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Mods.Common/Components/DelayedRegistrationConfig.h"

#include <cstdint>

namespace Veltor::Common {

class GroundMover;

class DelayedRegistration : public ConditionalComponent, public IdleTickListener {
public:
    explicit DelayedRegistration(const DelayedRegistrationConfig& config);

    const DelayedRegistrationConfig& WanderConfig() const noexcept { return *config_; }
    // Null while the entity has no ground mover.
    GroundMover* Mover() const noexcept { return mover_; }
    int32_t WanderDelay() const noexcept { return wanderDelay_; }

    // The step to the next wander cell: the mover's move to it.
    virtual void WanderTo(SimEntity& entity, PackedCell cell);
    void IdleTick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;

private:
    void DrawWanderDelay(SimEntity& entity);

    const DelayedRegistrationConfig* config_;
    GroundMover* mover_ = nullptr;
    int32_t wanderDelay_ = 0;
};

} // namespace Veltor::Common
