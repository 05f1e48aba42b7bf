/*
 * Describes a config with Names and three further values to the type system, and builds the
 * component from that config. The component's own description lists no base, interface or field.
 */
#include "Veltor.Mods.Common/Components/BaseOnlyComponentA.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> BaseOnlyComponentAConfig::Create(EntityInitContext&) const {
    return std::make_unique<BaseOnlyComponentA>(*this);
}

const TypeInfo& BaseOnlyComponentAConfig::StaticType() {
    using C = BaseOnlyComponentAConfig;
    // The reference is bound on the first call, so the description is built once and later calls
    // return the same object.
    static const TypeInfo& info = TypeInfo::Describe<C>("BaseOnlyComponentAConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Names", &C::Names)
                                      .Field("FirstValue", &C::FirstValue)
                                      .Field("SecondValue", &C::SecondValue)
                                      .Field("ThirdValue", &C::ThirdValue)
                                      .Creatable();
    return info;
}

const TypeInfo& BaseOnlyComponentA::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BaseOnlyComponentA>("BaseOnlyComponentA");
    return info;
}

} // namespace Veltor::Common
