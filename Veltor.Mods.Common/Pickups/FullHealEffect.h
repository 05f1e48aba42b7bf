#pragma once

// A pickup effect that restores every living entity of the collector's
// owner to full hit points, or only those of the listed target types.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

namespace Veltor::Common {

class FullHealEffectConfig final : public PickupEffectConfig {
public:
    // Empty: every type.
    TargetTypeSet ValidTargetTypes;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FullHealEffect final : public PickupEffect {
public:
    FullHealEffect(EntityInitContext& context, const FullHealEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FullHealEffectConfig* config_;
};

} // namespace Veltor::Common
