#pragma once

// The rules of a component that lets its owner (and the participants whose
// stance, seen from the owner, lies within ValidRelations) see the area
// where its entity died for Duration ticks. With DamageTypes set, only a
// death by one of those kinds of damage reveals.
//
//     DestructionSightPulseComponent:
//         DamageTypes: explosion
//         Duration: 50
//         Radius: 2c0

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Visibility/SightPulseConfig.h"

#include <memory>

namespace Veltor::Common {

class DestructionSightPulseComponentConfig final : public SightPulseConfig {
public:
    // Empty: every death reveals.
    DamageKindSet DamageTypes;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
