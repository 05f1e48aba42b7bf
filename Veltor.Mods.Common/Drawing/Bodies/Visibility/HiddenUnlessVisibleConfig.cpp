/*
 * Creates the component that tests for current sight; the settings are those of the base
 * configuration.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessVisibleConfig.h"

#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessVisible.h"

namespace Veltor::Common {

std::unique_ptr<Object> HiddenUnlessVisibleConfig::Create(EntityInitContext&) const {
    // The base class of the component stores the address of this object, which therefore has to
    // live longer than the component.
    return std::make_unique<HiddenUnlessVisible>(*this);
}

const TypeInfo& HiddenUnlessVisibleConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HiddenUnlessVisibleConfig>("HiddenUnlessVisibleConfig")
                                      .Base<HiddenUnlessExploredConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
