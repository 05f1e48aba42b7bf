/*
 * Builds the damage notifier from its rules and describes those rules' fields by name to the type
 * system.
 */
#include "Veltor.Mods.Common/Notifiers/DamageNotifierConfig.h"

#include "Veltor.Mods.Common/Notifiers/DamageNotifier.h"

namespace Veltor::Common {

// The component keeps a pointer to this configuration, which must therefore outlive it.
// NoticeInterval is the exception: it is handed to the clock at construction, so a later change to
// it does not reach an existing component.
std::unique_ptr<Object> DamageNotifierConfig::Create(EntityInitContext&) const {
    return std::make_unique<DamageNotifier>(*this);
}

const TypeInfo& DamageNotifierConfig::StaticType() {
    using C = DamageNotifierConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DamageNotifierConfig")
                                      .Base<ComponentConfig>()
                                      .Field("DamageTypeFilter", &C::DamageTypeFilter)
                                      .Field("Notification", &C::Notification)
                                      .Field("Text", &C::Text)
                                      .Field("NoticeInterval", &C::NoticeInterval)
                                      .Field("HighlightColour", &C::HighlightColour)
                                      .Field("HighlightDuration", &C::HighlightDuration)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
