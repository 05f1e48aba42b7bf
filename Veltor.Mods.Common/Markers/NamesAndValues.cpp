/*
 * Creates the component for a configuration of names and three values, and describes both to the
 * type system.
 */
#include "Veltor.Mods.Common/Markers/NamesAndValues.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> NamesAndValuesConfig::Create(EntityInitContext&) const {
    return std::make_unique<NamesAndValues>(*this);
}

const TypeInfo& NamesAndValuesConfig::StaticType() {
    using C = NamesAndValuesConfig;
    // The registered names here and for the component differ from the class names; the field names
    // match the members. A field left out keeps its member default, such as 20 for FirstValue.
    static const TypeInfo& info = TypeInfo::Describe<C>("BaseOnlyComponentAConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Names", &C::Names)
                                      .Field("FirstValue", &C::FirstValue)
                                      .Field("SecondValue", &C::SecondValue)
                                      .Field("ThirdValue", &C::ThirdValue)
                                      .Creatable();
    return info;
}

const TypeInfo& NamesAndValues::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NamesAndValues>("BaseOnlyComponentA");
    return info;
}

} // namespace Veltor::Common
