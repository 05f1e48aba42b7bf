#pragma once

// Lowers an entity that is above the ground by its kind's fall rate each
// tick until the next step would take it below the ground height of its
// cell; then it sets the entity on the ground and tells its fall listeners.
// It moves the entity through its ground mover, or else its fall positioner.
// Not interruptible.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class FallPositioner;
class GroundMover;

class FallToGroundAction final : public EntityAction {
public:
    // The fall rate of the entity's FallingComponent, the default rate without one.
    explicit FallToGroundAction(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t GroundHeight() const noexcept { return groundHeight_; }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    GroundMover* positioner_;
    FallPositioner* other_;
    Int3Offset fallStep_;
    int32_t groundHeight_ = 0;
};

} // namespace Veltor::Common
