#pragma once

// The settings of a trigger that plays a sequence on one named body of the
// entity while its mover reports a movement kind of the mask, and returns
// the body to its default sequence when none is reported.
//
//     AnimationOnEvent:
//         SequenceName: move
//         BodyName: body
//         MovementMask: 1
//
// The entity kind must have exactly one body animation of that name: the
// rules fail to load otherwise.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AnimationOnEventConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultSequenceName = "move";

    std::string SequenceName{DefaultSequenceName};
    std::string BodyName;
    int32_t MovementMask = 1;

    AnimationOnEventConfig();

    // ContentError unless the kind has exactly one body animation named
    // BodyName.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
