/*
 * Offers a lobby checkbox and, when the entity is created, picks which set of names the component
 * grants. The choice is a pointer to either the config's own set or a shared empty one, so no
 * names are copied.
 */
#include "Veltor.Mods.Common/MatchOptions/LobbyCheckboxGrant.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"

namespace Veltor::Common {

MatchOptionSequence LobbyCheckboxGrantConfig::LobbyOptions(const MapEntry&) const {
    // OneSwitchOption copies the id and texts at this call, so the sequence does not depend on the
    // config afterwards.
    return OneSwitchOption(OptionId, OptionLabel, OptionDescription, IsVisible, DisplayOrder, DefaultValue, IsLocked);
}

std::unique_ptr<Object> LobbyCheckboxGrantConfig::Create(EntityInitContext&) const {
    return std::make_unique<LobbyCheckboxGrant>(*this);
}

const TypeInfo& LobbyCheckboxGrantConfig::StaticType() {
    using C = LobbyCheckboxGrantConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("LobbyCheckboxGrantConfig")
                                      .Base<ComponentConfig>()
                                      .Field("OptionId", &C::OptionId)
                                      .Field("OptionLabel", &C::OptionLabel)
                                      .Field("OptionDescription", &C::OptionDescription)
                                      .Field("Names", &C::Names)
                                      .Field("DefaultValue", &C::DefaultValue)
                                      .Field("IsLocked", &C::IsLocked)
                                      .Field("IsVisible", &C::IsVisible)
                                      .Field("DisplayOrder", &C::DisplayOrder)
                                      .Creatable();
    return info;
}

// One empty set lives for the rest of the program, so granted_ is never null and GrantedNames can
// return a reference at any time.
const std::set<std::string>& LobbyCheckboxGrant::NoNames() {
    static const std::set<std::string> none;
    return none;
}

void LobbyCheckboxGrant::Created(SimEntity& entity) {
    // Until this runs nothing is granted, even if DefaultValue is true. Without session settings,
    // a true DefaultValue selects Names.
    granted_ = SwitchOf(entity.World(), config_->OptionId, config_->DefaultValue) ? &config_->Names : &NoNames();
}

const TypeInfo& LobbyCheckboxGrant::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LobbyCheckboxGrant>("LobbyCheckboxGrant").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
