#include "Veltor.Mods.Common/Combat/MountFacingValue.h"

namespace Veltor::Common {

std::unique_ptr<Object> MountFacingValue::CreateEmpty() { return std::unique_ptr<Object>(new MountFacingValue()); }

const TypeInfo& MountFacingValue::StaticType() {
    // Init keys in map text drop an "Init" suffix from the class's described
    // name, so the description carries one: the key reads "MountFacingValue".
    static const TypeInfo& info = TypeInfo::Describe<MountFacingValue>("MountFacingValueInit")
                                      .Base<ValueInit<TurnAngle>>()
                                      .Factory(&MountFacingValue::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
