/*
 * Describes a second marker component and its configuration to the type system.
 */
#include "Veltor.Mods.Common/Markers/SecondNamedValueMarker.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& SecondNamedValueMarker::StaticType() {
    // This name has to stay distinct from the one the other marker registers, MarkerComponentA,
    // for the two to be told apart by name.
    static const TypeInfo& info = TypeInfo::Describe<SecondNamedValueMarker>("MarkerComponentB");
    return info;
}

const TypeInfo& SecondNamedValueMarkerConfig::StaticType() {
    using C = SecondNamedValueMarkerConfig;
    // Only Value is required; Names defaults to an empty set.
    static const TypeInfo& info = TypeInfo::Describe<C>("MarkerComponentBConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Value", &C::Value, FieldOptions::RequiredField())
                                      .Field("Names", &C::Names)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
