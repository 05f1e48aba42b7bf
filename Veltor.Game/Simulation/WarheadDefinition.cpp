/*
 * Describes the warhead base type, with Delay as its one listed field, without marking it
 * creatable.
 */
#include "Veltor.Game/Simulation/WarheadDefinition.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

const TypeInfo& WarheadDefinition::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WarheadDefinition>("WarheadDefinition").Field("Delay", &WarheadDefinition::Delay);
    return info;
}

} // namespace Veltor
