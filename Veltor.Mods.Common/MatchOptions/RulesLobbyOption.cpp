/*
 * Offers a configurable drop-down of values to the lobby and records the chosen one on a component
 * when its entity is created. LobbyOptions and Created both use the config's OptionId, so the
 * value is read back under the id it was offered under.
 */
#include "Veltor.Mods.Common/MatchOptions/RulesLobbyOption.h"

#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"

namespace Veltor::Common {

MatchOptionSequence RulesLobbyOptionConfig::LobbyOptions(const MapEntry&) const {
    // Unlike the one-switch options, this lambda copies nothing up front: it reads the config
    // through this pointer when it runs, so the config must outlive the sequence.
    return MatchOptionSequence([this] {
        MatchOptionSequence::Records records;
        // The descriptor is given a plain string as its default, so an unset DefaultValue is
        // passed as an empty one. ValueLabels is passed without a move, leaving the config's table
        // intact for another run.
        records.push_back(std::make_unique<ChoiceOptionDescriptor>(OptionId, OptionLabel, OptionDescription, IsVisible,
                                                                   DisplayOrder, ValueLabels,
                                                                   DefaultValue.value_or(std::string()), IsLocked));
        return records;
    });
}

std::unique_ptr<Object> RulesLobbyOptionConfig::Create(EntityInitContext&) const {
    return std::make_unique<RulesLobbyOption>(this);
}

const TypeInfo& RulesLobbyOptionConfig::StaticType() {
    using C = RulesLobbyOptionConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("RulesLobbyOptionConfig")
                                      .Base<ComponentConfig>()
                                      .Field("OptionId", &C::OptionId)
                                      .Field("OptionLabel", &C::OptionLabel)
                                      .Field("OptionDescription", &C::OptionDescription)
                                      .Field("DefaultValue", &C::DefaultValue)
                                      .Field("ValueLabels", &C::ValueLabels)
                                      .Field("IsLocked", &C::IsLocked)
                                      .Field("IsVisible", &C::IsVisible)
                                      .Field("DisplayOrder", &C::DisplayOrder)
                                      .Creatable();
    return info;
}

void RulesLobbyOption::Created(SimEntity& entity) {
    const SessionGlobalSettings* settings = MatchSettingsOf(entity.World());
    // DefaultValue is handed on as it is, without the empty-string replacement made in
    // LobbyOptions. With no session settings, a default of "a" is stored as "a" and an unset
    // default is assigned still unset.
    chosenValue_ =
        settings == nullptr ? config_->DefaultValue : settings->OptionValue(config_->OptionId, config_->DefaultValue);
}

const TypeInfo& RulesLobbyOption::StaticType() {
    // The chosen value is not described as a property here, only the listener interface.
    static const TypeInfo& info = TypeInfo::Describe<RulesLobbyOption>("RulesLobbyOption").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
