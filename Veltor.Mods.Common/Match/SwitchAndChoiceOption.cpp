#include "Veltor.Mods.Common/Match/SwitchAndChoiceOption.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Simulation/DescriptorName.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Match/KeyedChoiceRegistry.h"
#include "Veltor.Mods.Common/Match/MatchSettingsOf.h"

#include <fmt/format.h>

namespace Veltor::Common {

MatchOptionSequence SwitchAndChoiceOptionConfig::Options(const MapEntry&) const {
    return MatchOptionSequence([this] {
        MatchOptionSequence::Records records;
        records.push_back(std::make_unique<SwitchOptionDescriptor>(std::string(SwitchId), SwitchLabel,
                                                                   SwitchDescription, SwitchVisible,
                                                                   SwitchDisplayOrder, SwitchEnabled, SwitchLocked));
        if (!MapChoices.Empty())
            records.push_back(std::make_unique<ChoiceOptionDescriptor>(std::string(ChoiceId), ChoiceLabel,
                                                                       ChoiceDescription, ChoiceVisible,
                                                                       ChoiceDisplayOrder, MapChoices, ChoiceDefault,
                                                                       ChoiceLocked));
        if (registry_ != nullptr)
            records.push_back(std::make_unique<ChoiceOptionDescriptor>(
                std::string(RegistryId), RegistryLabel, RegistryDescription, RegistryVisible, RegistryDisplayOrder,
                *registry_, RegistryDefault.value_or(std::string()), RegistryLocked));
        return records;
    });
}

void SwitchAndChoiceOptionConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    registry_ = nullptr;
    const EntityDescriptor* world =
        rules.Descriptors().TryGetValue(AsciiLowerCase(DescriptorNameText(DescriptorName::World)));
    if (world != nullptr)
        if (const KeyedChoiceRegistry* registry = world->GetConfigOrDefault<KeyedChoiceRegistry>())
            registry_ = &registry->Choices();
    if (RegistryDefault && (registry_ == nullptr || !registry_->Contains(*RegistryDefault)))
        throw ContentError(fmt::format("The match option's RegistryDefault '{}' names no registered choice.",
                                       *RegistryDefault));
}

std::unique_ptr<Object> SwitchAndChoiceOptionConfig::Create(EntityInitContext&) const {
    return std::make_unique<SwitchAndChoiceOption>(this);
}

const TypeInfo& SwitchAndChoiceOptionConfig::StaticType() {
    using C = SwitchAndChoiceOptionConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("SwitchAndChoiceOptionConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("SwitchLabel", &C::SwitchLabel)
                                      .Field("SwitchDescription", &C::SwitchDescription)
                                      .Field("ChoiceLabel", &C::ChoiceLabel)
                                      .Field("ChoiceDescription", &C::ChoiceDescription)
                                      .Field("RegistryLabel", &C::RegistryLabel)
                                      .Field("RegistryDescription", &C::RegistryDescription)
                                      .Field("ChoiceDefault", &C::ChoiceDefault)
                                      .Field("RegistryDefault", &C::RegistryDefault)
                                      .Field("SwitchEnabled", &C::SwitchEnabled)
                                      .Field("SwitchLocked", &C::SwitchLocked)
                                      .Field("SwitchVisible", &C::SwitchVisible)
                                      .Field("SwitchDisplayOrder", &C::SwitchDisplayOrder)
                                      .Field("ChoiceLocked", &C::ChoiceLocked)
                                      .Field("ChoiceVisible", &C::ChoiceVisible)
                                      .Field("ChoiceDisplayOrder", &C::ChoiceDisplayOrder)
                                      .Field("RegistryLocked", &C::RegistryLocked)
                                      .Field("RegistryVisible", &C::RegistryVisible)
                                      .Field("RegistryDisplayOrder", &C::RegistryDisplayOrder)
                                      .Field("MapChoices", &C::MapChoices)
                                      .Creatable();
    return info;
}

void SwitchAndChoiceOption::Created(SimEntity& entity) {
    const SessionGlobalSettings* settings = MatchSettingsOf(entity.World());
    switchValue_ = settings == nullptr ? config_->SwitchEnabled
                                       : settings->OptionEnabledOrDefault(SwitchAndChoiceOptionConfig::SwitchId,
                                                                          config_->SwitchEnabled);
    choiceValue_ = settings == nullptr
                       ? config_->ChoiceDefault
                       : settings->OptionValue(SwitchAndChoiceOptionConfig::ChoiceId, config_->ChoiceDefault)
                             .value_or(config_->ChoiceDefault);
}

const TypeInfo& SwitchAndChoiceOption::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SwitchAndChoiceOption>("SwitchAndChoiceOption")
            .Interface<CreatedListener>()
            .Property("SwitchValue", &SwitchAndChoiceOption::SwitchValue, &SwitchAndChoiceOption::SetSwitchValue)
            .Property("ChoiceValue", &SwitchAndChoiceOption::ChoiceValue, &SwitchAndChoiceOption::SetChoiceValue);
    return info;
}

} // namespace Veltor::Common
