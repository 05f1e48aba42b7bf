#pragma once

// An idle entity attacks a random entity within reach of its armaments (or
// of its scanners), allies first; entities of ExcludedTargetTypes are never
// picked.
//
//     IdleNearbyTargeting:
//         ExcludedTargetTypes: Structure

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class IdleNearbyTargetingConfig final : public ConditionalComponentConfig {
public:
    TargetTypeSet ExcludedTargetTypes;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
