/*
 * Creates an empty tag component and describes it and its configuration to the type system.
 */
#include "Veltor.Mods.Common/Markers/PlainTagComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> PlainTagComponentConfig::Create(EntityInitContext&) const {
    // The configuration is not handed over, so Names and Count cannot be reached through the
    // component; readers need the configuration itself.
    return std::make_unique<PlainTagComponent>();
}

const TypeInfo& PlainTagComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlainTagComponentConfig>("PlainTagComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Names", &PlainTagComponentConfig::Names)
                                      .Field("Count", &PlainTagComponentConfig::Count)
                                      .Creatable();
    return info;
}

const TypeInfo& PlainTagComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlainTagComponent>("PlainTagComponent");
    return info;
}

} // namespace Veltor::Common
