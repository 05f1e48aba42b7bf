/*
 * Creates the developer options component from its configuration and describes both types for
 * access by name. Enabled is passed by value, so switching it on the component later leaves the
 * configuration as it was.
 */
#include "Veltor.Mods.Common/Participants/DeveloperOptions.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> DeveloperOptionsConfig::Create(EntityInitContext&) const {
    return std::make_unique<DeveloperOptions>(Enabled, UnlimitedSupply);
}

const TypeInfo& DeveloperOptionsConfig::StaticType() {
    // The static reference makes the description run once, at the first call; later calls return
    // the same object.
    static const TypeInfo& info = TypeInfo::Describe<DeveloperOptionsConfig>("DeveloperOptionsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Enabled", &DeveloperOptionsConfig::Enabled)
                                      .Field("UnlimitedSupply", &DeveloperOptionsConfig::UnlimitedSupply)
                                      .Creatable();
    return info;
}

const TypeInfo& DeveloperOptions::StaticType() {
    // Enabled is registered through its getter and setter instead of as a field, since the member
    // behind it is private; a write by name goes through SetEnabled.
    static const TypeInfo& info = TypeInfo::Describe<DeveloperOptions>("DeveloperOptions")
                                      .Property("Enabled", &DeveloperOptions::Enabled, &DeveloperOptions::SetEnabled)
                                      .Property("UnlimitedSupply", &DeveloperOptions::UnlimitedSupply,
                                                &DeveloperOptions::SetUnlimitedSupply);
    return info;
}

} // namespace Veltor::Common
