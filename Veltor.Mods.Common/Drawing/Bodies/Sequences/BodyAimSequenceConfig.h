#pragma once

// Shows an aiming sequence on the named body in place of its default while
// any attack component of the entity attacks. The descriptor must have a
// body animation of that name.
//
//     BodyAimSequence:
//         AimSequence: aim

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Common {

class BodyAimSequenceConfig : public ConditionalComponentConfig {
public:
    // Kept for the rules; the aiming is the attack components'.
    std::string WeaponName;
    std::string AimSequence;
    std::string BodyName;

    BodyAimSequenceConfig();

    // ContentError naming the kind and BodyName when the descriptor has no
    // body animation of that name.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
