/*
 * Describes a creation value that holds one bool, with CreateEmpty as the factory because only a
 * member can reach the private default constructor.
 */
#include "Veltor.Mods.Common/Data/SpawnPendingValue.h"

namespace Veltor::Common {

std::unique_ptr<Object> SpawnPendingValue::CreateEmpty() { return std::unique_ptr<Object>(new SpawnPendingValue()); }

const TypeInfo& SpawnPendingValue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnPendingValue>("SpawnPendingValue")
                                      .Base<ValueInit<bool>>()
                                      .Factory(&SpawnPendingValue::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
