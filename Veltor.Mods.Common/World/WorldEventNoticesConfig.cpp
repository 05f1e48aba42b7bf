/*
 * Creates the notices component and describes the configuration's six fields, a notice and a text
 * for each of the three events, under the names they are set by.
 */
#include "Veltor.Mods.Common/World/WorldEventNoticesConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/WorldEventNotices.h"

namespace Veltor::Common {

// The component keeps a reference to this configuration, not a copy, so the configuration must
// outlive it.
std::unique_ptr<Object> WorldEventNoticesConfig::Create(EntityInitContext&) const {
    return std::make_unique<WorldEventNotices>(*this);
}

const TypeInfo& WorldEventNoticesConfig::StaticType() {
    using C = WorldEventNoticesConfig;
    // Each name is tied to its member by pointer; a new member needs its own line here to be
    // described.
    static const TypeInfo& info = TypeInfo::Describe<C>("WorldEventNoticesConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FirstNotice", &C::FirstNotice)
                                      .Field("FirstText", &C::FirstText)
                                      .Field("SecondNotice", &C::SecondNotice)
                                      .Field("SecondText", &C::SecondText)
                                      .Field("ThirdNotice", &C::ThirdNotice)
                                      .Field("ThirdText", &C::ThirdText)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
