#pragma once

// A shell in flight: each tick it moves to the point of its leg that the
// ticks flown give, along a straight line or an arc; an entity that blocks
// shots stops it where the way meets it; at the end of a leg it strikes, or
// bounces towards a point further on, the next leg a share of the last one
// longer; after a bounce any valid entity it touches ends the flight, and
// so does falling below the terrain. It strikes where it stops.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Effects/SmokeTrail.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Common {

class BallisticProjectileConfig;
class TrailDrawItem;

class BallisticProjectile final : public WorldEffect {
public:
    // The config must outlive the projectile (the weapon owns it).
    // ArgumentNullError for a launch without weapon or firer; the config's
    // IndexOutOfRangeError or DivideByZeroError for no speed or a speed of 0.
    BallisticProjectile(const ProjectileArgs& args, const BallisticProjectileConfig& config);
    ~BallisticProjectile() override;

    void Tick(SimulationWorld& world) override;
    RenderableList Renderables(const WorldDrawView& view) const override;

    // The facing the sprite is drawn with: tilted up the arc on the way up
    // and down it on the way down; the plain facing for a straight flight
    // or a leg of one tick.
    TurnAngle TiltedSpriteFacing() const;
    // Whether an entity in the circle (valid for the firer's owner when
    // checked, of an accepted relation unless it is the entity fired at)
    // has a hit shape reaching the point.
    bool AnyValidTargetsInRadius(const SimulationWorld& world, Int3Position point, int32_t radius,
                                 bool checkValidity) const;
    bool FlightFinished() const noexcept { return flight_->Ticks >= flight_->Length; }

    Int3Position Position() const noexcept { return position_; }
    Int3Position LegTarget() const noexcept { return target_; }
    int32_t Speed() const noexcept { return speed_; }
    TurnAngle LaunchAngle() const noexcept { return flight_->LaunchAngle; }
    int32_t LegLength() const noexcept { return flight_->Length; }
    int32_t BouncesLeft() const noexcept { return bouncesLeft_; }
    const SpriteAnimation* Animation() const noexcept { return animation_.get(); }
    const std::shared_ptr<TrailDrawItem>& ContrailItem() const noexcept { return contrail_; }

private:
    // What the tilted facing reads; shared with the smoke puffs, which ask
    // for it at the end of the frame.
    struct Flight {
        TurnAngle Facing{};
        TurnAngle LaunchAngle{};
        int32_t Ticks = 0;
        int32_t Length = 1;
        TurnAngle Tilted() const;
    };

    bool ShouldExplode(SimulationWorld& world);
    void Explode(SimulationWorld& world);

    const BallisticProjectileConfig* config_;
    ProjectileArgs args_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::string palette_;
    std::shared_ptr<TrailDrawItem> contrail_;
    std::shared_ptr<Flight> flight_;
    int32_t speed_ = 0;
    ShadowTint shadow_;
    Int3Position position_;
    Int3Position lastPosition_;
    Int3Position target_;
    Int3Position legStart_;
    std::optional<SmokeTrail> trail_;
    int32_t bouncesLeft_ = 0;
};

} // namespace Veltor::Common
