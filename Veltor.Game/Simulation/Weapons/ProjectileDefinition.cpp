/*
 * Builds, on the first call, the one shared type description that Type() reports for projectiles
 * without an override.
 */
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& ProjectileDefinition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProjectileDefinition>("ProjectileDefinition");
    return info;
}

} // namespace Veltor
