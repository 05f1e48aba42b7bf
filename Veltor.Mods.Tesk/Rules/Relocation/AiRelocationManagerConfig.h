#pragma once

// The relocations of a computer participant, on the participant's own
// entity: which units jump by their cell relocation, which entities carry
// the group relocation, how often they are looked at, and the distances
// (in cells) that decide a jump.
//
//     AiRelocationManager:
//         RelocatorTypes: ranger
//         BeaconTypes: dominion-beacon, covenant-beacon
//         CheckInterval: 50
//         JumpMinDistance: 3
//         EngageDistance: 12
//         GroupMinimum: 3

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Veltor::Tesk {

class AiRelocationManagerConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> RelocatorTypes;
    std::set<std::string> BeaconTypes;
    int32_t CheckInterval = 50;
    // An idle relocator with no enemy in sight jumps about, at least this
    // far.
    int32_t JumpMinDistance = 3;
    // A relocator with a visible enemy this near jumps at it, busy or not.
    int32_t EngageDistance = 12;
    // The fewest own units in the source area that a group relocation moves.
    int32_t GroupMinimum = 3;

    // ContentError for an interval below 1 or a negative distance.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
