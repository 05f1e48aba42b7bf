/*
 * Describes a bare component type, with no fields or interfaces, and a creatable config that
 * carries the data for it.
 */
#include "Veltor.Mods.Common/Components/MarkerComponentB.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MarkerComponentB::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MarkerComponentB>("MarkerComponentB");
    return info;
}

const TypeInfo& MarkerComponentBConfig::StaticType() {
    using C = MarkerComponentBConfig;
    // Value is marked as required and Names is not, so a config has to give the first but can omit
    // the second.
    static const TypeInfo& info = TypeInfo::Describe<C>("MarkerComponentBConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Value", &C::Value, FieldOptions::RequiredField())
                                      .Field("Names", &C::Names)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
