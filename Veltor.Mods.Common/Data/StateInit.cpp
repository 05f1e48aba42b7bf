/*
 * Describes a creation value that holds one int32, built empty through CreateEmpty because the
 * default constructor is private.
 */
#include "Veltor.Mods.Common/Data/StateInit.h"

namespace Veltor::Common {

std::unique_ptr<Object> StateInit::CreateEmpty() { return std::unique_ptr<Object>(new StateInit()); }

const TypeInfo& StateInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StateInit>("StateInit").Base<ValueInit<int32_t>>().Factory(&StateInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
