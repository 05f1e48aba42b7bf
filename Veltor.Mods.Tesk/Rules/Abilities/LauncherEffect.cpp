/*
 * Builds the weapon effect of a launcher out of its entity and settings.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/LauncherEffect.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLauncherConfig.h"

namespace Veltor::Tesk {

// The entity's centre serves as both the effect's position and its target. The target is passed as
// a position rather than as the entity, so it names a point on the map.
LauncherEffect::LauncherEffect(SimEntity& entity, const EffectLauncherConfig& settings)
    : WeaponSequenceEffect(entity.Owner(), settings.EffectWeapon, entity.World(), entity.CenterPosition(),
                           CommandTarget::Position(entity.CenterPosition()), settings.EffectImage,
                           settings.EffectSequence, settings.EffectPalette, entity.shared_from_this()) {}

const TypeInfo& LauncherEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LauncherEffect>("LauncherEffect").Base<WeaponSequenceEffect>();
    return info;
}

} // namespace Veltor::Tesk
