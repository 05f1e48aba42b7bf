/*
 * Creates InitFlagProvider components and describes their configuration type.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/InitFlagProviderConfig.h"

#include "Veltor.Mods.Yarv2/Lifecycle/InitFlagProvider.h"

namespace Veltor::Yarv2 {

// The provider has no settings and no state, so it gets neither the context nor a pointer to this
// configuration.
std::unique_ptr<Object> InitFlagProviderConfig::Create(EntityInitContext&) const {
    return std::make_unique<InitFlagProvider>();
}

const TypeInfo& InitFlagProviderConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<InitFlagProviderConfig>("InitFlagProviderConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
