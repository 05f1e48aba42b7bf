#pragma once

// The settings of a player that shows the entity changing between two looks
// on its body animation: the transition sequence once forwards and then the
// hold sequence looping, or the transition once backwards and then the
// body's own default sequence.
//
//     BodyTransition:
//         TransitionSequence: deploy
//         HoldSequence: deployed

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class BodyTransitionConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultTransitionSequence = "deploy";
    static constexpr std::string_view DefaultHoldSequence = "deployed";

    std::string TransitionSequence{DefaultTransitionSequence};
    std::string HoldSequence{DefaultHoldSequence};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
