/*
 * Describes a marker component and its config to the type system; the component has no behaviour,
 * and the data sits in the config.
 */
#include "Veltor.Mods.Common/Components/MarkerComponentA.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MarkerComponentA::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MarkerComponentA>("MarkerComponentA");
    return info;
}

const TypeInfo& MarkerComponentAConfig::StaticType() {
    using C = MarkerComponentAConfig;
    // Value is marked as required, while Names may be left out and then stays empty.
    static const TypeInfo& info = TypeInfo::Describe<C>("MarkerComponentAConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Value", &C::Value, FieldOptions::RequiredField())
                                      .Field("Names", &C::Names)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
