/*
 * Obtains the configured flag on enabling and, unless KeepAfterDisable is set, gives it back on
 * disabling, with token_ linking the two hooks.
 */
#include "Veltor.Mods.Common/Flags/FlagWhileEnabled.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

namespace Veltor::Common {

std::unique_ptr<Object> FlagWhileEnabledConfig::Create(EntityInitContext&) const {
    return std::make_unique<FlagWhileEnabled>(*this);
}

const TypeInfo& FlagWhileEnabledConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagWhileEnabledConfig>("FlagWhileEnabledConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &FlagWhileEnabledConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("KeepAfterDisable", &FlagWhileEnabledConfig::KeepAfterDisable)
                                      .Creatable();
    return info;
}

void FlagWhileEnabled::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // Tested after the base step, so a component without a flag name still goes through the base
    // enabling.
    if (config_.FlagName.empty()) return;
    ObtainFlag(entity, config_.FlagName, token_);
}

void FlagWhileEnabled::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // With KeepAfterDisable token_ is left untouched as well, so Token() goes on reporting the
    // held grant while the component is disabled.
    if (!config_.KeepAfterDisable) GiveBackFlag(entity, token_);
}

const TypeInfo& FlagWhileEnabled::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagWhileEnabled>("FlagWhileEnabled").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
