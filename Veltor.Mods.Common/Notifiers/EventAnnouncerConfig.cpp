/*
 * Builds the announcer from its rules and describes their fields by name.
 */
#include "Veltor.Mods.Common/Notifiers/EventAnnouncerConfig.h"

#include "Veltor.Mods.Common/Notifiers/EventAnnouncer.h"

namespace Veltor::Common {

// The announcer is given a pointer to this configuration, which must stay alive as long as the
// component does.
std::unique_ptr<Object> EventAnnouncerConfig::Create(EntityInitContext&) const {
    return std::make_unique<EventAnnouncer>(this);
}

// The base named here is the conditional one, matching the class declaration, so the inherited
// part is described through it.
const TypeInfo& EventAnnouncerConfig::StaticType() {
    using C = EventAnnouncerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("EventAnnouncerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Notification", &C::Notification)
                                      .Field("TextNotification", &C::TextNotification)
                                      .Field("NotifyLocalParticipant", &C::NotifyLocalParticipant)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
