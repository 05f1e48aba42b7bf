/*
 * Sets off a weapon when the entity is killed, and can kill it early when damage leaves it too
 * weak. OnKilled decides whether to detonate, ChooseWeapon picks the loaded or the empty weapon,
 * and Detonate fires it at each of the ImpactPoints on behalf of the entity ChooseSource names.
 * OnDamaged only queues a kill for the end of the frame. Chances are drawn from the world's shared
 * generator, so the number and order of draws are part of the simulation's outcome and must not
 * change with anything local to one machine.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonation.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Mods.Common/Combat/Reactions/BlastLoadSource.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponDetonation.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLink.h"
#include "Veltor.Mods.Yarv2/Lifecycle/LinkedEntity.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ReplacementChain.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Yarv2 {

namespace {

// Accepts null, so callers can pass a link or creator that may be missing.
bool LivesOn(const SimEntity* entity) { return entity != nullptr && !entity->IsDead() && !entity->Destroyed(); }

} // namespace

// The load sources are gathered once here and kept as plain pointers; the list is cleared first so
// that a repeated call does not hold them twice.
void DeathDetonation::OnCreated(SimEntity& entity) {
    health_ = entity.GetOrDefault<Common::Health>();
    const EntityDescriptor* descriptor = entity.Descriptor();
    footprint_ = descriptor != nullptr ? descriptor->GetConfigOrDefault<Common::FootprintComponentConfig>() : nullptr;
    loadSources_.clear();
    for (const Common::BlastLoadSource& source : entity.All<Common::BlastLoadSource>()) loadSources_.push_back(&source);
    ConditionalComponentOf::OnCreated(entity);
}

// An empty set of configured kinds accepts all damage; otherwise one shared kind is enough.
bool DeathDetonation::AcceptsKinds(const DamageRecord& damage) const noexcept {
    return Config().BlastDamageKinds.IsEmpty() || damage.Kinds().Overlaps(Config().BlastDamageKinds);
}

// An entity without load sources uses the main weapon and draws nothing. With some, the main
// weapon needs both a good roll and at least one source that is not empty; either result may be
// null, which OnKilled takes as no detonation.
const WeaponDefinition* DeathDetonation::ChooseWeapon(SimEntity& entity) const {
    if (loadSources_.empty()) return Config().BlastWeaponDefinition();
    // r < FullLoadPercent keeps the main weapon in play: 0 never, 100 always.
    const int32_t roll = entity.World().SharedRandom().Next(100);
    // At a FullLoadPercent of 30, rolls 0 to 29 go on to the load check and 30 to 99 take the
    // empty weapon.
    if (roll >= Config().FullLoadPercent) return Config().EmptyBlastWeaponDefinition();
    for (const Common::BlastLoadSource* source : loadSources_)
        if (!source->IsLoadEmpty()) return Config().BlastWeaponDefinition();
    return Config().EmptyBlastWeaponDefinition();
}

// The first living linked entity is preferred, then the latest replacement of the creator, then
// the entity itself. The returned source becomes the impact's Firer, while the firer parameter
// tells whose damage modifiers count; that stays the entity unless the matching credit setting is
// on.
SimEntity& DeathDetonation::ChooseSource(SimEntity& entity, SimEntity*& firer) const {
    firer = &entity;
    SimEntity* source = nullptr;
    for (const LinkedEntity& link : entity.All<LinkedEntity>()) {
        SimEntity* linked = link.Linked();
        if (!LivesOn(linked)) continue;
        source = linked;
        if (Config().CreditLinkedSource) firer = linked;
        break;
    }
    if (LivesOn(source)) return *source;
    const CreatorLink* creatorLink = entity.GetOrDefault<CreatorLink>();
    SimEntity* creator = creatorLink != nullptr ? LatestReplacement(creatorLink->Creator()) : nullptr;
    if (!LivesOn(creator)) return entity;
    if (Config().CreditCreator) firer = creator;
    return *creator;
}

// One point per occupied footprint cell, so a building on six such cells detonates six times;
// without a footprint or map, or with BlastAtCentre, a single point at the centre.
std::vector<Int3Position> DeathDetonation::ImpactPoints(const SimEntity& entity) const {
    const GridMap* map = entity.World().Map();
    if (Config().BlastAtCentre || footprint_ == nullptr || map == nullptr) return {entity.CenterPosition()};
    std::vector<Int3Position> points;
    for (PackedCell cell : Common::EnumerateOccupiedFootprintCells(*footprint_, entity.Location()))
        points.push_back(map->CellCentre(cell));
    return points;
}

void DeathDetonation::OnKilled(SimEntity& entity, const Common::DamageEvent& event) {
    TraceScopeHandle scope =
        TraceEventRing::BeginScopeWithArgs(TraceCategory::ComponentCalls, DeathDetonationConfig::DetonationScopeName,
                                           static_cast<int64_t>(entity.ID()), 0);
    // Leaves before the roll, so a disabled component draws nothing from the shared generator.
    if (IsDisabled() || !entity.InWorld()) return;
    // r < BlastPercent detonates: 0 never, 100 always.
    if (entity.World().SharedRandom().Next(100) >= Config().BlastPercent) return;
    // Tested after the roll, so a death by other kinds still uses up one draw; swapping the two
    // would shift later draws.
    if (!AcceptsKinds(event.Damage)) return;
    const WeaponDefinition* weapon = ChooseWeapon(entity);
    if (weapon == nullptr) return;
    // Compared by pointer, just to name the weapon in the trace.
    const std::string& name =
        weapon == Config().BlastWeaponDefinition() ? Config().BlastWeapon : Config().EmptyBlastWeapon;
    TraceScopeHandle weaponScope = TraceEventRing::BeginScopeWithArgs(
        TraceCategory::ComponentCalls, fmt::format("{}{}", DeathDetonationConfig::WeaponScopePrefix, name),
        static_cast<int64_t>(entity.ID()), 0);
    // Played once at the centre, however many impact points follow.
    Common::PlayWeaponReport(*weapon, entity, entity.CenterPosition());
    Detonate(entity, *weapon);
}

void DeathDetonation::Detonate(SimEntity& entity, const WeaponDefinition& weapon) const {
    SimEntity* firer = nullptr;
    SimEntity& source = ChooseSource(entity, firer);
    std::vector<int32_t> modifiers;
    // The percentages are collected but not combined here; an empty list falls back to the shared
    // one without modifiers.
    if (Config().UseFirepowerModifiers && LivesOn(firer))
        for (const Common::DamageModifierSource& modifier : firer->All<Common::DamageModifierSource>())
            modifiers.push_back(modifier.DamagePercent());
    const Int3Position centre = entity.CenterPosition();
    ProjectileArgs args;
    args.Weapon = &weapon;
    args.DamageModifiers = modifiers.empty() ? ImpactArgs::NoDamageModifiers()
                                             : std::make_shared<const std::vector<int32_t>>(std::move(modifiers));
    args.Firer = source.shared_from_this();
    args.Target = CommandTarget::Position(centre);
    args.Source = centre;
    args.PassiveTarget = centre;
    args.Facing = TurnAngle(DetonationFacing);
    args.CurrentFacing = [] { return TurnAngle(DetonationFacing); };
    // Held weakly, so the arguments do not keep the entity alive; once it is gone the centre taken
    // at the detonation stands in.
    args.CurrentSource = [self = entity.weak_from_this(), centre] {
        const std::shared_ptr<SimEntity> now = self.lock();
        return now != nullptr ? now->CenterPosition() : centre;
    };
    for (const Int3Position& at : ImpactPoints(entity)) {
        // Each point gets its own impact arguments, so the target and position set for one do not
        // carry over to the next.
        ImpactArgs impact(args);
        impact.target = CommandTarget::Position(at);
        impact.impactPosition = at;
        weapon.Impact(impact.target, impact);
    }
}

// A KillBelowPercent of 0 turns the early kill off.
void DeathDetonation::OnDamaged(SimEntity& entity, const Common::DamageEvent& event) {
    if (Config().KillBelowPercent == 0 || IsDisabled() || !entity.InWorld() || health_ == nullptr) return;
    if (!AcceptsKinds(event.Damage)) return;
    // Without CreditAttacker the entity counts as its own killer. The attacker may be null, which
    // leaves the weak reference below empty.
    SimEntity* killer = Config().CreditAttacker ? event.Attacker : &entity;
    const int64_t left = 100 * static_cast<int64_t>(health_->HitPoints());
    // Multiplied out in 64 bits to avoid rounding and overflow. With 25 percent of 400 hit points
    // the bound is 10000: 99 points left (9900) lead to the kill, exactly 100 do not.
    if (left >= static_cast<int64_t>(Config().KillBelowPercent) * health_->MaxHitPoints()) return;
    // Both are held weakly and looked at again when the frame ends: the
    // entity may have died or left the world by then.
    entity.World().AddFrameEndTask(
        [victim = entity.weak_from_this(),
         credited = killer != nullptr ? killer->weak_from_this() : std::weak_ptr<SimEntity>(),
         kinds = event.Damage.Kinds()](SimulationWorld&) {
            const std::shared_ptr<SimEntity> target = victim.lock();
            // Several hits in one frame can each queue a kill; those that run after the entity has
            // died end here.
            if (target == nullptr || !target->InWorld() || target->IsDead() || target->Destroyed()) return;
            const std::shared_ptr<SimEntity> attacker = credited.lock();
            // An attacker that has gone by now is passed as null, and the kill still takes place.
            Common::KillEntity(*target, attacker.get(), kinds);
        });
}

// The death and damage listener interfaces are declared here along with the conditional base; no
// synced property is added, as the class changes no state of its own after creation.
const TypeInfo& DeathDetonation::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DeathDetonation>("DeathDetonation")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<Common::DamageListener>();
    return info;
}

} // namespace Veltor::Yarv2
