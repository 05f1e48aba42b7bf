#pragma once

// An attack carried out by going to the target entity and moving into its
// occupant slot (see ContactFlagAttack): the attacker holds ContactFlag
// while it is within ContactRange of the target on the way, and the slot
// keeps OccupantValue for it once it is inside.
//
//     ContactFlagAttack:
//         Armaments: primary
//         ContactFlag: latched
//         ContactRange: 512

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ContactFlagAttackConfig final : public Common::AttackComponentConfig {
public:
    static constexpr std::string_view DefaultContactFlag = "contact";

    // Empty for none.
    std::string ContactFlag{DefaultContactFlag};
    WorldLength ContactRange{0};
    // The ticks between the occupant's hits of its host, less one.
    int32_t OccupantValue = 0;
    // What the occupant does to its host every OccupantValue + 1 ticks, and
    // the kinds of the host's death it survives.
    DamageKindSet PeriodicDamageTypes;
    DamageKindSet SurviveDamageTypes;
    int32_t DamageAmount = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
