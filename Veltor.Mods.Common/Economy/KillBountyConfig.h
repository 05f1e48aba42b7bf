#pragma once

// Pays whoever kills the entity a share of its value.
//
//     KillBounty:
//         BountyPercent: 25
//         ValidRelations: 1

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>

namespace Veltor::Common {

class KillBountyConfig : public ConditionalComponentConfig {
public:
    // The killing damage must share a kind with these; empty takes any.
    DamageKindSet BountyKinds;
    int32_t BountyPercent = 10;
    // Relations of the killer's owner toward the victim's that pay
    // (1 enemy, 2 neutral, 4 ally).
    int32_t ValidRelations = 3;
    bool ShowBounty = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
