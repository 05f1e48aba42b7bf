/*
 * Creates the provider from its configuration and describes both types, so that the three integers
 * can be set by field name.
 */
#include "Veltor.Mods.Common/Markers/ConditionalValueProvider.h"

#include <memory>

namespace Veltor::Common {

std::unique_ptr<Object> ConditionalValueProviderConfig::Create(EntityInitContext&) const {
    // The provider points back at this configuration and reads the values on each call, so the
    // configuration must outlive it.
    return std::make_unique<ConditionalValueProvider>(*this);
}

const TypeInfo& ConditionalValueProviderConfig::StaticType() {
    using C = ConditionalValueProviderConfig;
    // A field left unset keeps the default from the class declaration.
    static const TypeInfo& info = TypeInfo::Describe<C>("ConditionalValueProviderConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ProvidedValue", &C::ProvidedValue)
                                      .Field("ValueB", &C::ValueB)
                                      .Field("ValueC", &C::ValueC)
                                      .Creatable();
    return info;
}

const TypeInfo& ConditionalValueProvider::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ConditionalValueProvider>("ConditionalValueProvider").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
