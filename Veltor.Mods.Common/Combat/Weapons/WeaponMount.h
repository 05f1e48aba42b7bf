#pragma once

// One weapon of an entity: a weapon of the rules, its barrels, and the
// reload and burst counters that decide when it may fire. The attack
// components gather the mounts of their groups and call TryFire while they
// attack; a shot builds the projectile's launch arguments, and the weapon's
// projectile goes into the world at the end of the frame, with the
// weapon's sounds, the barrel's recoil and the attack notices.
//
// A mount is idle (FireDelayLeft 0), inside a burst (FireDelayLeft set to
// a burst delay) or reloading (FireDelayLeft set to the reload delay after
// the last shot of a burst). While it is disabled every counter and every
// pending launch stands still, and it counts as reloading; while it is
// paused it counts down as usual but does not fire.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace Veltor {
class CommandTarget;
class SimEntity;
class WeaponDefinition;
} // namespace Veltor

namespace Veltor::Common {

class AttackNotice;
class BarrelOffsetProvider;
class DamageModifierSource;
class FacingMover;
class InaccuracyModifierSource;
class ModelFrameView;
class RangeModifierSource;
class ReloadListener;
class ReloadModifierSource;
class RotatingMount;

// A barrel: where it sits in the mount's frame (forward, right, up) and
// which way it points from the mount's heading.
struct BarrelPose {
    Int3Offset Offset{};
    TurnAngle Yaw{};
};

class WeaponMount : public TwoConditionComponent, public TickingComponent {
public:
    // A launch or a sound waiting for its tick; the action gets the burst
    // counter of when it was scheduled.
    struct DelayedShot {
        int32_t TicksLeft = 0;
        int32_t BurstCounter = 0;
        std::function<void(int32_t)> Action;
    };

    WeaponMount(SimEntity& entity, const WeaponMountConfig& config);
    ~WeaponMount() override;

    const WeaponMountConfig& MountConfig() const noexcept { return *config_; }
    const WeaponDefinition& Definition() const noexcept { return *definition_; }
    WorldLength ModifiedRange() const noexcept { return config_->ModifiedRange; }
    SimEntity& Entity() const noexcept { return *entity_; }
    std::span<const BarrelPose> Barrels() const noexcept { return barrels_; }
    RotatingMount* Turret() const noexcept { return turret_; }

    int32_t FireDelayLeft() const noexcept { return fireDelayLeft_; }
    void SetFireDelayLeft(int32_t ticks) noexcept { fireDelayLeft_ = ticks; }
    int32_t BurstLeft() const noexcept { return burstLeft_; }
    void SetBurstLeft(int32_t shots) noexcept { burstLeft_ = shots; }
    int32_t IdleTicks() const noexcept { return idleTicks_; }
    int32_t NextBarrel() const noexcept { return nextBarrel_; }
    WorldLength CurrentKick() const noexcept { return currentKick_; }
    int32_t ReloadingToken() const noexcept { return reloadingToken_; }
    std::span<const DelayedShot> DelayedShots() const noexcept { return delayedShots_; }

    // The muzzle of the barrel: its offset from the entity's centre and its
    // rotation in the world.
    Int3Offset BarrelWorldOffset(SimEntity& entity, const BarrelPose& barrel) const {
        return BarrelWorldOffsetFor(entity, barrel);
    }
    IntRotation BarrelWorldRotation(SimEntity& entity, const BarrelPose& barrel) const {
        return BarrelWorldRotationFor(entity, barrel);
    }

    // The notices of another entity's components (a carrier letting its
    // passenger fire), after those of the own entity.
    void AddAttackNotifiers(SimEntity& source, std::span<AttackNotice* const> listeners);
    void RemoveAttackNotifiers(std::span<AttackNotice* const> listeners);

    // The percentages of the entity's modifiers now.
    std::vector<int32_t> RangePercentages() const;
    std::vector<int32_t> ReloadPercentages() const;
    std::vector<int32_t> DamagePercentages() const;
    std::vector<int32_t> InaccuracyPercentages() const;

    virtual IntRotation BarrelWorldRotationFor(SimEntity& entity, const BarrelPose& barrel) const;
    virtual Int3Offset BarrelWorldOffsetFor(SimEntity& entity, const BarrelPose& barrel) const;
    // Reloading or between the shots of a burst; always while disabled.
    virtual bool IsCoolingDown() const;
    virtual void AdvanceBurst(SimEntity& entity, const CommandTarget& target);
    virtual void LaunchFromBarrel(SimEntity& entity, FacingMover* facing, const CommandTarget& target,
                                  const BarrelPose& barrel);
    // Fires when it can: one shot, or several in this tick while the delay
    // after each is 0 and it still can. Whether it fired.
    virtual bool TryFire(SimEntity& entity, FacingMover* facing, const CommandTarget& target);
    virtual bool CanFire(SimEntity& entity, const CommandTarget& target) const;
    void Tick(SimEntity& entity) override;
    // The weapon's range with the entity's range modifiers now.
    virtual WorldLength MaximumRange() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void Schedule(int32_t delay, int32_t burstCounter, std::function<void(int32_t)> action);
    void PlayAtEntity(SimEntity& entity, const std::vector<std::string>& sounds) const;

    const WeaponMountConfig* config_;
    SimEntity* entity_;
    const WeaponDefinition* definition_;
    std::vector<BarrelPose> barrels_;
    RotatingMount* turret_ = nullptr;
    BarrelOffsetProvider* offsetProvider_ = nullptr;
    ModelFrameView* modelFrame_ = nullptr;
    std::vector<ReloadListener*> reloadListeners_;
    std::vector<std::pair<SimEntity*, AttackNotice*>> attackNotifiers_;
    std::vector<RangeModifierSource*> rangeModifiers_;
    std::vector<ReloadModifierSource*> reloadModifiers_;
    std::vector<DamageModifierSource*> damageModifiers_;
    std::vector<InaccuracyModifierSource*> inaccuracyModifiers_;
    std::vector<DelayedShot> delayedShots_;
    int32_t reloadingToken_;
    int32_t idleTicks_ = 0;
    int32_t nextBarrel_ = 0;
    int32_t barrelCount_ = 0;
    WorldLength currentKick_{0};
    int32_t fireDelayLeft_ = 0;
    int32_t burstLeft_ = 0;
};

} // namespace Veltor::Common
