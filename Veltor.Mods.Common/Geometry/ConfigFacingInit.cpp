/*
 * Describes ConfigFacingInit with a factory that is a member and uses plain new, because the
 * default constructor is private and std::make_unique could not reach it.
 */
#include "Veltor.Mods.Common/Geometry/ConfigFacingInit.h"

namespace Veltor::Common {

std::unique_ptr<Object> ConfigFacingInit::CreateEmpty() { return std::unique_ptr<Object>(new ConfigFacingInit()); }

const TypeInfo& ConfigFacingInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConfigFacingInit>("ConfigFacingInit")
                                      .Base<ValueInit<TurnAngle>>()
                                      .Factory(&ConfigFacingInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
