#pragma once

// See ZigzagBoltProjectileConfig. The bolts are laid out once, each along
// an arc of its own random pitch; every drawn frame then nudges their inner
// points sideways, and the nudges add up, so a bolt wanders further from
// its arc the longer it shows. The shapes only look: every draw is from
// the world's local generator, never the shared one.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class MtRandom;
}

namespace Veltor::Yarv2 {

class ZigzagBoltProjectileConfig;

class ZigzagBoltProjectile final : public WorldEffect {
public:
    using PointList = std::vector<Int3Position>;
    struct Bolt {
        ArgbColor Colour;
        // Shared with the draw items made from it, so that they see later
        // nudges.
        std::shared_ptr<PointList> Points;
    };

    // The config must outlive the projectile (the weapon owns it).
    // NullReferenceError for a launch without firer or a firer without
    // owner; ArgumentNullError without a weapon.
    ZigzagBoltProjectile(const ProjectileArgs& args, const ZigzagBoltProjectileConfig& config);

    void Tick(SimulationWorld& world) override;
    // Nudges the bolts and hands out one item per bolt; nothing once the
    // duration is over or where fog hides both ends.
    RenderableList Renderables(const WorldDrawView& view) const override;

    const std::vector<Bolt>& Bolts() const noexcept { return bolts_; }
    Int3Offset LeftVector() const noexcept { return left_; }
    Int3Offset UpVector() const noexcept { return up_; }
    int32_t Ticks() const noexcept { return ticks_; }

private:
    ProjectileArgs args_;
    const ZigzagBoltProjectileConfig* config_;
    MtRandom* random_;
    std::vector<Bolt> bolts_;
    Int3Offset left_{};
    Int3Offset up_{};
    bool hasLaunchEffect_ = false;
    Int3Position target_{};
    Int3Position source_{};
    int32_t ticks_ = 0;
};

} // namespace Veltor::Yarv2
