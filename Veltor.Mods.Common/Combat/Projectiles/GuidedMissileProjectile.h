#pragma once

// A self-propelled missile. It leaves the launcher at a speed and pitch
// chosen for the ground ahead, may fly free under gravity for a while, and
// then homes: each tick it turns its horizontal and vertical facings (256
// to a turn) towards where the target will be, within its turn rates, and
// moves one speed step along them. Far from the target it cruises above
// the terrain ahead; within three loop radii it dives or climbs at the aim
// point, or loops back onto a target it has overflown. Jammers throw it
// off, and it bursts near the aim point, at the end of its range, on the
// ground, off the map, over forbidden terrain or on a blocker.
//
// The loop radius is that of the circle flown when turning the vertical
// facing at the full vertical rate; the climb guidance works with it.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class SimEntity;
class SpriteAnimation;
}

namespace Veltor::Common {

class GuidedMissileProjectileConfig;
class MissileJammer;
class SmokeTrail;
class TrailDrawItem;

class GuidedMissileProjectile final : public WorldEffect {
public:
    enum FlightState : int32_t { FreeFlight = 0, Homing = 1, TerminalApproach = 2 };

    // What a look along the horizontal facing found; all 0 without a look.
    struct TerrainScan {
        int32_t PeakHeight = 0;             // highest terrain met
        int32_t PeakDistance = 0;           // where it was first met
        int32_t LastChangeDistance = 0;     // the last sample whose height differs from the one before
        int32_t HeightBeforeLastChange = 0; // the height just before that change
        friend bool operator==(const TerrainScan&, const TerrainScan&) = default;
    };
    struct Launch {
        int32_t Speed = 0;
        int32_t VerticalFacing = 0;
        friend bool operator==(const Launch&, const Launch&) = default;
    };

    // The config must outlive the missile (the weapon owns it).
    // ArgumentNullError without weapon, NullReferenceError without firer.
    GuidedMissileProjectile(const GuidedMissileProjectileConfig& config, const ProjectileArgs& args);
    ~GuidedMissileProjectile() override;
    GuidedMissileProjectile(const GuidedMissileProjectile&) = delete;
    GuidedMissileProjectile& operator=(const GuidedMissileProjectile&) = delete;

    void Tick(SimulationWorld& world) override;
    // The contrail, then the sprite (its shadow first).
    RenderableList Renderables(const WorldDrawView& view) const override;

    // speed * 6400 / (rate * 157): 6400 / 157 stands for 256 / 2 pi.
    // DivideByZeroError for a rate of 0.
    static int32_t LoopRadius(int32_t speed, int32_t rate);
    // Halves [lo, hi) while they lie more than 1 apart, keeping lo where the
    // predicate holds; neither end is tested.
    static int32_t BinarySearch(int32_t lo, int32_t hi, const std::function<bool(int32_t)>& predicate);
    // Height gained over the horizontal distance dp by turning up to pitch
    // k on the circle of radius r and flying straight on.
    static int32_t LoopHeight(int32_t k, int32_t r, int32_t dp);
    static bool ArcClearsHeight(int32_t k, int32_t r, int32_t dp, int32_t h);
    static bool LoopRunReaches(int32_t k, int32_t r, int32_t dp);
    // Whether the point (x, y), tested 64 units higher, lies on or inside
    // the loop turned up to pitch k.
    static bool ArcReachesPoint(int32_t k, int32_t r, int32_t x, int32_t y);
    // The turn from current towards goal limited to rate facings, modulo 256.
    static int32_t LimitTurn(int32_t current, int32_t goal, int32_t rate);

    // The climb guidance; they read and change the missile's state.
    Launch ChooseLaunch(const SimulationWorld& world);
    Launch ChooseInclineLaunch(int32_t dp, int32_t h, int32_t x);
    TerrainScan ScanTerrainAhead(const SimulationWorld& world, int32_t x) const;
    int32_t VerticalFacing(int32_t dp, int32_t h, int32_t x, int32_t lc, int32_t hb, int32_t dz, int32_t v,
                           bool passedBy);
    int32_t InclineFacing(int32_t dp, int32_t h, int32_t x, int32_t v);
    // speed + Acceleration * sign within 0..maximum speed; the loop radius follows.
    void ChangeSpeed(int32_t sign);
    // Whether the jammer of the entity throws the missile off now; draws
    // from the shared generator once the range and relation tests pass.
    bool IsJammedBy(SimulationWorld& world, const SimEntity& entity, const MissileJammer& jammer) const;

    // The sprite's facing.
    TurnAngle Facing() const noexcept { return facing_; }
    Int3Position Position() const noexcept { return position_; }
    Int3Offset Velocity() const noexcept { return velocity_; }
    Int3Position TargetPosition() const noexcept { return target_; }
    Int3Offset InaccuracyOffset() const noexcept { return inaccuracyOffset_; }
    Int3Offset PredictedTargetVelocity() const noexcept { return predictedTargetVelocity_; }
    int32_t Speed() const noexcept { return speed_; }
    int32_t CurrentLoopRadius() const noexcept { return loopRadius_; }
    int32_t HorizontalFacing() const noexcept { return horizontalFacing_; }
    int32_t CurrentVerticalFacing() const noexcept { return verticalFacing_; }
    int32_t State() const noexcept { return state_; }
    bool LockedOn() const noexcept { return lockedOn_; }
    bool LoopMode() const noexcept { return loopMode_; }
    int32_t Ticks() const noexcept { return ticks_; }
    int32_t Travelled() const noexcept { return travelled_; }
    int32_t RangeLimit() const noexcept { return rangeLimit_; }
    bool Exploded() const noexcept { return exploded_; }
    const std::shared_ptr<TrailDrawItem>& Contrail() const noexcept { return contrail_; }

    // For tests of the guidance alone: the values a tick would have set.
    void SetFlight(int32_t state, bool loopMode, int32_t speed, Int3Position position) noexcept;

private:
    int32_t VerticalRate() const noexcept;
    Int3Offset FreeFlightMove();
    Int3Offset HomingMove(SimulationWorld& world, Int3Offset d, int32_t x);
    Int3Offset AlongFacings(int32_t length) const;
    bool TargetIsValid() const;
    void Explode(SimulationWorld& world);

    const GuidedMissileProjectileConfig* config_;
    ProjectileArgs args_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::shared_ptr<TrailDrawItem> contrail_;
    std::unique_ptr<SmokeTrail> smoke_;
    std::string palette_;
    Int3Offset gravity_;
    int32_t minimumLaunchSpeed_ = 0;
    int32_t launchSpeed_ = 0;
    int32_t maximumSpeed_ = 0;
    TurnAngle minimumLaunchAngle_;
    TurnAngle maximumLaunchAngle_;
    std::optional<ShadowTint> shadow_;
    int32_t ticks_ = 0;
    int32_t state_ = FreeFlight;
    bool lockedOn_ = false;
    bool loopMode_ = false;
    Int3Position target_;
    Int3Offset inaccuracyOffset_;
    Int3Offset targetVelocity_;
    Int3Offset predictedTargetVelocity_;
    Int3Position position_;
    Int3Offset velocity_;
    int32_t speed_ = 0;
    int32_t loopRadius_ = 0;
    int32_t travelled_ = 0;
    int32_t rangeLimit_ = 0;
    TurnAngle facing_;
    int32_t horizontalFacing_ = 0;
    int32_t verticalFacing_ = 0;
    bool exploded_ = false;
};

} // namespace Veltor::Common
