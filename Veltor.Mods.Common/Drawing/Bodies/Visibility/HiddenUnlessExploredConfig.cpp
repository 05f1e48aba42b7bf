/*
 * Creates the component from its rules and describes the two settings by name for the type system.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessExploredConfig.h"

#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessExplored.h"

namespace Veltor::Common {

std::unique_ptr<Object> HiddenUnlessExploredConfig::Create(EntityInitContext&) const {
    // The component keeps a pointer to this configuration, not a copy, so the configuration must
    // outlive every component it creates.
    return std::make_unique<HiddenUnlessExplored>(*this);
}

const TypeInfo& HiddenUnlessExploredConfig::StaticType() {
    // HiddenUnlessVisibleConfig names this type as its base and lists no fields itself.
    static const TypeInfo& info = TypeInfo::Describe<HiddenUnlessExploredConfig>("HiddenUnlessExploredConfig")
                                      .Base<ComponentConfig>()
                                      .Field("AlwaysVisibleStances", &HiddenUnlessExploredConfig::AlwaysVisibleStances)
                                      .Field("VisibilityTestMode", &HiddenUnlessExploredConfig::VisibilityTestMode)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
