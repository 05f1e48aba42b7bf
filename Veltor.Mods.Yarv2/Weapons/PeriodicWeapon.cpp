/*
 * Sets off a weapon at a point fixed to its entity, in bursts parted by a reload. RuleSetLoaded
 * must resolve the weapon before a component is built, since the constructor takes both the
 * definition and the first burst count from it. From then on Tick drives everything: it runs the
 * delayed actions, counts fireDelay_ down, pays for the shot and calls Fire, which sets the next
 * delay and the shots left. Sounds use the local generator, so they leave the shared match state
 * alone.
 */
#include "Veltor.Mods.Yarv2/Weapons/PeriodicWeapon.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

namespace {

// Which sound of a list plays is no part of the match: the local generator
// picks it, and only where a sound player is installed.
void PlayPeriodicSound(const std::vector<std::string>& sounds, SimulationWorld& world, Int3Position at) {
    if (sounds.empty()) return;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    std::optional<std::string> sound = RandomElement(sounds, world.LocalRandom());
    if (sound) player->PlayAtWithVolume(false, *sound, at, 1.0f);
}

} // namespace

// Throws instead of returning null, so building a component before the rules are loaded fails at
// once with the weapon's name.
const WeaponDefinition& PeriodicWeaponConfig::ResolvedWeapon() const {
    if (weapon_ == nullptr)
        throw InvalidOperationError(fmt::format("PeriodicWeapon: the weapon '{}' is not resolved yet.", Weapon));
    return *weapon_;
}

void PeriodicWeaponConfig::CheckBurst(const WeaponDefinition& weapon) {
    if (weapon.Burst < 1)
        throw ContentError(
            fmt::format("PeriodicWeapon: the weapon's Burst is {}; it must be 1 or more.", weapon.Burst));
    // A single delay serves every gap. Otherwise a burst of 4 has 3 gaps and needs at least 3
    // delays, so 2 are refused; a burst of 1 has no gap and may list none. A longer list passes
    // too, and its extra values are not read.
    const auto delays = static_cast<int64_t>(weapon.BurstDelays.size());
    if (delays != 1 && delays < static_cast<int64_t>(weapon.Burst) - 1)
        throw ContentError(fmt::format("PeriodicWeapon: the weapon lists {} burst delays for a burst of {}; it needs "
                                       "one, or one for every shot but the last.",
                                       delays, weapon.Burst));
}

void PeriodicWeaponConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    const WeaponDefinition& weapon = Common::ResolveWeaponName(rules.Weapons(), Weapon);
    CheckBurst(weapon);
    // Stored only after the checks, so a weapon with a bad burst never becomes the resolved one.
    weapon_ = &weapon;
}

std::unique_ptr<Object> PeriodicWeaponConfig::Create(EntityInitContext&) const {
    return std::make_unique<PeriodicWeapon>(this);
}

const TypeInfo& PeriodicWeaponConfig::StaticType() {
    using C = PeriodicWeaponConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PeriodicWeaponConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Weapon", &C::Weapon, FieldOptions::RequiredField())
                                      .Field("AmmoPool", &C::AmmoPool)
                                      .Field("ResetOnEnable", &C::ResetOnEnable)
                                      .Field("LocalOffset", &C::LocalOffset)
                                      .Creatable();
    return info;
}

PeriodicWeapon::PeriodicWeapon(const PeriodicWeaponConfig* config)
    : ConditionalComponent(config), settings_(config), weapon_(&config->ResolvedWeapon()), burst_(weapon_->Burst) {}

void PeriodicWeapon::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    body_ = entity.GetOrDefault<Common::ModelFrameView>();
    // The first pool with the configured name wins. Without a match pool_ stays null and shots
    // cost nothing.
    for (Common::AmmoPool& pool : entity.All<Common::AmmoPool>()) {
        if (pool.Config().PoolName != settings_->AmmoPool) continue;
        pool_ = &pool;
        break;
    }
}

void PeriodicWeapon::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    if (!settings_->ResetOnEnable) return;
    // Zero makes the next enabled tick fire, as the delay is lowered before it is tested. Without
    // ResetOnEnable the weapon resumes with the delay and the shots it had when it was disabled.
    fireDelay_ = 0;
    burst_ = weapon_->Burst;
}

void PeriodicWeapon::ScheduleDelayed(int32_t ticks, DelayedAction action) {
    // Queued entries therefore start at 1 or more, which lets Tick treat anything below 1 as done.
    if (ticks < 1) {
        action();
        return;
    }
    delayed_.emplace_back(ticks, std::move(action));
}

void PeriodicWeapon::Tick(SimEntity& entity) {
    // Actions queued while the queue runs wait for the next tick.
    const std::size_t count = delayed_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t left = delayed_[i].first - 1;
        delayed_[i].first = left;
        if (left <= 0) {
            // The action is copied out before it runs, because it may call ScheduleDelayed, and
            // growing the vector would move the entry being executed. Access by index is needed
            // for the same reason.
            DelayedAction action = delayed_[i].second;
            action();
        }
    }
    // Removal waits until the loop is over so the indices stay valid. Entries added by the actions
    // hold at least 1 and are kept.
    std::erase_if(delayed_, [](const auto& entry) { return entry.first < 1; });

    // Placed after the queue, so a pending sound still plays while the firing cycle stands still.
    if (IsDisabled()) return;
    // A delay of n puts the next shot n + 1 ticks later: from 3 it goes 2, 1, 0, -1 and fires on
    // the fourth tick.
    --fireDelay_;
    if (fireDelay_ >= 0) return;
    // Without ammunition the delay stays below zero, so the pool is asked again on each tick and
    // firing resumes as soon as a round can be taken.
    if (pool_ != nullptr && !pool_->TakeAmmo(entity, 1)) return;
    Fire(entity);
}

Int3Offset PeriodicWeapon::WorldOffset(const SimEntity& entity) const {
    // With no body to supply a rotation, the offset is used as it stands, whichever way the entity
    // faces.
    if (body_ == nullptr) return settings_->LocalOffset;
    return body_->LocalToWorld(settings_->LocalOffset.Rotate(body_->QuantizeRotation(entity.Orientation())));
}

void PeriodicWeapon::Fire(SimEntity& entity) {
    const WeaponDefinition& weapon = *weapon_;
    const Int3Position centre = entity.CenterPosition();
    const Int3Position at = centre + WorldOffset(entity);
    ImpactArgs args;
    args.weapon = &weapon;
    std::vector<int32_t> percents;
    for (const Common::DamageModifierSource& source : entity.All<Common::DamageModifierSource>())
        percents.push_back(source.DamagePercent());
    if (!percents.empty()) args.damageModifiers = std::make_shared<const std::vector<int32_t>>(std::move(percents));
    args.firer = entity.shared_from_this();
    args.sourcePosition = centre;
    args.impactPosition = at;
    // The weapon is aimed at a point, not at an entity, and that point is the offset position; the
    // sounds below play at the entity's centre.
    const CommandTarget target = CommandTarget::Position(at);
    args.target = target;
    weapon.Impact(target, args);
    Common::MatchActivity::Note(entity, Common::MatchActivity::Beam);

    SimulationWorld& world = entity.World();
    PlayPeriodicSound(weapon.Report, world, centre);
    // Must be tested before burst_ is lowered: only the first shot of a burst still sees the full
    // count.
    if (burst_ == weapon.Burst) PlayPeriodicSound(weapon.StartBurstReport, world, centre);
    --burst_;
    if (burst_ > 0) {
        const std::vector<int32_t>& delays = weapon.BurstDelays;
        // Index of the gap just begun. In a burst of 3, the first shot leaves 2 and gives 3 - 3 =
        // 0, the second leaves 1 and gives 3 - 2 = 1, and the third goes on to the reload. A count
        // set from outside above the weapon's burst can give a negative index, which throws unless
        // there is a single delay.
        const int32_t index = weapon.Burst - (burst_ + 1);
        if (delays.size() == 1)
            fireDelay_ = delays[0];
        else if (index >= 0 && static_cast<std::size_t>(index) < delays.size())
            fireDelay_ = delays[static_cast<std::size_t>(index)];
        else
            throw IndexOutOfRangeError(
                fmt::format("PeriodicWeapon: no burst delay for shot {} of {}.", index + 1, weapon.Burst));
        return;
    }
    std::vector<int32_t> reload;
    for (const Common::ReloadModifierSource& source : entity.All<Common::ReloadModifierSource>())
        reload.push_back(source.ReloadPercent());
    fireDelay_ = Common::ApplyPercentModifiers(weapon.ReloadDelay, reload);
    burst_ = weapon.Burst;
    if (!weapon.AfterFireSound.empty()) {
        // The queue is the entity's own: a strong hold on the entity would
        // keep it alive from inside.
        std::weak_ptr<SimEntity> self = entity.shared_from_this();
        // Fire runs after the queue has been worked through in Tick, so a delay of 1 plays the
        // sound on the next tick. The position is read then, so the sound follows an entity that
        // has moved.
        ScheduleDelayed(weapon.AfterFireSoundDelay, [self, &weapon] {
            if (std::shared_ptr<SimEntity> alive = self.lock(); alive != nullptr && !alive->Disposed())
                PlayPeriodicSound(weapon.AfterFireSound, alive->World(), alive->CenterPosition());
        });
    }
}

const TypeInfo& PeriodicWeapon::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PeriodicWeapon>("PeriodicWeapon")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("FireDelay", &PeriodicWeapon::FireDelay)
                                      .Synced()
                                      .Property("BurstLeft", &PeriodicWeapon::BurstLeft)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
