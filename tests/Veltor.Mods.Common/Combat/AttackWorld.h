/*
 * Drives the real weapon and attack code from test doubles whose answers are fixed or set by the
 * test. FireAtConfig creates a FireAtComponent, which answers an attack with a FireAtAction, and
 * that action calls back into the component's FireWeapons on each tick. AttackRecorder turns the
 * notices raised along the way into text and shot records. The helpers at the end build the
 * weapon, then its mount, then the described kind, and a test hands that kind to a RulesWorld
 * before starting it.
 */
#pragma once

// What the attack tests build on: a minimal attack component (its attack
// action fires the weapons every tick until the target is gone), a
// listener that records every attack notice, and stand-ins for the
// entity's other companions (facing, turret, modifiers, barrel offset,
// owner disguise, an action a stop leaves alone). Units are described
// once (before Start) from a list of mounts and extras.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Combat/Projectiles/InstantImpactProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/TargetDamageImpact.h"
#include "Veltor.Mods.Common/Combat/Weapons/BarrelOffsetProvider.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"
#include "Veltor.Mods.Common/Interfaces/StopExemptAction.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

#include "CombatWorld.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Fires the component's weapons every tick while the target stays valid.
class FireAtAction final : public EntityAction {
public:
    // The component is kept as a plain pointer, so it has to outlive the action. The target is
    // taken by value and moved in, so the action owns its own copy.
    FireAtAction(AttackComponent& attack, CommandTarget target, bool forced)
        : attack_(&attack), target_(std::move(target)), forced_(forced) {}
    bool Forced() const noexcept { return forced_; }
    const CommandTarget& Target() const noexcept { return target_; }
    std::vector<CommandTarget> Targets() const override { return {target_}; }

protected:
    // Returning true ends the action. Both end conditions are tested before firing, so a cancelled
    // action or one whose target has become invalid fires no further shot. The owner is read anew
    // on each tick, so validity is judged for whoever owns the entity at that moment. Returning
    // false keeps the action running; whether a shot really leaves is up to FireWeapons.
    bool Tick(SimEntity& entity) override {
        if (IsCanceling() || !target_.IsValidFor(entity.Owner())) return true;
        attack_->FireWeapons(entity, target_);
        return false;
    }

private:
    AttackComponent* attack_;
    CommandTarget target_;
    bool forced_;
};

class FireAtComponent final : public AttackComponent {
public:
    FireAtComponent(SimEntity& entity, const AttackComponentConfig& config) : AttackComponent(entity, config) {}
    // Only the target and the forced flag reach the action. The source, the unnamed bool and the
    // colour are dropped, so a test cannot observe them through it.
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity&, AttackSource, const CommandTarget& target, bool,
                                                  bool forced, std::optional<ArgbColor>) override {
        return std::make_shared<FireAtAction>(*this, target, forced);
    }
    static const TypeInfo& StaticType() {
        // The function-local static is built on the first call and shared by later ones, so the
        // returned reference stays valid and the type keeps a single description. Base ties that
        // description to the one of AttackComponent.
        static const TypeInfo& info = TypeInfo::Describe<FireAtComponent>("FireAtComponent").Base<AttackComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class FireAtConfig final : public AttackComponentConfig {
public:
    // Each call makes a separate component for the entity of the context, while the configuration
    // object itself is shared between them.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<FireAtComponent>(context.Entity(), *this);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FireAtConfig>("FireAtConfig").Base<AttackComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Every notice as a line of text, in order.
class AttackRecorder final : public Object,
                             public AttackListener,
                             public ReloadListener,
                             public AttackNotice,
                             public CommandFollowUp {
public:
    // The clock is optional and not owned. It is read at the moment of each shot rather than
    // copied here, so the integer behind it must outlive the recorder; without a clock, shots are
    // stamped with tick 0.
    explicit AttackRecorder(const int32_t* clock = nullptr) : clock_(clock) {}
    void AttackStarted(SimEntity&, AttackComponent&) override { Lines.push_back("started"); }
    void AttackStopped(SimEntity&, AttackComponent&) override { Lines.push_back("stopped"); }
    void BurstCompleted(SimEntity&, const CommandTarget&, WeaponMount&) override { Lines.push_back("reload"); }
    void PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override {
        Lines.push_back("aim");
    }
    // The sideways offset identifies the barrel: one at Y = -128 gives the line "shot -128". Text
    // and record are added together, so Lines shows where a shot falls among the other notices,
    // while Shots keeps its tick and mount.
    void Attacking(SimEntity&, const CommandTarget&, WeaponMount& mount, const BarrelPose& barrel) override {
        Lines.push_back(fmt::format("shot {}", barrel.Offset.Y));
        Shots.push_back({clock_ != nullptr ? *clock_ : 0, barrel.Offset.Y, &mount});
    }
    void FollowUp(SimEntity&) override { Lines.push_back("follow-up"); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<AttackRecorder>("AttackRecorder")
                                          .Interface<AttackListener>()
                                          .Interface<ReloadListener>()
                                          .Interface<AttackNotice>()
                                          .Interface<CommandFollowUp>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // The mount is a borrowed pointer, good for telling mounts apart and for access only while the
    // mount exists.
    struct Shot {
        int32_t Tick;
        int32_t BarrelY;
        WeaponMount* Mount;
    };
    // Both lists only grow; the recorder does not clear them, so a test that wants to look at a
    // later phase alone has to empty them first.
    std::vector<std::string> Lines;
    std::vector<Shot> Shots;

private:
    const int32_t* clock_;
};

// A body that does not turn by itself: the turn speed is zero and CanTurnNow denies turning. The
// facing changes only through SetFacing, which applies the new angle at once without any speed
// limit.
class TestFacing final : public Object, public FacingMover {
public:
    explicit TestFacing(TurnAngle facing) : facing_(facing) {}
    TurnAngle Facing() const override { return facing_; }
    void SetFacing(TurnAngle facing) override { facing_ = facing; }
    TurnAngle TurnSpeed() const override { return TurnAngle(0); }
    bool CanTurnNow() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestFacing>("TestFacing").Interface<FacingMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TurnAngle facing_;
};

// FaceTarget accepts a target without moving anything, and IsOnTarget answers from a separate
// switch. A test can therefore hold a turret that has taken its target but is not aimed yet.
class TestTurret final : public Object, public RotatingMount {
public:
    explicit TestTurret(std::string name) : name_(std::move(name)) {}
    const std::string& MountName() const override { return name_; }
    bool FaceTarget(SimEntity&, const CommandTarget&) override { return true; }
    bool IsOnTarget() const override { return OnTarget; }
    // Only yaw is modelled; the orientation has no pitch or roll of its own.
    IntRotation WorldOrientation() const override { return IntRotation::FromYaw(Yaw); }
    Int3Offset RotatedOffset() const override { return Offset; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestTurret>("TestTurret").Interface<RotatingMount>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // With these defaults the turret is on target, unturned and not displaced. They are public so
    // that a test can change them between ticks.
    bool OnTarget = true;
    TurnAngle Yaw{};
    Int3Offset Offset{};

private:
    std::string name_;
};

// All four weapon percentages of one component.
class TestModifiers final : public Object,
                            public RangeModifierSource,
                            public ReloadModifierSource,
                            public DamageModifierSource,
                            public InaccuracyModifierSource {
public:
    int32_t RangePercent() const override { return Range; }
    int32_t ReloadPercent() const override { return Reload; }
    int32_t DamagePercent() const override { return Damage; }
    int32_t InaccuracyPercent() const override { return Inaccuracy; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestModifiers>("TestModifiers")
                                          .Interface<RangeModifierSource>()
                                          .Interface<ReloadModifierSource>()
                                          .Interface<DamageModifierSource>()
                                          .Interface<InaccuracyModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // 100 percent is the neutral value, so a fresh object changes nothing and a test sets just the
    // percentage it is about. The getters read these fields on each call, so a change takes effect
    // at the next query.
    int32_t Range = 100, Reload = 100, Damage = 100, Inaccuracy = 100;
};

// The offset is read on each call, so a test may shift the barrel between two shots.
class TestBarrelOffset final : public Object, public BarrelOffsetProvider {
public:
    Int3Offset BarrelOffset() const override { return Offset; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestBarrelOffset>("TestBarrelOffset").Interface<BarrelOffsetProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Int3Offset Offset{};
};

// Covers the override that is active yet has no owner to show: IsActive is true while
// ApparentOwner is null, so a caller cannot take an active override as proof of a usable owner.
class TestDisguise final : public Object, public OwnerOverride {
public:
    bool IsActive() const override { return true; }
    ParticipantObject* ApparentOwner() const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestDisguise>("TestDisguise").Interface<OwnerOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// An errand that a stop command leaves running; it never ends by itself.
class ErrandAction final : public EntityAction, public StopExemptAction {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ErrandAction>("ErrandAction").Base<EntityAction>().Interface<StopExemptAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The action finishes on a tick after a cancel and at no other time, so one that has ended
    // proves that a cancel reached it.
    bool Tick(SimEntity&) override { return IsCanceling(); }
};

// An action that runs until it is cancelled (the rules' WaitAction counts down).
class EndlessWaitAction final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return IsCanceling(); }
};

// A weapon that hits at once and deals the damage to its entity target.
inline std::shared_ptr<WeaponDefinition> HittingWeapon(int32_t rangeCells, int32_t damage = 100) {
    // The range is given in cells and stored in world units: 3 cells become 3 * 1024 = 3072. With
    // the default damage of 100, a unit with the default 1000 hit points of AddArmedKind takes ten
    // hits at full damage.
    auto weapon = std::make_shared<WeaponDefinition>();
    weapon->Range = WorldLength(rangeCells * 1024);
    weapon->AimsAtCenter = true;
    // Replaces whatever delays a new definition starts with.
    weapon->BurstDelays = {};
    weapon->projectile = std::make_shared<InstantImpactProjectileConfig>();
    auto hit = std::make_shared<TargetDamageImpact>();
    hit->Damage = damage;
    weapon->warheads.push_back(hit);
    return weapon;
}

// A mount configuration of the weapon, resolved; the conditions are flag
// names ("" for none).
inline std::shared_ptr<WeaponMountConfig> MountOf(std::shared_ptr<WeaponDefinition> weapon,
                                                  const std::string& enabledBy = "", const std::string& pausedBy = "") {
    // WeaponName has to equal the key put into the table, since the weapon is resolved by that
    // name. Each call uses a table of its own, so several mounts can all use the name "weapon" for
    // different weapons without clashing.
    auto config = std::make_shared<WeaponMountConfig>();
    config->WeaponName = "weapon";
    RuleSet::WeaponTable table;
    table.Add("weapon", std::move(weapon));
    config->ResolveWeapon(table, nullptr);
    // An empty flag name leaves the expression unset instead of creating one from an empty text.
    if (!enabledBy.empty()) config->Condition = std::make_shared<FlagExpression>(enabledBy);
    if (!pausedBy.empty()) config->SecondFlagExpression = std::make_shared<FlagExpression>(pausedBy);
    // Comes after both assignments so that the expressions are already in place when the defaults
    // are evaluated.
    config->EvaluateDefaultConditions();
    return config;
}

// Wraps a factory without parameters as a configuration, so a test component needs no
// configuration class of its own.
inline std::shared_ptr<ComponentConfig> Made(MadeBy::Factory make) { return std::make_shared<MadeBy>(std::move(make)); }

// A described unit at the position: its spot and ground kind, then the
// configurations given (mounts, the attack component, extras), with a
// health and a round body of radius 128 when it has hit points.
inline void AddArmedKind(RulesWorld& w, const std::string& name, Int3Position at,
                         std::vector<std::shared_ptr<ComponentConfig>> more, int32_t hitPoints = 1000) {
    std::vector<std::shared_ptr<ComponentConfig>> configs;
    // The position is captured by value because the factory runs after this function has returned.
    // Units of one kind all start at this same spot.
    configs.push_back(Made([at] { return std::make_unique<Spot>(at); }));
    configs.push_back(Made([] { return std::make_unique<Kinds>(TargetTypeSet{"Ground"}); }));
    // Zero or negative hit points leave out the health alone; the round body below is added in
    // either case.
    if (hitPoints > 0) configs.push_back(std::make_shared<PointsConfig>(hitPoints));
    configs.push_back(Made([] { return std::make_unique<RoundBody>(128); }));
    // The list was taken by value, so moving out of it does not touch the caller's vector. The
    // extras follow the basic parts in the order given, and a further Kinds among them adds to
    // "Ground" without removing it.
    for (auto& config : more) configs.push_back(std::move(config));
    w.AddDescriptor(name, std::move(configs));
}

} // namespace Veltor::Common::Testing
