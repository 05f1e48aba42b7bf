#pragma once

// A pickup effect that creates one entity of EntityType for the collector's
// owner at the end of the frame (with the owner as its only init value).
// The type name is lower-cased when the rules are loaded, and a type the
// rules lack is refused then.

#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <string>

namespace Veltor::Common {

class SpawnEntityEffectConfig final : public PickupEffectConfig {
public:
    std::string EntityType;

    // ContentError naming the type when the rules have no such descriptor.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SpawnEntityEffect final : public PickupEffect {
public:
    SpawnEntityEffect(EntityInitContext& context, const SpawnEntityEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SpawnEntityEffectConfig* config_;
};

} // namespace Veltor::Common
