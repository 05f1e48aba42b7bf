#pragma once

// Leaves a mark where its entity is hit: at the end of the frame of a hit
// whose damage kinds overlap DamageKinds (an empty set takes every hit),
// the cells within Radius of the entity are revealed to the owner's allies
// (the participants whose relation lies in RelationMask) for Duration
// ticks. Owners that take no part in the fighting leave no mark.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>

namespace Veltor::Common {

class RevealOnHitConfig : public ConditionalComponentConfig {
public:
    DamageKindSet DamageKinds;
    int32_t Radius = 1536;
    // The cells count as seen by an entity's sight; otherwise they are only
    // revealed.
    bool CountsAsSight = true;
    int32_t RelationMask = 4;
    int32_t Duration = 25;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
