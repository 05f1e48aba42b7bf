/*
 * Describes the switch's settings to the type system and builds the component from them.
 */
#include "Veltor.Mods.Yarv2/Idle/AutoServiceToggleConfig.h"

#include "Veltor.Mods.Yarv2/Idle/AutoServiceToggle.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> AutoServiceToggleConfig::Create(EntityInitContext&) const {
    // The component keeps a pointer to this config, not a copy, so the config must outlive it.
    return std::make_unique<AutoServiceToggle>(*this);
}

const TypeInfo& AutoServiceToggleConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AutoServiceToggleConfig>("AutoServiceToggleConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Interval", &AutoServiceToggleConfig::Interval)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
