/*
 * Registers the start mode as a creatable type with an integer value.
 */
#include "Veltor.Mods.Common/Toggles/TwoPhaseModeInit.h"

namespace Veltor::Common {

// The default constructor is private, which std::make_unique could not call.
std::unique_ptr<Object> TwoPhaseModeInit::CreateEmpty() { return std::unique_ptr<Object>(new TwoPhaseModeInit()); }

const TypeInfo& TwoPhaseModeInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TwoPhaseModeInit>("TwoPhaseModeInit")
                                      .Base<ValueInit<int32_t>>()
                                      .Factory(&TwoPhaseModeInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
