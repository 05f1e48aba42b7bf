/*
 * Runs a timed storm of weapon impacts around a chosen point. CarryOut stores the centre and
 * queues Start for the end of the frame; Start sets the running time, and Tick then strikes the
 * centre and scattered points on two separate countdowns until the time is up. Scatter offsets
 * come from the shared generator and the report sound from the local one, and that split has to be
 * kept for the match to stay in step.
 */
#include "Veltor.Mods.Yarv2/Weapons/WeaponStormPower.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Yarv2/Effects/PaletteFlash.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace Veltor::Yarv2 {

const WeaponDefinition& WeaponStormPowerConfig::ResolvedWeapon() const {
    if (weapon_ == nullptr)
        throw InvalidOperationError(fmt::format("WeaponStormPower: the weapon '{}' is not resolved yet.", Weapon));
    return *weapon_;
}

// Equal ends pass, so a range of 0 to 0 is allowed, while 512 to -512 is refused. The check keeps
// reversed bounds from reaching the generator in ScatterOffset.
void WeaponStormPowerConfig::CheckScatter() const {
    for (const auto& [name, range] : {std::pair{"ScatterX", ScatterX}, std::pair{"ScatterY", ScatterY}})
        if (range.Y < range.X)
            throw ContentError(fmt::format("WeaponStormPower: {} runs from {} down to {}; its end must not lie "
                                           "below its start.",
                                           name, range.X, range.Y));
}

void WeaponStormPowerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Keeps a pointer to the definition held by the rules, so the rules must outlive this config.
    weapon_ = &Common::ResolveWeaponName(rules.Weapons(), Weapon);
    CheckScatter();
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> WeaponStormPowerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WeaponStormPower>(context.Entity(), *this);
}

const TypeInfo& WeaponStormPowerConfig::StaticType() {
    using C = WeaponStormPowerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("WeaponStormPowerConfig")
                                      .Base<Common::ChargedAbilityConfig>()
                                      .Field("Weapon", &C::Weapon)
                                      .Field("FlashName", &C::FlashName)
                                      .Field("Duration", &C::Duration)
                                      .Field("StrikeInterval", &C::StrikeInterval)
                                      .Field("ScatterInterval", &C::ScatterInterval)
                                      .Field("ScatterCount", &C::ScatterCount)
                                      .Field("ScatterX", &C::ScatterX)
                                      .Field("ScatterY", &C::ScatterY)
                                      .Creatable();
    return info;
}

// Both countdowns start at their full interval, so the first strike comes only after that many
// ticks have passed.
WeaponStormPower::WeaponStormPower(SimEntity& entity, const WeaponStormPowerConfig& config)
    : ChargedAbility(entity, config), config_(&config), strikeCountdown_(config.StrikeInterval),
      scatterCountdown_(config.ScatterInterval) {}

void WeaponStormPower::CarryOut(SimEntity& entity, const CommandRecord& command, Common::ChargeTimerManager& manager) {
    ChargedAbility::CarryOut(entity, command, manager);
    // The base has already handled the command by now; a target without a centre merely starts no
    // storm.
    const std::optional<Int3Position> centre = TargetCentre(command.Target());
    if (!centre) return;
    centre_ = *centre;
    // The power goes with its entity: a storm whose entity left the world
    // before the frame ended does not start.
    std::weak_ptr<SimEntity> self = entity.shared_from_this();
    // The task uses this component through a plain pointer, which is good only while the entity
    // lives. The weak reference must therefore be locked and checked before Start is called, and
    // it does not itself keep the entity alive.
    entity.World().AddFrameEndTask([self, this](SimulationWorld& world) {
        std::shared_ptr<SimEntity> alive = self.lock();
        if (alive == nullptr || alive->Disposed()) return;
        Start(world);
    });
}

void WeaponStormPower::Start(SimulationWorld& world) {
    AnnounceUse();
    active_ = true;
    // A storm started while another is running gets the full duration again; the times are not
    // added together.
    remaining_ = config_->Duration;
    // An empty name means no flash. Otherwise every flash on the world entity with that name is
    // enabled, so several may share one name.
    if (config_->FlashName.empty() || world.WorldEntity() == nullptr) return;
    for (PaletteFlash& flash : world.WorldEntity()->All<PaletteFlash>())
        if (flash.Config().Name == config_->FlashName) flash.Enable(PaletteFlash::ConfiguredDuration);
}

Int3Offset WeaponStormPower::ScatterOffset(SimulationWorld& world) const {
    // Each call takes two numbers from the shared generator, x before y. Changing the order or the
    // number of draws shifts every later shared result, and peers that draw differently fall out
    // of step.
    MtRandom& random = world.SharedRandom();
    const int32_t x = random.Next(config_->ScatterX.X, config_->ScatterX.Y);
    const int32_t y = random.Next(config_->ScatterY.X, config_->ScatterY.Y);
    return Int3Offset(x, y, 0);
}

// Each strike is a separate impact at a point, credited to the power's entity. The args carry no
// damage modifiers and no source position.
void WeaponStormPower::Strike(SimEntity& entity, Int3Position at) const {
    const WeaponDefinition& weapon = config_->ResolvedWeapon();
    ImpactArgs args;
    args.weapon = &weapon;
    args.firer = entity.shared_from_this();
    args.impactPosition = at;
    const CommandTarget target = CommandTarget::Position(at);
    args.target = target;
    weapon.Impact(target, args);
}

void WeaponStormPower::Tick(SimEntity& entity) {
    if (!active_) return;
    // The storm lasts one tick more than Duration: with 2 the count goes 1, 0, -1 and the third
    // tick is the last. Only later ticks stop at the check above, and neither countdown moves
    // while the storm is inactive.
    if (--remaining_ < 0) active_ = false; // this tick still strikes
    // The countdown fires below zero, so an interval of n gives a strike every n + 1 ticks: 10
    // means every 11th tick, and 0 means each tick. The scatter countdown works the same way.
    if (--strikeCountdown_ < 0) {
        strikeCountdown_ = config_->StrikeInterval;
        Strike(entity, centre_);
    }
    SimulationWorld& world = entity.World();
    if (--scatterCountdown_ < 0) {
        scatterCountdown_ = config_->ScatterInterval;
        // Every strike of the group draws its own offset, so they spread independently and may
        // land on the same point. A count of 0 or less gives none.
        for (int32_t i = 0; i < config_->ScatterCount; ++i) Strike(entity, centre_ + ScatterOffset(world));
    }
    const std::vector<std::string>& report = config_->ResolvedWeapon().Report;
    if (report.empty()) return;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    // The local generator is used because this code is reached only where a sound player exists; a
    // shared draw here would happen on some machines and not on others.
    std::optional<std::string> sound = RandomElement(report, world.LocalRandom());
    if (sound) player->PlayAtWithVolume(false, *sound, centre_, 1.0f);
}

const TypeInfo& WeaponStormPower::StaticType() {
    // Synced applies to the property named just before it, so each one needs its own call. The
    // centre is listed as three separate numbers.
    static const TypeInfo& info = TypeInfo::Describe<WeaponStormPower>("WeaponStormPower")
                                      .Base<Common::ChargedAbility>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("Active", &WeaponStormPower::ActiveValue)
                                      .Synced()
                                      .Property("RemainingTicks", &WeaponStormPower::RemainingTicks)
                                      .Synced()
                                      .Property("StrikeCountdown", &WeaponStormPower::StrikeCountdown)
                                      .Synced()
                                      .Property("ScatterCountdown", &WeaponStormPower::ScatterCountdown)
                                      .Synced()
                                      .Property("CentreX", &WeaponStormPower::CentreX)
                                      .Synced()
                                      .Property("CentreY", &WeaponStormPower::CentreY)
                                      .Synced()
                                      .Property("CentreZ", &WeaponStormPower::CentreZ)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
