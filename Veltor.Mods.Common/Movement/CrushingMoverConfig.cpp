/*
 * Finds an entity's crushing mover settings through its descriptor and reads the crush damage
 * kinds from them; an entity without a descriptor or such a mover yields null and an empty set.
 */
#include "Veltor.Mods.Common/Movement/CrushingMoverConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

const CrushingMoverConfig* CrushingMoverOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    return descriptor != nullptr ? descriptor->GetConfigOrDefault<CrushingMoverConfig>() : nullptr;
}

DamageKindSet CrushDamageKindsOf(const SimEntity& crusher) {
    const CrushingMoverConfig* mover = CrushingMoverOf(crusher);
    return mover != nullptr ? mover->CrushDamageKinds() : DamageKindSet{};
}

} // namespace Veltor::Common
