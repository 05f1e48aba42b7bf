/*
 * Describes the counter and its config to the type system. The count itself is changed by
 * PickupBox as boxes enter and leave the world.
 */
#include "Veltor.Mods.Common/Pickups/PickupBoxCounter.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& PickupBoxCounter::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PickupBoxCounter>("PickupBoxCounter");
    return info;
}

const TypeInfo& PickupBoxCounterConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PickupBoxCounterConfig>("PickupBoxCounterConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
