#pragma once

// A pickup effect that raises the collector, and up to MaxExtraTargets
// (any number when negative) of its owner's entities within Range of the
// box that can still gain a level, by Levels levels at the end of the
// frame. Drawn only for a collector that can still gain a level.

#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class LevelUpEffectConfig final : public PickupEffectConfig {
public:
    int32_t Levels = 1;
    int32_t Range = 3;
    int32_t MaxExtraTargets = 4;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class LevelUpEffect final : public PickupEffect {
public:
    LevelUpEffect(EntityInitContext& context, const LevelUpEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    // The entities an activation raises: the nearby ones in query order,
    // then the collector.
    std::vector<SimEntity*> Targets(SimEntity& collector) const;

    int32_t ShareFor(SimEntity& collector) override;
    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const LevelUpEffectConfig* config_;
};

} // namespace Veltor::Common
