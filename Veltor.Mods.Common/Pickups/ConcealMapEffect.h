#pragma once

// A pickup effect that makes the collector's owner (and with IncludeAllies
// every participant allied to it) forget what it explored, except what its
// sources see now. Useless, and so never drawn, while the owner's map is
// all visible or a concealment blocker of the owner's entity holds.

#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

namespace Veltor::Common {

class ConcealMapEffectConfig final : public PickupEffectConfig {
public:
    bool IncludeAllies = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ConcealMapEffect final : public PickupEffect {
public:
    ConcealMapEffect(EntityInitContext& context, const ConcealMapEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    int32_t ShareFor(SimEntity& collector) override;
    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ConcealMapEffectConfig* config_;
};

} // namespace Veltor::Common
