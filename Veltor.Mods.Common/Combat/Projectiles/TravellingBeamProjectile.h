#pragma once

// A beam in flight: the head runs out along the beam at its speed, the
// start follows the muzzle until the tail sets off, and the tail runs after
// the head once the beam has stopped; every interval of head ticks the
// weapon strikes each entity between tail and head, its damage modifiers
// extended by the falloff share at the entity's distance from the muzzle.
// The beam goes once head and tail have both arrived.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>

namespace Veltor::Common {

class AttackComponent;
class TravellingBeamProjectileConfig;

class TravellingBeamProjectile final : public WorldEffect {
public:
    // The config must outlive the projectile (the weapon owns it).
    // ArgumentNullError for a launch without weapon or firer.
    TravellingBeamProjectile(const ProjectileArgs& args, const TravellingBeamProjectileConfig& config,
                             ArgbColor colour);

    void Tick(SimulationWorld& world) override;
    // One band or line from the head to the tail, while the beam is shown
    // and not both ends are under fog.
    RenderableList Renderables(const WorldDrawView& view) const override;

    // Stops emitting: the tail sets off. Once stopped, the beam never
    // starts again.
    void Stop() noexcept;
    bool IsComplete() const noexcept;

    Int3Position Head() const noexcept { return head_; }
    Int3Position Tail() const noexcept { return tail_; }
    Int3Position Target() const noexcept { return target_; }
    Int3Position Source() const noexcept { return args_.Source; }
    int32_t Length() const noexcept { return length_; }
    int32_t HeadTicks() const noexcept { return headTicks_; }
    int32_t TailTicks() const noexcept { return tailTicks_; }
    bool IsFiring() const noexcept { return firing_; }
    int32_t Range() const noexcept { return range_; }

private:
    void Track();
    bool OutOfReach(Int3Position point) const;

    const TravellingBeamProjectileConfig* config_;
    ProjectileArgs args_;
    // The firer's attack component, when it has one: the beam holds only
    // while it attacks.
    const AttackComponent* attack_ = nullptr;
    ArgbColor colour_;
    int32_t speed_ = 0;
    int32_t range_ = 0;
    Int3Position head_;
    Int3Position tail_;
    Int3Position target_;
    int32_t length_ = 1;
    TurnAngle facing_;
    int32_t headTicks_ = 0;
    int32_t tailTicks_ = 0;
    bool headMoving_ = true;
    bool tailMoving_ = false;
    bool firing_ = true;
};

} // namespace Veltor::Common
