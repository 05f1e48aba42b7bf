#pragma once

// A falling bomb: it moves by its velocity, the velocity grows by the
// acceleration, and once the bomb is at or below the aim point's height it
// is lifted to that height and the weapon strikes there. Where it lands
// follows from its flight alone; the aim point's ground position is not
// used.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <memory>
#include <string>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Common {

class DroppedBombProjectileConfig;

class DroppedBombProjectile final : public WorldEffect {
public:
    // The config must outlive the projectile (the weapon owns it).
    // ArgumentNullError for a launch without weapon or firer.
    DroppedBombProjectile(const ProjectileArgs& args, const DroppedBombProjectileConfig& config);
    ~DroppedBombProjectile() override;

    void Tick(SimulationWorld& world) override;
    RenderableList Renderables(const WorldDrawView& view) const override;

    Int3Position Position() const noexcept { return position_; }
    // In world axes.
    Int3Offset Velocity() const noexcept { return velocity_; }
    bool HasBurst() const noexcept { return burst_; }
    const SpriteAnimation* Animation() const noexcept { return animation_.get(); }

private:
    const DroppedBombProjectileConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    ProjectileArgs args_;
    Int3Offset acceleration_;
    ShadowTint shadow_;
    Int3Offset velocity_;
    Int3Position position_;
    Int3Position lastPosition_;
    std::string palette_;
    bool burst_ = false;
};

} // namespace Veltor::Common
