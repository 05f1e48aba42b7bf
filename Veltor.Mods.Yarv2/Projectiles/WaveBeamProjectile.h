#pragma once

// See WaveBeamProjectileConfig. The beam goes once its duration is over
// and its hit animation has played out, so a long animation keeps it in
// the world beyond the duration (drawing only the animation).

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Yarv2 {

class WaveBeamProjectileConfig;

class WaveBeamProjectile final : public WorldEffect {
public:
    // The config must outlive the projectile (the weapon owns it).
    // NullReferenceError for a launch without firer; ArgumentNullError
    // without a weapon.
    WaveBeamProjectile(const ProjectileArgs& args, const WaveBeamProjectileConfig& config);
    ~WaveBeamProjectile() override;

    void Tick(SimulationWorld& world) override;
    RenderableList Renderables(const WorldDrawView& view) const override;

    Int3Position Target() const noexcept { return target_; }
    int32_t Ticks() const noexcept { return ticks_; }
    // The wave's height now: Amplitude, or with GrowAmplitude that share of
    // it the ticks shown give.
    int32_t CurrentAmplitude() const;

private:
    ProjectileArgs args_;
    const WaveBeamProjectileConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    int32_t ticks_ = 0;
    bool impacted_ = false;
    bool animationEnded_ = false;
    Int3Position target_{};
};

} // namespace Veltor::Yarv2
