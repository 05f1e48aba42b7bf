#pragma once

// A pickup effect that grants a flag, through the external flag granters
// named for it, to the collector and to up to MaxExtraTargets (any number
// when negative) of its owner's entities within Range of the box, nearest
// first, GrantCount times each, with the box as the source. A granter that
// stops accepting the box hands on to the next one that accepts. Drawn
// only for a collector with a granter that accepts the box.

#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ExternalFlagGranter;

class FlagGrantEffectConfig final : public PickupEffectConfig {
public:
    std::string FlagName;
    int32_t GrantCount = 1;
    int32_t DurationTicks = 0;
    int32_t Range = 3;
    int32_t MaxExtraTargets = 4;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlagGrantEffect final : public PickupEffect {
public:
    FlagGrantEffect(EntityInitContext& context, const FlagGrantEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    // The entity has a granter of the flag that accepts the box now.
    bool Accepts(const SimEntity& entity) const;
    // The grants to one entity; returns how many were made.
    int32_t GrantTo(SimEntity& entity) const;
    // The nearby entities an activation grants to after the collector.
    std::vector<SimEntity*> ExtraTargets(const SimEntity& collector) const;

    int32_t ShareFor(SimEntity& collector) override;
    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<ExternalFlagGranter*> Granters(const SimEntity& entity) const;

    const FlagGrantEffectConfig* config_;
};

} // namespace Veltor::Common
