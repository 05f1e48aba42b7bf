#pragma once

// Plays a sequence once on the named body when the named weapon prepares to
// fire (TriggerOn 0) or fires (TriggerOn 1), after Delay ticks. The
// descriptor must have exactly one body animation of that name.
//
//     BodyAttackSequence:
//         WeaponName: primary
//         Sequence: shoot
//         Delay: 2

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class BodyAttackSequenceConfig : public ConditionalComponentConfig {
public:
    // The weapon mount's group name.
    std::string WeaponName;
    // Empty: nothing plays.
    std::string Sequence;
    std::string BodyName;
    int32_t Delay = 0;
    int32_t TriggerOn = 0;

    BodyAttackSequenceConfig();

    // ContentError naming the kind and BodyName unless exactly one body
    // animation of the descriptor has that name.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
