/*
 * Describes a marker component and its configuration to the type system.
 */
#include "Veltor.Mods.Common/Markers/NamedValueMarker.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& NamedValueMarker::StaticType() {
    // The registered name differs from the class name, so a lookup by text has to use this one.
    static const TypeInfo& info = TypeInfo::Describe<NamedValueMarker>("MarkerComponentA");
    return info;
}

const TypeInfo& NamedValueMarkerConfig::StaticType() {
    using C = NamedValueMarkerConfig;
    // Value is marked as required, while Names may be left out and then stays an empty set.
    static const TypeInfo& info = TypeInfo::Describe<C>("MarkerComponentAConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Value", &C::Value, FieldOptions::RequiredField())
                                      .Field("Names", &C::Names)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
