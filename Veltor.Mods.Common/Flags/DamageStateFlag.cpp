#include "Veltor.Mods.Common/Flags/DamageStateFlag.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"

namespace Veltor::Common {

std::unique_ptr<Object> DamageStateFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<DamageStateFlag>(*this);
}

const TypeInfo& DamageStateFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DamageStateFlagConfig>("DamageStateFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &DamageStateFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("GrantSounds", &DamageStateFlagConfig::GrantSounds)
                                      .Field("RevokeSounds", &DamageStateFlagConfig::RevokeSounds)
                                      .Field("GrantStates", &DamageStateFlagConfig::GrantStates)
                                      .Field("KeepOnceGranted", &DamageStateFlagConfig::KeepOnceGranted)
                                      .Creatable();
    return info;
}

void DamageStateFlag::Created(SimEntity& entity) {
    health_ = entity.GetOrDefault<Health>();
    // An entity without hit points is never hurt.
    Update(entity, health_ != nullptr ? health_->State() : DamageState::Intact);
}

void DamageStateFlag::Update(SimEntity& entity, DamageState state) {
    if (!config_.Contains(state) || token_ != NoFlagToken || config_.FlagName.empty()) return;
    ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
    PlayOneOf(entity, config_.GrantSounds);
}

void DamageStateFlag::OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) {
    if (token_ == NoFlagToken) {
        if (config_.Contains(event.PreviousState)) return;
        Update(entity, health_ != nullptr ? health_->State() : event.NewState);
        return;
    }
    if (config_.KeepOnceGranted || config_.Contains(event.NewState) || !config_.Contains(event.PreviousState)) return;
    ConditionalComponent::GiveBackFlag(entity, token_);
    PlayOneOf(entity, config_.RevokeSounds);
}

const TypeInfo& DamageStateFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DamageStateFlag>("DamageStateFlag")
                                      .Interface<CreatedListener>()
                                      .Interface<DamageStateListener>();
    return info;
}

} // namespace Veltor::Common
