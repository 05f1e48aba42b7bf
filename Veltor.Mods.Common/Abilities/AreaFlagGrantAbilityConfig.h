#pragma once

// A charged ability that, aimed at a map cell, grants a state flag to the
// suitable entities on a footprint of cells around it. The flag goes through
// each target's ExternalFlagGranter, with the ability's entity as the
// source, so the granter's caps and durations apply. A target is an entity
// on a footprint cell whose owner the ability's owner regards within
// RelationshipMask (4: allies, the owner itself included) and that has a
// granter of one of FlagNames willing to take a grant from the ability's
// entity.
//
// Footprint is read row by row over FootprintSize (whitespace dropped); each
// 'x' marks a cell. The default, an empty footprint, marks none.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AreaFlagGrantAbilityConfig final : public ChargedAbilityConfig {
public:
    static constexpr std::string_view DefaultFootprint = "";
    static constexpr Int2Pair DefaultFootprintSize{0, 0};

    AreaFlagGrantAbilityConfig() : ChargedAbilityConfig("AreaFlagGrantAbilityConfig") {}

    std::set<std::string> FlagNames;
    std::string Footprint{DefaultFootprint};
    // Played at the target when the ability is carried out.
    std::string TargetSound;
    // Spoken by the ability's entity when it is carried out.
    std::string ActivationVoice = "Action";
    // The tile the aiming mode draws on each footprint cell: frame 0 of the
    // sequence.
    std::string FootprintImage = "overlay";
    std::string FootprintSequence = "target-select";
    // Handed to the granter; below 1 the grant lasts until revoked.
    int32_t GrantDuration = 0;
    Int2Pair FootprintSize = DefaultFootprintSize;
    int32_t RelationshipMask = 4;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
