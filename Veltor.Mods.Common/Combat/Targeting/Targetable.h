#pragma once

// Makes its entity a target of the given types for weapons, attacks and the
// computer players' target searches:
//
//     Targetable:
//         TargetTypes: Ground, Vehicle
//
// Anyone may target it; a disabled component reports no types, so an
// entity whose targetable components are all disabled cannot be attacked.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class TargetableConfig final : public ConditionalComponentConfig {
public:
    TargetTypeSet TargetTypes;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class Targetable final : public ConditionalComponent, public TargetTypeSource {
public:
    explicit Targetable(const TargetableConfig& config) : ConditionalComponent(&config), config_(&config) {}

    TargetTypeSet TargetTypes() const override { return config_->TargetTypes; }
    bool IsTargetableBy(const SimEntity& entity, const ParticipantObject* participant) const override;
    bool TargetingAllowed() const override { return true; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TargetableConfig* config_;
};

} // namespace Veltor::Common
