/*
 * Detonates a weapon when the entity is killed and can also queue its death when damage leaves it
 * too weak. The config resolves both weapon names as the rules load; OnCreated then caches the
 * health, footprint and load sources that later calls use. OnKilled rolls, checks the damage
 * kinds, lets ChooseWeapon pick the full or the empty weapon and hands it to Blast, which decides
 * where it goes off. OnDamaged fires nothing itself: it queues a kill task for the end of the
 * frame.
 */
#include "Veltor.Mods.Common/Combat/Reactions/DeathBlast.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Mods.Common/Combat/Reactions/BlastLoadSource.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponDetonation.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Health/KillEntityTask.h"

#include <fmt/format.h>

namespace Veltor::Common {

void DeathBlastConfig::ResolveWeapons(const RuleSet& rules) {
    // Both pointers are written on each successful call, so a name that has become empty clears
    // its weapon.
    blastWeaponDefinition_ = BlastWeapon.empty() ? nullptr : &ResolveWeaponName(rules.Weapons(), BlastWeapon);
    emptyBlastWeaponDefinition_ =
        EmptyBlastWeapon.empty() ? nullptr : &ResolveWeaponName(rules.Weapons(), EmptyBlastWeapon);
}

void DeathBlastConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    if (owner.Descriptor != nullptr && !owner.Descriptor->HasConfig<HealthConfig>())
        throw ContentError(fmt::format("The death blast of '{}' needs hit points (a Health entry).", owner.Name));
    ResolveWeapons(rules);
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> DeathBlastConfig::Create(EntityInitContext&) const {
    return std::make_unique<DeathBlast>(this);
}

const TypeInfo& DeathBlastConfig::StaticType() {
    using C = DeathBlastConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DeathBlastConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("BlastWeapon", &C::BlastWeapon)
                                      .Field("EmptyBlastWeapon", &C::EmptyBlastWeapon)
                                      .Field("BlastDamageKinds", &C::BlastDamageKinds)
                                      .Field("FullLoadPercent", &C::FullLoadPercent)
                                      .Field("BlastPercent", &C::BlastPercent)
                                      .Field("KillBelowPercent", &C::KillBelowPercent)
                                      .Field("CreditAttacker", &C::CreditAttacker)
                                      .Field("BlastAtCentre", &C::BlastAtCentre)
                                      .Field("BlastOffset", &C::BlastOffset)
                                      .Creatable();
    return info;
}

// The caches are filled before the base call, so they are ready for whatever that call sets off.
// The pointers do not own what they point to, and a load source added after this point is not
// seen.
void DeathBlast::OnCreated(SimEntity& entity) {
    health_ = entity.GetOrDefault<Health>();
    const EntityDescriptor* descriptor = entity.Descriptor();
    footprint_ = descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
    loadSources_.clear();
    for (const BlastLoadSource& source : entity.All<BlastLoadSource>()) loadSources_.push_back(&source);
    ConditionalComponentOf::OnCreated(entity);
}

bool DeathBlast::AcceptsKinds(const DamageRecord& damage) const noexcept {
    return Config().BlastDamageKinds.IsEmpty() || damage.Kinds().Overlaps(Config().BlastDamageKinds);
}

const WeaponDefinition* DeathBlast::ChooseWeapon(SimEntity& entity) const {
    // No roll is drawn here without load sources, so giving an entity its first one changes how
    // many numbers its death takes from the shared generator.
    if (loadSources_.empty()) return Config().BlastWeaponDefinition();
    const int32_t roll = entity.World().SharedRandom().Next(100);
    if (roll > Config().FullLoadPercent) return Config().EmptyBlastWeaponDefinition();
    for (const BlastLoadSource* source : loadSources_)
        if (!source->IsLoadEmpty()) return Config().BlastWeaponDefinition();
    return Config().EmptyBlastWeaponDefinition();
}

void DeathBlast::OnKilled(SimEntity& entity, const DamageEvent& event) {
    TraceScopeHandle scope = TraceEventRing::BeginScopeWithArgs(
        TraceCategory::ComponentCalls, DeathBlastConfig::BlastScopeName, static_cast<int64_t>(entity.ID()), 0);
    if (IsDisabled() || !entity.InWorld()) return;
    // Drawn before the kinds are checked, so a blow of the wrong kind still uses up a number.
    // Swapping the two tests would shift the later rolls of everything that shares the generator.
    if (entity.World().SharedRandom().Next(100) > Config().BlastPercent) return;
    if (!AcceptsKinds(event.Damage)) return;
    const WeaponDefinition* weapon = ChooseWeapon(entity);
    if (weapon == nullptr) return;
    // When both settings resolve to the same definition, the trace shows the BlastWeapon name.
    const std::string& name =
        weapon == Config().BlastWeaponDefinition() ? Config().BlastWeapon : Config().EmptyBlastWeapon;
    TraceScopeHandle weaponScope = TraceEventRing::BeginScope(
        TraceCategory::ComponentCalls, fmt::format("{}{}", DeathBlastConfig::WeaponScopePrefix, name));
    // An attacker that is gone leaves the blast to the entity: a weapon
    // always needs someone who fired it.
    SimEntity& source = Config().CreditAttacker && event.Attacker != nullptr ? *event.Attacker : entity;
    // The report is played once, at the centre, even when Blast then detonates on several cells.
    PlayWeaponReport(*weapon, entity, entity.CenterPosition());
    Blast(entity, *weapon, source);
}

void DeathBlast::Blast(SimEntity& entity, const WeaponDefinition& weapon, SimEntity& source) const {
    const Int3Offset offset = Config().BlastOffset;
    const GridMap* map = entity.World().Map();
    // Without a footprint or a map there are no cells to walk, so the blast falls back to the
    // entity's centre.
    if (Config().BlastAtCentre || footprint_ == nullptr || map == nullptr) {
        DetonateWeapon(weapon, entity.CenterPosition() + offset, source);
        return;
    }
    // The offset is added to each cell's centre: four occupied cells give four detonations, and no
    // occupied cells give no blast at all.
    for (PackedCell cell : EnumerateOccupiedFootprintCells(*footprint_, entity.Location()))
        DetonateWeapon(weapon, map->CellCentre(cell) + offset, source);
}

void DeathBlast::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    if (Config().KillBelowPercent == 0 || IsDisabled() || !entity.InWorld() || health_ == nullptr) return;
    if (!AcceptsKinds(event.Damage)) return;
    SimEntity* killer = Config().CreditAttacker ? event.Attacker : &entity;
    const int64_t left = 100 * static_cast<int64_t>(health_->HitPoints());
    // Both sides are scaled up in 64 bits instead of dividing, so nothing is rounded: with 25
    // percent of 400, 99 points give 9900 against 10000 and kill, while 100 points do not.
    if (left < static_cast<int64_t>(Config().KillBelowPercent) * health_->MaxHitPoints())
        entity.World().AddFrameEndTask(KillEntityTask(entity, killer, event));
}

const TypeInfo& DeathBlast::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DeathBlast>("DeathBlast")
                                      .Base<ConditionalComponent>()
                                      .Interface<DeathListener>()
                                      .Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
