#pragma once

// The entity's speech set: the rule set's table of spoken phrases under the
// name SpeechSet (matched in lower case). Volume is the volume of phrases
// played without a position.
//
//     SpeechSet:
//         SpeechSet: Infantry
//         Volume: 0.8

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <optional>
#include <string>

namespace Veltor::Common {

class SpeechSetComponentConfig final : public ConditionalComponentConfig {
public:
    std::optional<std::string> SpeechSet;
    float Volume = 1.0F;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
