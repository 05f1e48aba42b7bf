/*
 * Builds the capture notifier and describes the notices for both sides, along with the choice of
 * voice for each.
 */
#include "Veltor.Mods.Common/Notifiers/CaptureNotifierConfig.h"

#include "Veltor.Mods.Common/Notifiers/CaptureNotifier.h"

namespace Veltor::Common {

std::unique_ptr<Object> CaptureNotifierConfig::Create(EntityInitContext&) const {
    // The notifier refers to this object and does not copy it, so the configuration has to live at
    // least as long as the components made from it.
    return std::make_unique<CaptureNotifier>(*this);
}

const TypeInfo& CaptureNotifierConfig::StaticType() {
    using C = CaptureNotifierConfig;
    // The reference is static, so the description is built on the first call and later calls
    // return the same one.
    static const TypeInfo& info = TypeInfo::Describe<C>("CaptureNotifierConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Notification", &C::Notification)
                                      .Field("TextNotification", &C::TextNotification)
                                      .Field("LossNotification", &C::LossNotification)
                                      .Field("LossTextNotification", &C::LossTextNotification)
                                      .Field("CaptureVoiceFromNewOwner", &C::CaptureVoiceFromNewOwner)
                                      .Field("LossVoiceFromNewOwner", &C::LossVoiceFromNewOwner)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
