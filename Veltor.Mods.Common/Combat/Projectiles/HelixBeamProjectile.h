#pragma once

// An instant beam with a helix: its geometry is worked out once, the beam
// rounded up to whole turns of the helix; on the first tick the weapon
// strikes; the band and the helix show while the beam is younger than its
// duration, and the beam goes once it is older and its hit animation has
// played out.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Common {

class HelixBeamProjectileConfig;
struct HelixBeamState;

class HelixBeamProjectile final : public WorldEffect {
public:
    // The config must outlive the projectile (the weapon owns it).
    // ArgumentNullError for a launch without weapon or firer.
    HelixBeamProjectile(const ProjectileArgs& args, const HelixBeamProjectileConfig& config, ArgbColor colour,
                        ArgbColor helixColour);
    ~HelixBeamProjectile() override;

    // The geometry from the target (cut by a blocker when blockable): the
    // step per helix point, the two side axes (1024 long, or zero for a
    // vertical beam), the turns and the beam rounded up to them. A beam
    // without length keeps everything zero.
    void ComputeVectors();

    void Tick(SimulationWorld& world) override;
    RenderableList Renderables(const WorldDrawView& view) const override;

    Int3Position Target() const noexcept { return target_; }
    int32_t CycleCount() const noexcept { return cycleCount_; }
    Int3Offset SourceToTarget() const noexcept { return sourceToTarget_; }
    Int3Offset ForwardStep() const noexcept { return forwardStep_; }
    Int3Offset LeftVector() const noexcept { return leftVector_; }
    Int3Offset UpVector() const noexcept { return upVector_; }
    TurnAngle AngleStep() const noexcept { return angleStep_; }
    int32_t Ticks() const noexcept { return ticks_; }
    ArgbColor BandColour() const noexcept;

private:
    ProjectileArgs args_;
    const HelixBeamProjectileConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    ArgbColor colour_;
    ArgbColor helixColour_;
    int32_t ticks_ = 0;
    bool animationDone_ = false;
    Int3Position target_;
    int32_t cycleCount_ = 0;
    Int3Offset sourceToTarget_;
    Int3Offset forwardStep_;
    Int3Offset leftVector_;
    Int3Offset upVector_;
    TurnAngle angleStep_;
    std::shared_ptr<const HelixBeamState> beam_;
};

} // namespace Veltor::Common
