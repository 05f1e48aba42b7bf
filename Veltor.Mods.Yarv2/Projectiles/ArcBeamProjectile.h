#pragma once

// See ArcBeamProjectileConfig. After the strike the drawn end of the beam
// still follows a tracked target and stops at a blocker on every tick; the
// beam goes once its duration is over and its hit animation has played
// out.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Yarv2 {

class ArcBeamProjectileConfig;

class ArcBeamProjectile final : public WorldEffect {
public:
    // The config must outlive the projectile (the weapon owns it).
    // NullReferenceError for a launch without firer; ArgumentNullError
    // without a weapon; DivideByZeroError for an inaccuracy on a weapon
    // without range.
    ArcBeamProjectile(const ProjectileArgs& args, const ArcBeamProjectileConfig& config, ArgbColor colour);
    ~ArcBeamProjectile() override;

    void Tick(SimulationWorld& world) override;
    RenderableList Renderables(const WorldDrawView& view) const override;

    Int3Position Target() const noexcept { return target_; }
    int32_t Ticks() const noexcept { return ticks_; }
    // The beam colour with its alpha faded by the share of the duration
    // gone.
    ArgbColor FadedColour() const;

private:
    ProjectileArgs args_;
    const ArcBeamProjectileConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    ArgbColor colour_;
    Int3Position source_{};
    int32_t ticks_ = 0;
    bool impacted_ = false;
    bool animationEnded_ = false;
    Int3Position target_{};
};

} // namespace Veltor::Yarv2
