/*
 * Offers one match switch under a fixed id and stores its chosen value on a component. Options
 * describes the switch, Create makes the component from the config, and Created looks the value up
 * under the same id.
 */
#include "Veltor.Mods.Common/MatchOptions/MatchOption.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"

namespace Veltor::Common {

MatchOptionSequence MatchOptionConfig::Options(const MapEntry&) const {
    // The config's values are copied now, so later changes to it do not reach a sequence already
    // returned.
    return OneSwitchOption(OptionId, Label, Description, Visible, DisplayOrder, Enabled, Locked);
}

std::unique_ptr<Object> MatchOptionConfig::Create(EntityInitContext&) const {
    return std::make_unique<MatchOption>(this);
}

const TypeInfo& MatchOptionConfig::StaticType() {
    using C = MatchOptionConfig;
    // OptionId is a compile-time constant shared by all instances, so it is not among the
    // described fields.
    static const TypeInfo& info = TypeInfo::Describe<C>("MatchOptionConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Label", &C::Label)
                                      .Field("Description", &C::Description)
                                      .Field("Enabled", &C::Enabled)
                                      .Field("Locked", &C::Locked)
                                      .Field("Visible", &C::Visible)
                                      .Field("DisplayOrder", &C::DisplayOrder)
                                      .Creatable();
    return info;
}

void MatchOption::Created(SimEntity& entity) {
    // Overwrites the constructor's value; Enabled is used again when the world has no session
    // settings.
    value_ = SwitchOf(entity.World(), MatchOptionConfig::OptionId, config_->Enabled);
}

const TypeInfo& MatchOption::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MatchOption>("MatchOption")
                                      .Interface<CreatedListener>()
                                      .Property("Value", &MatchOption::Value, &MatchOption::SetValue);
    return info;
}

} // namespace Veltor::Common
