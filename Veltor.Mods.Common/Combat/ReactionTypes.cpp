/*
 * Adds a fixed group of component configs to a type registry, among them periodic weapons, death
 * blasts, mounts, cash grants and self repair. Nothing is registered by merely linking this code:
 * the types reach a registry when RegisterReactionTypes is called with it.
 */
#include "Veltor.Mods.Common/Combat/ReactionTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/CoverStanceConfig.h"
#include "Veltor.Mods.Common/Combat/DamageStateWeaponConfig.h"
#include "Veltor.Mods.Common/Combat/DeathBlastConfig.h"
#include "Veltor.Mods.Common/Combat/MountedEmitterConfig.h"
#include "Veltor.Mods.Common/Combat/PanicResponseConfig.h"
#include "Veltor.Mods.Common/Combat/PeriodicExperienceConfig.h"
#include "Veltor.Mods.Common/Combat/PeriodicWeaponConfig.h"
#include "Veltor.Mods.Common/Combat/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Combat/TerrainDamagePercentConfig.h"
#include "Veltor.Mods.Common/Combat/WeaponVolleyComponentConfig.h"
#include "Veltor.Mods.Common/Components/ModifierListComponentConfig.h"
#include "Veltor.Mods.Common/Components/PeriodicCashGrantConfig.h"
#include "Veltor.Mods.Common/Components/SelfRepairConfig.h"
#include "Veltor.Mods.Common/Components/TerrainOverrideConfig.h"

namespace Veltor::Common {

// The registry belongs to the caller and is only added to. Each config is named as a template
// argument, so a further type needs its header included above as well as its own Add line; the
// include alone registers nothing.
void RegisterReactionTypes(TypeRegistry& registry) {
    registry.Add<DeathBlastConfig>();
    registry.Add<PeriodicWeaponConfig>();
    registry.Add<PanicResponseConfig>();
    registry.Add<RotatingMountConfig>();
    registry.Add<CoverStanceConfig>();
    registry.Add<TerrainDamagePercentConfig>();
    registry.Add<WeaponVolleyComponentConfig>();
    registry.Add<DamageStateWeaponConfig>();
    registry.Add<MountedEmitterConfig>();
    registry.Add<ModifierListComponentConfig>();
    registry.Add<PeriodicExperienceConfig>();
    registry.Add<PeriodicCashGrantConfig>();
    registry.Add<SelfRepairConfig>();
    registry.Add<TerrainOverrideConfig>();
}

} // namespace Veltor::Common
