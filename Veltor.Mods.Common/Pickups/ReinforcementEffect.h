#pragma once

// Units for a side that may have lost its base: spawned as SpawnUnitsEffect
// spawns them, and weighed NoBaseShares instead of DrawWeight when nothing
// of the collector's owner carries a BaseMarker.

#include "Veltor.Mods.Common/Pickups/SpawnUnitsEffect.h"

#include <cstdint>

namespace Veltor::Common {

class ReinforcementEffectConfig final : public SpawnUnitsEffectConfig {
public:
    int32_t NoBaseShares = 1000;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ReinforcementEffect final : public SpawnUnitsEffect {
public:
    ReinforcementEffect(EntityInitContext& context, const ReinforcementEffectConfig& config)
        : SpawnUnitsEffect(context, config), config_(&config) {}

    static bool OwnerHasBase(const SimEntity& collector);
    int32_t ShareFor(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ReinforcementEffectConfig* config_;
};

} // namespace Veltor::Common
