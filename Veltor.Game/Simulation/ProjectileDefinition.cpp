/*
 * Describes the type under its name on the first call and returns that same description
 * afterwards.
 */
#include "Veltor.Game/Simulation/ProjectileDefinition.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

const TypeInfo& ProjectileDefinition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProjectileDefinition>("ProjectileDefinition");
    return info;
}

} // namespace Veltor
