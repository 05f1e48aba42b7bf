/*
 * Carries an impact through to a victim's loss of hit points. DoImpact sends an entity target
 * straight to InflictDamage and leaves other targets to the derived DoImpactAt, which can use the
 * same helpers to find victims and shapes. InflictDamage is where the modifiers, the armour factor
 * and Damage come together, so a derived class affects the amount by adding modifiers to the args
 * it passes.
 */
#include "Veltor.Mods.Common/Combat/Warheads/DamageImpact.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactOverlay.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"
#include "Veltor.Mods.Common/Health/ArmourSource.h"
#include "Veltor.Mods.Common/Health/HitPointsConfig.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <vector>

namespace Veltor::Common {

std::vector<int32_t> DamageImpact::DamageModifiersOf(const ImpactArgs& args) {
    // Missing modifiers become an empty list, so callers can append without a test.
    if (args.damageModifiers == nullptr) return {};
    return std::vector<int32_t>(args.damageModifiers->begin(), args.damageModifiers->end());
}

const TypeInfo& DamageImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DamageImpact>("DamageImpact")
                                      .Base<WarheadDefinition>()
                                      .Field("DamageTypes", &DamageImpact::DamageTypes)
                                      .Field("Versus", &DamageImpact::Versus)
                                      .Field("Damage", &DamageImpact::Damage);
    return info;
}

void DamageImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    SimEntity& source = *args.firer;
    switch (target.Kind()) {
    case TargetKind::None: return;
    case TargetKind::Entity: {
        SimEntity& victim = *target.TargetEntity();
        if (!IsValidAgainst(victim, source)) return;
        int32_t distance = 0;
        // Measured from the victim's own centre, as an entity target brings no separate impact
        // point. The distance serves to choose the shape and does not reduce the damage.
        const HitShapeHolder* shape = ClosestHitShape(victim, victim.CenterPosition(), distance);
        if (shape != nullptr) InflictDamage(victim, source, *shape, args);
        return;
    }
    default: DoImpactAt(target.CenterPosition(), source, args);
    }
}

bool DamageImpact::IsValidAgainst(const SimEntity& victim, const SimEntity& source) const {
    // Entities without a descriptor or a health configuration are turned away before the general
    // warhead rules are asked.
    if (victim.Descriptor() == nullptr || !victim.Descriptor()->HasConfig<HitPointsConfig>()) return false;
    return WarheadDefinition::IsValidAgainst(victim, source);
}

const HitShapeHolder* DamageImpact::ClosestHitShape(const SimEntity& entity, Int3Position position, int32_t& distance) {
    const HitShapeHolder* closest = nullptr;
    for (const HitShapeHolder& shape : entity.All<HitShapeHolder>()) {
        int32_t d = shape.DistanceFromEdge(entity, position);
        // The first shape is taken whatever value the caller left in distance. The strict
        // comparison keeps the earlier of two equally near shapes. Without any shape distance
        // stays unchanged, so callers must test the returned pointer.
        if (closest == nullptr || d < distance) {
            closest = &shape;
            distance = d;
        }
    }
    return closest;
}

int32_t DamageImpact::DamageVersus(const SimEntity& victim, const HitShapeHolder& shape, const ImpactArgs&) const {
    if (Versus.Empty()) return 100;
    std::vector<int32_t> percentages;
    for (const ArmourSource& armour : victim.All<ArmourSource>()) {
        if (!armour.IsArmourEnabled()) continue;
        const std::string& type = armour.ArmourType();
        if (type.empty()) continue;
        const int32_t* percentage = Versus.Find(type);
        // An armour type missing from the table, or not covered by the shape, leaves the factor as
        // it is instead of blocking the damage.
        if (percentage == nullptr || !shape.CoversArmourType(type)) continue;
        percentages.push_back(*percentage);
    }
    // Percentages multiply rather than add: two matching armours at 50 and 80 give 40.
    return ApplyPercentModifiers(100, percentages);
}

void DamageImpact::InflictDamage(SimEntity& victim, SimEntity& source, const HitShapeHolder& shape,
                                 const ImpactArgs& args) {
    std::vector<int32_t> modifiers = DamageModifiersOf(args);
    // The armour factor joins the impact's modifiers, among them any falloff added by
    // AreaDamageImpact. A Damage of 200 with a modifier of 50 and an armour factor of 40 comes to
    // 40.
    modifiers.push_back(DamageVersus(victim, shape, args));
    victim.ApplyDamage(&source, DamageRecord(DamageTypes, ApplyPercentModifiers(Damage, modifiers)));
}

void DamageImpact::ShowRings(const SimulationWorld& world, Int3Position position,
                             std::span<const int32_t> rings) const {
    SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity == nullptr) return;
    const CombatGeometrySwitch* display = worldEntity->GetOrDefault<CombatGeometrySwitch>();
    // Display only: when the world entity, the switch or the overlay is absent, or the switch is
    // off, nothing is drawn and the damage is unaffected.
    if (display == nullptr || !display->ShowsCombatGeometry()) return;
    if (ImpactOverlay* overlay = worldEntity->GetOrDefault<ImpactOverlay>())
        overlay->AddImpact(position, rings, OverlayColour);
}

} // namespace Veltor::Common
