/*
 * Holds the state flag on behalf of the timer: ToggledChargeTimer calls SwitchOn and SwitchOff on
 * every provider that feeds it, and flagToken_ carries the grant from one call to the other.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProvider.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledChargeTimer.h"

namespace Veltor::Tesk {

void ToggledPowerProvider::SwitchOn() {
    switchedOn_ = true;
    ObtainFlag(Entity(), config_->GrantedFlag, flagToken_);
}

void ToggledPowerProvider::SwitchOff() {
    switchedOn_ = false;
    GiveBackFlag(Entity(), flagToken_);
}

std::unique_ptr<Common::ChargeTimer> ToggledPowerProvider::CreateTimer(const std::string& key,
                                                                       Common::ChargeTimerManager& manager) {
    // The timer gets this provider's own configuration, whose type is the one
    // ToggledChargeTimer::ToggleConfig insists on.
    return std::make_unique<ToggledChargeTimer>(key, *config_, manager);
}

const TypeInfo& ToggledPowerProvider::StaticType() {
    using C = ToggledPowerProvider;
    // SetSwitchedOn, registered as the setter, changes the mark alone and leaves the flag as it
    // is.
    static const TypeInfo& info = TypeInfo::Describe<C>("ToggledPowerProvider")
                                      .Base<Common::ChargedAbility>()
                                      .Interface<SyncedComponent>()
                                      .Property("SwitchedOn", &C::SwitchedOn, &C::SetSwitchedOn)
                                      .Synced();
    return info;
}

} // namespace Veltor::Tesk
