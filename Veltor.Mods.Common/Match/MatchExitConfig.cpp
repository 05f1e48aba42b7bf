/*
 * Describes the match exit settings by field name and makes the component that goes with them. The
 * component is an empty marker object; the settings themselves stay on the config.
 */
#include "Veltor.Mods.Common/Match/MatchExitConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MatchExit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MatchExit>("MatchExit");
    return info;
}

// The component is given neither the context nor this config, so code that needs a setting has to
// take it from the config. A new runtime value would need a constructor argument here.
std::unique_ptr<Object> MatchExitConfig::Create(EntityInitContext&) const { return std::make_unique<MatchExit>(); }

const TypeInfo& MatchExitConfig::StaticType() {
    using C = MatchExitConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MatchExitConfig")
                                      .Base<ComponentConfig>()
                                      .Field("LeaveNotification", &C::LeaveNotification)
                                      .Field("LeaveTextNotification", &C::LeaveTextNotification)
                                      .Field("LeaveDelay", &C::LeaveDelay)
                                      .Field("LockSurrenderAndSave", &C::LockSurrenderAndSave)
                                      .Field("WonVideo", &C::WonVideo)
                                      .Field("LostVideo", &C::LostVideo)
                                      .Field("SkipOutcomeVideo", &C::SkipOutcomeVideo)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
