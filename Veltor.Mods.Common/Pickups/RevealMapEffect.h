#pragma once

// A pickup effect that explores the whole map for the collector's owner,
// and with IncludeAllies for every participant allied to it.

#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <vector>

namespace Veltor {
class VisibilityLayer;
}

namespace Veltor::Common {

// The visibility layers of the collector's owner, or with includeAllies of
// every participant of the world allied to it (the owner among them), in
// the world's participant order.
std::vector<VisibilityLayer*> MapEffectLayers(const SimEntity& collector, bool includeAllies);

class RevealMapEffectConfig final : public PickupEffectConfig {
public:
    bool IncludeAllies = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class RevealMapEffect final : public PickupEffect {
public:
    RevealMapEffect(EntityInitContext& context, const RevealMapEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RevealMapEffectConfig* config_;
};

} // namespace Veltor::Common
