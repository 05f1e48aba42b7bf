/*
 * Builds the attack notifier and describes its notices, interval and highlight to the type system.
 */
#include "Veltor.Mods.Common/Notifiers/AttackNotifierConfig.h"

#include "Veltor.Mods.Common/Notifiers/AttackNotifier.h"

namespace Veltor::Common {

std::unique_ptr<Object> AttackNotifierConfig::Create(EntityInitContext&) const {
    // The component keeps the address of this object, which must therefore outlive it. The
    // interval alone is handed to the clock at construction, so changing it later has no effect on
    // components already built; the other settings are read at each notice.
    return std::make_unique<AttackNotifier>(*this);
}

const TypeInfo& AttackNotifierConfig::StaticType() {
    using C = AttackNotifierConfig;
    // The member pointers give each field its type, so text, number and colour are described
    // alike.
    static const TypeInfo& info = TypeInfo::Describe<C>("AttackNotifierConfig")
                                      .Base<ComponentConfig>()
                                      .Field("OwnNotification", &C::OwnNotification)
                                      .Field("OwnText", &C::OwnText)
                                      .Field("AllyNotification", &C::AllyNotification)
                                      .Field("AllyText", &C::AllyText)
                                      .Field("NoticeInterval", &C::NoticeInterval)
                                      .Field("HighlightColour", &C::HighlightColour)
                                      .Field("HighlightDuration", &C::HighlightDuration)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
