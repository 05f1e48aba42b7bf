/*
 * Decides when a weapon may fire, launches its shots and counts down to the next one. TryFire asks
 * CanFire, then runs LaunchFromBarrel and AdvanceBurst for a shot, in that order, since the launch
 * reads the burst count that AdvanceBurst lowers. Launches and after-fire sounds go through
 * Schedule, which runs them at once or leaves them in delayedShots_ for Tick. Tick also works off
 * the fire delay and the recoil. OnCreated has to run before the first shot, because it finds the
 * turret, the modifier sources and the listeners that the other methods use.
 */
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Combat/Weapons/BarrelOffsetProvider.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// The first component of the type in the entity's own order, or null when there is none; further
// ones are ignored.
template <class T>
T* FirstOf(SimEntity& entity) {
    for (T& component : entity.All<T>()) return &component;
    return nullptr;
}

template <class T>
std::vector<T*> AllOf(SimEntity& entity) {
    std::vector<T*> found;
    for (T& component : entity.All<T>()) found.push_back(&component);
    return found;
}

// A modulo that stays in 0..n-1 for any value (counters set from outside may
// be negative).
int32_t IndexIn(int32_t value, int32_t n) {
    // The remainder takes the sign of the value: -1 % 3 is -1, which becomes 2, while 4 % 3 is 1.
    // n must be above 0, which the constructor ensures for barrelCount_.
    const int32_t r = value % n;
    return r < 0 ? r + n : r;
}

// (x, y, z) forward, right, up as the world's (y, -x, z) turned by the muzzle.
Int3Offset TurnedTargetOffset(Int3Offset v, const IntRotation& muzzle) {
    // (100, 20, 5) becomes (20, -100, 5) before the turn.
    return Int3Offset(v.Y, -v.X, v.Z).Rotate(muzzle);
}

} // namespace

WeaponMount::WeaponMount(SimEntity& entity, const WeaponMountConfig& config)
    : TwoConditionComponent(&config), config_(&config), entity_(&entity), reloadingToken_(NoFlagToken) {
    // Refusing a null definition here lets the other methods use definition_ without a check.
    if (config.Definition == nullptr)
        throw InvalidOperationError(
            fmt::format("The weapon '{}' of a weapon mount was never resolved against the rules.", config.WeaponName));
    // A bare pointer: the config's shared pointer keeps the weapon alive, so the config must
    // outlive the mount.
    definition_ = config.Definition.get();
    burstLeft_ = definition_->Burst;
    barrels_.reserve(config.BarrelOffsets.size());
    // The offsets set the number of barrels. Two offsets with one yaw give a second barrel with
    // the default angle, and surplus yaws are ignored.
    for (std::size_t i = 0; i < config.BarrelOffsets.size(); ++i)
        barrels_.push_back(
            {config.BarrelOffsets[i], i < config.BarrelYaws.size() ? config.BarrelYaws[i] : TurnAngle()});
    // Without offsets there is one default barrel, so barrelCount_ is at least 1 and IndexIn never
    // divides by 0.
    if (barrels_.empty()) barrels_.push_back({});
    barrelCount_ = static_cast<int32_t>(barrels_.size());
}

WeaponMount::~WeaponMount() = default;

void WeaponMount::OnCreated(SimEntity& entity) {
    // The first turret of the configured name wins. Without a match turret_ stays null: the mount
    // then points with the entity itself and CanFire skips the turret check.
    turret_ = nullptr;
    for (RotatingMount& mount : entity.All<RotatingMount>()) {
        if (mount.MountName() == config_->TurretName) {
            turret_ = &mount;
            break;
        }
    }
    offsetProvider_ = FirstOf<BarrelOffsetProvider>(entity);
    modelFrame_ = FirstOf<ModelFrameView>(entity);
    reloadListeners_ = AllOf<ReloadListener>(entity);
    // Notices added from another entity before this point would be lost, so AddAttackNotifiers
    // belongs after it.
    attackNotifiers_.clear();
    for (AttackNotice* notice : AllOf<AttackNotice>(entity)) attackNotifiers_.emplace_back(&entity, notice);
    // The sources are gathered once, but their percentages are asked for anew at each use.
    rangeModifiers_ = AllOf<RangeModifierSource>(entity);
    reloadModifiers_ = AllOf<ReloadModifierSource>(entity);
    damageModifiers_ = AllOf<DamageModifierSource>(entity);
    inaccuracyModifiers_ = AllOf<InaccuracyModifierSource>(entity);
    TwoConditionComponent::OnCreated(entity);
}

void WeaponMount::AddAttackNotifiers(SimEntity& source, std::span<AttackNotice* const> listeners) {
    for (AttackNotice* listener : listeners) attackNotifiers_.emplace_back(&source, listener);
}

// Matches on the listener alone, whatever source it was added with, and drops every entry that
// holds it.
void WeaponMount::RemoveAttackNotifiers(std::span<AttackNotice* const> listeners) {
    std::erase_if(attackNotifiers_, [&](const std::pair<SimEntity*, AttackNotice*>& pair) {
        return std::find(listeners.begin(), listeners.end(), pair.second) != listeners.end();
    });
}

std::vector<int32_t> WeaponMount::RangePercentages() const {
    std::vector<int32_t> values;
    for (const RangeModifierSource* m : rangeModifiers_) values.push_back(m->RangePercent());
    return values;
}

std::vector<int32_t> WeaponMount::ReloadPercentages() const {
    std::vector<int32_t> values;
    for (const ReloadModifierSource* m : reloadModifiers_) values.push_back(m->ReloadPercent());
    return values;
}

std::vector<int32_t> WeaponMount::DamagePercentages() const {
    std::vector<int32_t> values;
    for (const DamageModifierSource* m : damageModifiers_) values.push_back(m->DamagePercent());
    return values;
}

std::vector<int32_t> WeaponMount::InaccuracyPercentages() const {
    std::vector<int32_t> values;
    for (const InaccuracyModifierSource* m : inaccuracyModifiers_) values.push_back(m->InaccuracyPercent());
    return values;
}

WorldLength WeaponMount::MaximumRange() const {
    // Follows the modifiers as they are now, unlike the config's ModifiedRange, which is worked
    // out once from their defaults.
    return WorldLength(ApplyPercentModifiers(definition_->Range.Length, RangePercentages()));
}

bool WeaponMount::IsCoolingDown() const { return fireDelayLeft_ > 0 || IsDisabled(); }

void WeaponMount::Tick(SimEntity& entity) {
    // Looked at before the counters move: a delay of 1 still counts as cooling down here and drops
    // to 0 below, so the flag goes back on the next tick. Gaps inside a burst hold the flag too,
    // and a disabled mount gives it back.
    if (!config_->ReloadingFlagName.empty()) {
        // The flag follows the reload while the mount is enabled.
        if (!IsDisabled() && IsCoolingDown()) {
            if (reloadingToken_ == NoFlagToken) ObtainFlag(entity, config_->ReloadingFlagName, reloadingToken_);
        } else if (reloadingToken_ != NoFlagToken) {
            GiveBackFlag(entity, reloadingToken_);
        }
    }
    if (IsDisabled()) return;
    // Stops at the reload delay, the value TryFire compares it with, so it cannot grow without
    // limit.
    if (idleTicks_ < definition_->ReloadDelay) ++idleTicks_;
    if (fireDelayLeft_ > 0) --fireDelayLeft_;
    // With a recovery of 9 a kick of 20 goes to 11, 2 and 0; the floor keeps it from pushing the
    // barrel forward.
    currentKick_ = WorldLength(std::max(0, currentKick_.Length - config_->KickRecovery.Length));

    // Only the entries there at the start are walked: an action may schedule
    // another, which waits for the next tick.
    const std::size_t count = delayedShots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A delay of 3 runs on the third walk. Finished entries stay in place until the erase
        // below, so the indices hold meanwhile; entries added during the walk start at 1 or more
        // and survive it.
        if (--delayedShots_[i].TicksLeft > 0) continue;
        // Taken out of its entry, which goes below: the action may schedule
        // another shot and so move the list.
        const int32_t burstCounter = delayedShots_[i].BurstCounter;
        const std::function<void(int32_t)> action = std::move(delayedShots_[i].Action);
        action(burstCounter);
    }
    std::erase_if(delayedShots_, [](const DelayedShot& shot) { return shot.TicksLeft < 1; });
}

bool WeaponMount::CanFire(SimEntity& entity, const CommandTarget& target) const {
    if (IsCoolingDown() || IsPaused()) return false;
    if (turret_ != nullptr && !turret_->IsOnTarget()) return false;
    const Int3Position centre = entity.CenterPosition();
    if (!target.IsInRange(centre, MaximumRange())) return false;
    // A minimum of 0 means none. Otherwise a target inside it is refused, which leaves a ring
    // between the two ranges.
    if (definition_->MinRange.Length != 0 && target.IsInRange(centre, definition_->MinRange)) return false;
    return definition_->IsValidTarget(target, entity.World(), &entity);
}

bool WeaponMount::TryFire(SimEntity& entity, FacingMover* facing, const CommandTarget& target) {
    if (!CanFire(entity, target)) return false;
    // A full reload's idle time refills a burst that was left part spent.
    if (idleTicks_ >= definition_->ReloadDelay) burstLeft_ = definition_->Burst;
    idleTicks_ = 0;
    while (true) {
        // Single-shot weapons take the barrels in turn through nextBarrel_. Bursts pick by the
        // shots left, so each burst uses the same sequence: a burst of 4 on 2 barrels has 4, 3, 2,
        // 1 left and takes barrels 0, 1, 0, 1.
        nextBarrel_ = IndexIn(nextBarrel_, barrelCount_);
        // The mount's own barrel, not a copy: listeners tell barrels apart by identity.
        const BarrelPose& barrel =
            definition_->Burst == 1 ? barrels_[nextBarrel_] : barrels_[IndexIn(burstLeft_, barrelCount_)];
        ++nextBarrel_;
        // The launch must see the count before it is lowered: the first shot's target offset and
        // its start-of-burst sound depend on burstLeft_ still being the full burst.
        LaunchFromBarrel(entity, facing, target, barrel);
        AdvanceBurst(entity, target);
        // CanFire is asked again because the shot's listeners may have changed the mount or the
        // target.
        if (fireDelayLeft_ != 0 || !CanFire(entity, target)) break;
    }
    return true;
}

void WeaponMount::AdvanceBurst(SimEntity& entity, const CommandTarget& target) {
    const int32_t before = burstLeft_;
    --burstLeft_;
    const std::vector<int32_t>& delays = definition_->BurstDelays;
    if (burstLeft_ > 0) {
        if (delays.size() == 1) {
            fireDelayLeft_ = delays[0];
        } else if (!delays.empty()) {
            // One delay per gap: the gap after shot (burst - before) of the burst.
            const int32_t last = static_cast<int32_t>(delays.size()) - 1;
            // With a burst of 4 and delays 5, 6, 7, the counts 4, 3, 2 before the shot give
            // indices 0, 1, 2. The clamp matters when SetBurstLeft has put the count above the
            // burst, which would make the index negative.
            fireDelayLeft_ = delays[std::clamp(definition_->Burst - before, 0, last)];
        } else {
            fireDelayLeft_ = 0;
        }
        return;
    }
    // At least 1, even if the modifiers bring the delay to 0: a delay of 0 would let the loop in
    // TryFire run straight into the next burst.
    fireDelayLeft_ = std::max(1, ApplyPercentModifiers(definition_->ReloadDelay, ReloadPercentages()));
    // Refilled before the listeners run, so BurstCompleted sees a full burst with the reload
    // already set.
    burstLeft_ = definition_->Burst;
    if (!definition_->AfterFireSound.empty()) {
        SimEntity* self = &entity;
        Schedule(definition_->AfterFireSoundDelay, burstLeft_,
                 [this, self](int32_t) { PlayAtEntity(*self, definition_->AfterFireSound); });
    }
    // Copied: a listener may change the entity's components.
    const std::vector<ReloadListener*> listeners = reloadListeners_;
    for (ReloadListener* listener : listeners) listener->BurstCompleted(entity, target, *this);
}

// Works in two steps. The aim, the modifiers and the launch pose are fixed now; the projectile,
// sounds, recoil and Attacking notices follow in the scheduled action, after LaunchDelay.
// PreparingAttack goes out before the muzzle is read, so a turn made by a listener still counts.
void WeaponMount::LaunchFromBarrel(SimEntity& entity, FacingMover*, const CommandTarget& target,
                                   const BarrelPose& barrel) {
    // A copy, so that a listener may add or remove notifiers without breaking the walk.
    const auto notifiers = attackNotifiers_;
    for (const auto& [source, listener] : notifiers) listener->PreparingAttack(*source, target, *this, barrel);

    // Only the yaw is kept, so the target offsets below turn level even when the barrel is tilted.
    const TurnAngle muzzleYaw = BarrelWorldRotation(entity, barrel).Yaw();
    const IntRotation muzzle = IntRotation::FromYaw(muzzleYaw);
    const Int3Position muzzlePosition = entity.CenterPosition() + BarrelWorldOffset(entity, barrel);
    Int3Position aim;
    if (definition_->AimsAtCenter) {
        aim = target.CenterPosition();
    } else {
        const CommandTarget::PositionList positions = target.Positions();
        aim = positions == nullptr ? target.CenterPosition() : ClosestPositionTo(*positions, muzzlePosition);
    }
    const Int3Offset fixed = definition_->FirstBurstTargetOffset;
    if (fixed != Int3Offset()) aim = aim + TurnedTargetOffset(fixed, muzzle);
    // Grows with the shots already fired: in a burst of 3 the counts 3, 2, 1 give factors 0, 1, 2.
    // The fixed offset above applies to every shot alike.
    const Int3Offset perShot = definition_->FollowingBurstTargetOffset;
    if (perShot != Int3Offset()) aim = aim + TurnedTargetOffset(perShot * (definition_->Burst - burstLeft_), muzzle);

    ProjectileArgs args;
    args.Weapon = definition_;
    args.DamageModifiers = std::make_shared<const std::vector<int32_t>>(DamagePercentages());
    args.InaccuracyModifiers = InaccuracyPercentages();
    args.RangeModifiers = RangePercentages();
    // The muzzle as it moves on: the mount lives as long as its entity.
    std::weak_ptr<SimEntity> weakEntity = entity.weak_from_this();
    // Once the entity is gone, this and CurrentSource answer with the yaw and position of the
    // launch. The barrel is captured by value.
    args.CurrentFacing = [this, weakEntity, barrel, muzzleYaw] {
        std::shared_ptr<SimEntity> e = weakEntity.lock();
        return e == nullptr ? muzzleYaw : BarrelWorldRotation(*e, barrel).Yaw();
    };
    args.CurrentSource = [this, weakEntity, barrel, muzzlePosition] {
        std::shared_ptr<SimEntity> e = weakEntity.lock();
        return e == nullptr ? muzzlePosition : e->CenterPosition() + BarrelWorldOffset(*e, barrel);
    };
    args.Target = target;
    args.Facing = muzzleYaw;
    args.Source = muzzlePosition;
    args.PassiveTarget = aim;

    SimEntity* self = &entity;
    // A shot runs once: its arguments move into it, and it lends them to the
    // projectile it makes.
    Schedule(config_->LaunchDelay, burstLeft_,
             [this, self, args = std::move(args), barrel](int32_t burstCounter) mutable {
                 // A weapon without a projectile makes no sound or recoil here, but its Attacking
                 // notices still go out.
                 if (definition_->projectile != nullptr) {
                     // The firer is filled in only while the projectile is made, so
                     // that a pending shot does not keep its own entity alive.
                     args.Firer = self->shared_from_this();
                     std::unique_ptr<WorldEffect> projectile = definition_->projectile->Create(args);
                     args.Firer = nullptr;
                     if (projectile != nullptr) {
                         // Frame-end tasks are copyable functions: the effect waits in
                         // a shared holder.
                         auto held = std::make_shared<std::unique_ptr<WorldEffect>>(std::move(projectile));
                         self->World().AddFrameEndTask([held](SimulationWorld& w) { w.AddEffect(std::move(*held)); });
                     }
                     PlayAtEntity(*self, definition_->Report);
                     // The counter comes from when the shot was scheduled. With a launch delay,
                     // burstLeft_ has already moved on by now and could not tell the first shot.
                     if (burstCounter == definition_->Burst) PlayAtEntity(*self, definition_->StartBurstReport);
                     // Set, not added, so quick shots do not pile up recoil.
                     currentKick_ = config_->KickDistance;
                 }
                 // Read at launch time, so notifiers added or removed during the launch delay
                 // count.
                 const auto notifiers = attackNotifiers_;
                 for (const auto& [source, listener] : notifiers)
                     listener->Attacking(*source, args.Target, *this, barrel);
             });
}

void WeaponMount::Schedule(int32_t delay, int32_t burstCounter, std::function<void(int32_t)> action) {
    // Runs inside the caller: with a LaunchDelay of 0 the projectile is made before AdvanceBurst
    // lowers the count.
    if (delay < 1) {
        action(burstCounter);
        return;
    }
    delayedShots_.push_back({delay, burstCounter, std::move(action)});
}

void WeaponMount::PlayAtEntity(SimEntity& entity, const std::vector<std::string>& sounds) const {
    if (sounds.empty()) return;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    // Which sound plays is no part of the match: the local generator picks it.
    player->PlayAt(false, RandomElement(sounds, entity.World().LocalRandom()), entity.CenterPosition());
}

Int3Offset WeaponMount::BarrelWorldOffsetFor(SimEntity& entity, const BarrelPose& barrel) const {
    // Recoil pulls the barrel back along its forward axis: a barrel at (512, 64, 0) with a kick of
    // 100 sits at (412, 64, 0).
    Int3Offset local = barrel.Offset + Int3Offset(-currentKick_.Length, 0, 0);
    if (offsetProvider_ != nullptr) local = local + offsetProvider_->BarrelOffset();
    const IntRotation orientation = entity.Orientation();
    const IntRotation body = modelFrame_ != nullptr ? modelFrame_->QuantizeRotation(orientation) : orientation;
    // The barrel turns with the turret, while the turret's own place turns with the body, whose
    // rotation is quantized when there is a model frame.
    Int3Offset offset = turret_ != nullptr
                            ? local.Rotate(turret_->WorldOrientation()) + turret_->RotatedOffset().Rotate(body)
                            : local.Rotate(body);
    return modelFrame_ != nullptr ? modelFrame_->LocalToWorld(offset) : offset;
}

IntRotation WeaponMount::BarrelWorldRotationFor(SimEntity& entity, const BarrelPose& barrel) const {
    const IntRotation base = turret_ != nullptr ? turret_->WorldOrientation() : entity.Orientation();
    return IntRotation::FromYaw(barrel.Yaw).Rotate(base);
}

const TypeInfo& WeaponMount::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WeaponMount>("WeaponMount").Base<TwoConditionComponent>().Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
