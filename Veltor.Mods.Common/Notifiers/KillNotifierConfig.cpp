/*
 * Builds the kill notifier from its rules and describes their fields by name.
 */
#include "Veltor.Mods.Common/Notifiers/KillNotifierConfig.h"

#include "Veltor.Mods.Common/Notifiers/KillNotifier.h"

namespace Veltor::Common {

// The notifier points back to this configuration for the notification, but its clock takes
// IntervalMs once, at construction.
std::unique_ptr<Object> KillNotifierConfig::Create(EntityInitContext&) const {
    return std::make_unique<KillNotifier>(*this);
}

const TypeInfo& KillNotifierConfig::StaticType() {
    using C = KillNotifierConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("KillNotifierConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Notification", &C::Notification)
                                      .Field("IntervalMs", &C::IntervalMs)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
