/*
 * Creates the component from its configuration and describes both types. Names is filled through
 * its field description, and the component reads it from there.
 */
#include "Veltor.Mods.Common/Markers/ConditionalTagComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> ConditionalTagComponentConfig::Create(EntityInitContext&) const {
    // The component keeps a reference to this configuration rather than a copy, so the
    // configuration must live at least as long.
    return std::make_unique<ConditionalTagComponent>(*this);
}

const TypeInfo& ConditionalTagComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConditionalTagComponentConfig>("ConditionalTagComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Names", &ConditionalTagComponentConfig::Names)
                                      .Creatable();
    return info;
}

const TypeInfo& ConditionalTagComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ConditionalTagComponent>("ConditionalTagComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
