/*
 * Describes the start-stance value and supplies the factory that makes a blank one.
 */
#include "Veltor.Mods.Common/Combat/Targeting/StartStanceValue.h"

namespace Veltor::Common {

// The default constructor is private, so std::make_unique could not reach it; a member may call
// new.
std::unique_ptr<Object> StartStanceValue::CreateEmpty() { return std::unique_ptr<Object>(new StartStanceValue()); }

const TypeInfo& StartStanceValue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StartStanceValue>("StartStanceValue")
                                      .Base<ValueInit<int32_t>>()
                                      .Factory(&StartStanceValue::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
