/*
 * Decides which commands arm the delayed notice, builds the component that asks this question, and
 * describes the rules' fields by name.
 */
#include "Veltor.Mods.Common/Notifiers/DelayedCommandNoticeConfig.h"

#include "Veltor.Mods.Common/Notifiers/DelayedCommandNotice.h"

#include <algorithm>

namespace Veltor::Common {

bool DelayedCommandNoticeConfig::Arms(std::string_view command) const {
    // A given list replaces the defaults and does not add to them: with only "Guard" listed,
    // "Deploy" no longer arms. Names must match exactly, including case.
    if (!CommandNames.empty())
        return std::find(CommandNames.begin(), CommandNames.end(), command) != CommandNames.end();
    return command == NoticeCommandA || command == NoticeCommandB || command == NoticeCommandC;
}

std::unique_ptr<Object> DelayedCommandNoticeConfig::Create(EntityInitContext&) const {
    return std::make_unique<DelayedCommandNotice>(*this);
}

// The three default command names are constants and not fields, so CommandNames is the way to
// change them through this description.
const TypeInfo& DelayedCommandNoticeConfig::StaticType() {
    using C = DelayedCommandNoticeConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DelayedCommandNoticeConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Notification", &C::Notification)
                                      .Field("Text", &C::Text)
                                      .Field("CommandNames", &C::CommandNames)
                                      .Field("Delay", &C::Delay)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
