/*
 * Counts the cooldown down by one per tick and describes its remaining ticks as a synced property.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"

namespace Veltor::Tesk {

void CooldownComponent::Tick(SimEntity&) {
    // While disabled or paused the count stands still and later goes on from the same value. It
    // stops at 0: from 2 it runs 1, 0, 0.
    if (IsDisabled() || IsPaused() || remainingTicks_ <= 0) return;
    --remainingTicks_;
}

const TypeInfo& CooldownComponent::StaticType() {
    using C = CooldownComponent;
    static const TypeInfo& info = TypeInfo::Describe<C>("CooldownComponent")
                                      .Base<Common::TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("RemainingTicks", &C::RemainingTicks, &C::SetRemainingTicks)
                                      .Synced();
    return info;
}

} // namespace Veltor::Tesk
