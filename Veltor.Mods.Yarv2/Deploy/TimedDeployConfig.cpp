/*
 * Creates TimedDeploy components and maps the names used in data to the members of their config. A
 * field that data leaves out keeps the default set in the class, such as 0 ticks for both phases
 * or no sequence.
 */
#include "Veltor.Mods.Yarv2/Deploy/TimedDeployConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Yarv2/Deploy/TimedDeploy.h"

namespace Veltor::Yarv2 {

// The component keeps a pointer to this config and reads it throughout its life, so the config
// must outlive every component made from it.
std::unique_ptr<Object> TimedDeployConfig::Create(EntityInitContext&) const {
    return std::make_unique<TimedDeploy>(*this);
}

const TypeInfo& TimedDeployConfig::StaticType() {
    using C = TimedDeployConfig;
    // Each StateFlagNameField marker stands directly after the flag field it belongs to, so keep
    // the pairs together when adding fields. The description is built once, on the first call, and
    // later calls return the same object.
    static const TypeInfo& info = TypeInfo::Describe<C>("TimedDeployConfig")
                                      .Base<Common::TwoConditionComponentConfig>()
                                      .Field("TransitionFlag", &C::TransitionFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("DeployedFlag", &C::DeployedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("DeployCursor", &C::DeployCursor)
                                      .Field("DeployBlockedCursor", &C::DeployBlockedCursor)
                                      .Field("DeploySequence", &C::DeploySequence)
                                      .Field("UndeploySequence", &C::UndeploySequence)
                                      .Field("BodyNames", &C::BodyNames)
                                      .Field("DeploySound", &C::DeploySound)
                                      .Field("UndeploySound", &C::UndeploySound)
                                      .Field("DeployVoice", &C::DeployVoice)
                                      .Field("CooldownTicks", &C::CooldownTicks)
                                      .Field("DeployedTicks", &C::DeployedTicks)
                                      .Field("DeployFacing", &C::DeployFacing)
                                      .Field("StartReady", &C::StartReady)
                                      .Field("ShowProgress", &C::ShowProgress)
                                      .Field("CooldownColour", &C::CooldownColour)
                                      .Field("ActiveColour", &C::ActiveColour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
