#pragma once

// A flash from the muzzle to the target: the line follows the muzzle and,
// while the target stays valid, the target; a blocker cuts it short; the
// weapon strikes its end every interval during the damage ticks; the line
// fades out over its duration, and the flash stays until the hit animation
// at the target has played out as well.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Common {

class LineFlashProjectileConfig;

class LineFlashProjectile final : public WorldEffect {
public:
    // The config must outlive the projectile (the weapon owns it).
    // ArgumentNullError for a launch without weapon or firer.
    LineFlashProjectile(const ProjectileArgs& args, const LineFlashProjectileConfig& config, ArgbColor colour);
    ~LineFlashProjectile() override;

    void Tick(SimulationWorld& world) override;
    // The lines (their alpha scaled by the ticks left of the duration), then
    // the hit animation; nothing where fog hides both ends.
    RenderableList Renderables(const WorldDrawView& view) const override;

    Int3Position Source() const noexcept { return source_; }
    Int3Position Target() const noexcept { return target_; }
    int32_t Ticks() const noexcept { return ticks_; }
    bool AnimationPending() const noexcept { return animationPending_; }

private:
    ProjectileArgs args_;
    const LineFlashProjectileConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    ArgbColor colour_;
    ArgbColor secondaryColour_;
    bool hasLaunchEffect_ = false;
    int32_t ticks_ = 0;
    int32_t damageCountdown_ = 0;
    bool animationPending_ = false;
    Int3Position target_;
    Int3Position source_;
};

} // namespace Veltor::Common
