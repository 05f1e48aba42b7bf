/*
 * Gathers the turrets the configuration names when the entity is created, then turns them all on
 * each readiness question before the tracking rules are asked.
 */
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"

namespace Veltor::Common {

TurretedAttackComponent::TurretedAttackComponent(SimEntity& entity, const TurretedAttackComponentConfig& config)
    : TrackingAttackComponent(entity, config), config_(&config) {}

void TurretedAttackComponent::OnCreated(SimEntity& entity) {
    // Clearing first keeps a repeated call from listing a turret twice.
    turrets_.clear();
    // The loop runs over mounts, not names, so a name listed twice adds its mount once.
    for (RotatingMount& turret : entity.All<RotatingMount>())
        if (config_->IsLinkedAttack(turret.MountName())) turrets_.push_back(&turret);
    TrackingAttackComponent::OnCreated(entity);
}

bool TurretedAttackComponent::CanAttackNow(SimEntity& entity, const CommandTarget& target) const {
    if (target.Kind() == TargetKind::None) return false;
    // Every turret turns, even once one of them can face the target.
    bool anyFaces = false;
    for (RotatingMount* turret : turrets_)
        if (turret->FaceTarget(entity, target)) anyFaces = true;
    // With no linked turret the loop never runs, so the answer is false whatever the base class
    // would say.
    if (!anyFaces) return false;
    return TrackingAttackComponent::CanAttackNow(entity, target);
}

const TypeInfo& TurretedAttackComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TurretedAttackComponent>("TurretedAttackComponent").Base<TrackingAttackComponent>();
    return info;
}

} // namespace Veltor::Common
