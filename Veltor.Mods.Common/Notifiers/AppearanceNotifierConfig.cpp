/*
 * Builds the appearance notifier and describes its settings to the type system.
 */
#include "Veltor.Mods.Common/Notifiers/AppearanceNotifierConfig.h"

#include "Veltor.Mods.Common/Notifiers/AppearanceNotifier.h"

namespace Veltor::Common {

std::unique_ptr<Object> AppearanceNotifierConfig::Create(EntityInitContext&) const {
    // The component gets the address of this object and reads the settings at each event, so one
    // configuration can serve many entities while each component keeps its own notified flag.
    return std::make_unique<AppearanceNotifier>(this);
}

const TypeInfo& AppearanceNotifierConfig::StaticType() {
    using C = AppearanceNotifierConfig;
    // The base is the conditional configuration, matching the component, which asks IsDisabled
    // before it announces.
    static const TypeInfo& info = TypeInfo::Describe<C>("AppearanceNotifierConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Notification", &C::Notification)
                                      .Field("Relationships", &C::Relationships)
                                      .Field("NotifyOwnEntities", &C::NotifyOwnEntities)
                                      .Field("OnlyOnce", &C::OnlyOnce)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
