/*
 * Describes the whole-number init, whose value is a signed 32-bit integer, and supplies its
 * factory for empty instances.
 */
#include "Veltor.Mods.Common/Data/IntegerInit.h"

namespace Veltor::Common {

std::unique_ptr<Object> IntegerInit::CreateEmpty() { return std::unique_ptr<Object>(new IntegerInit()); }

const TypeInfo& IntegerInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<IntegerInit>("IntegerInit").Base<ValueInit<int32_t>>().Factory(&IntegerInit::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
