#include "Veltor.Mods.Common/Flags/ConditionFlags.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> EnabledFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<EnabledFlag>(*this);
}

const TypeInfo& EnabledFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EnabledFlagConfig>("EnabledFlagConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &EnabledFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

void EnabledFlag::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    if (!config_.FlagName.empty()) token_ = entity.GrantFlag(config_.FlagName);
}

void EnabledFlag::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    GiveBackFlag(entity, token_);
}

void EnabledFlag::Disposing(SimEntity& entity) { GiveBackFlag(entity, token_); }

const TypeInfo& EnabledFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EnabledFlag>("EnabledFlag")
                                      .Base<ConditionalComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

std::unique_ptr<Object> StateMaskFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<StateMaskFlag>(*this);
}

const TypeInfo& StateMaskFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StateMaskFlagConfig>("StateMaskFlagConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &StateMaskFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("StateMask", &StateMaskFlagConfig::StateMask)
                                      .Creatable();
    return info;
}

void StateMaskFlag::OnCreated(SimEntity& entity) {
    source_ = entity.GetOrDefault<IntStateSource>();
    if (source_ == nullptr)
        throw NullReferenceError(
            fmt::format("The state flag '{}' of {} has no state to watch.", config_.FlagName, entity.ToString()));
    ConditionalComponent::OnCreated(entity);
}

void StateMaskFlag::Update(SimEntity& entity, int32_t state) {
    if (!IsDisabled() && (state & config_.StateMask) != 0 && !config_.FlagName.empty())
        ObtainFlag(entity, config_.FlagName, token_);
    else
        GiveBackFlag(entity, token_);
}

void StateMaskFlag::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    if (source_ != nullptr) Update(entity, source_->CurrentState());
}

void StateMaskFlag::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    if (source_ != nullptr) Update(entity, source_->CurrentState());
}

const TypeInfo& StateMaskFlag::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StateMaskFlag>("StateMaskFlag").Base<ConditionalComponent>().Interface<IntStateListener>();
    return info;
}

} // namespace Veltor::Common
