#pragma once

// One thing a collected pickup box may do for its collector. The box asks
// each of its effects for a share and runs one drawn by share. The base
// gives the common conditions of the share and the common feedback of an
// activation; the kinds add their own share conditions (ShareFor) and
// actions (Activate, their own first, then the base's).

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Pickups/PickupEffectConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class PickupEffect : public ConditionalComponent {
public:
    static constexpr std::string_view NotificationChannel = "Sounds";

    // The box is the entity of the inits.
    PickupEffect(EntityInitContext& context, const PickupEffectConfig& config);

    const PickupEffectConfig& EffectConfig() const noexcept { return *config_; }
    SimEntity& Box() const noexcept { return *box_; }

    // 0 while disabled, before EarliestFrame, for an excluded collector type
    // or an owner missing the required entries; otherwise ShareFor.
    int32_t GetShare(SimEntity& collector);
    // DrawWeight; kinds answer 0 where they could do nothing useful.
    virtual int32_t ShareFor(SimEntity& collector);
    virtual void Activate(SimEntity& collector);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PickupEffectConfig* config_;
    SimEntity* box_;
};

} // namespace Veltor::Common
