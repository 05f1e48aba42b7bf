/*
 * Describes an init holding a signed 32-bit value and supplies its factory.
 */
#include "Veltor.Mods.Common/Data/SlideSpeedInit.h"

namespace Veltor::Common {

// The unique_ptr is built by hand since std::make_unique has no access to the private constructor.
std::unique_ptr<Object> SlideSpeedInit::CreateEmpty() { return std::unique_ptr<Object>(new SlideSpeedInit()); }

const TypeInfo& SlideSpeedInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SlideSpeedInit>("SlideSpeedInit")
                                      .Base<ValueInit<int32_t>>()
                                      .Factory(&SlideSpeedInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
