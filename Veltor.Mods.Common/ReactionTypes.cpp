/*
 * Adds the combat reaction and timer configs to the registry it is given, as one step of the
 * module's RegisterTypes. The calls depend on nothing but that registry, and no result is kept.
 */
#include "Veltor.Mods.Common/ReactionTypes.h"

#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Damage/SelfRepairConfig.h"
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamagePercentConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/PeriodicExperienceConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/CoverStanceConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/DamageStateWeaponConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/DeathBlastConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/PanicResponseConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeaponConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/WeaponVolleyComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitterConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Economy/PeriodicCashGrantConfig.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponentConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/TerrainOverrideConfig.h"

namespace Veltor::Common {

// The caller keeps ownership of the registry. There is no condition here, so each type is added on
// each call, and an exception from one Add leaves the types after it out.
void RegisterReactionTypes(TypeRegistry& registry) {
    registry.Add<DeathBlastConfig>();
    registry.Add<PeriodicWeaponConfig>();
    registry.Add<PanicResponseConfig>();
    registry.Add<RotatingMountConfig>();
    registry.Add<CoverStanceConfig>();
    // TerrainDamagePercentConfig is added here, while the similarly named
    // TerrainDamageComponentConfig is added by RegisterTypes itself.
    registry.Add<TerrainDamagePercentConfig>();
    registry.Add<WeaponVolleyComponentConfig>();
    registry.Add<DamageStateWeaponConfig>();
    registry.Add<MountedEmitterConfig>();
    // A new type for this group needs both its include above and an Add call here.
    registry.Add<ModifierListComponentConfig>();
    registry.Add<PeriodicExperienceConfig>();
    registry.Add<PeriodicCashGrantConfig>();
    registry.Add<SelfRepairConfig>();
    registry.Add<TerrainOverrideConfig>();
}

} // namespace Veltor::Common
