#pragma once

// A door-like look: on request the named body plays its opening sequence
// once, then loops the open sequence; on a close request it plays the
// closing sequence once and returns to its default. When the entity is
// open, a voice that knows the "Opened" line speaks it.
//
//     AnimatedStateComponent:
//         OpenSequence: open
//         LoopSequence: open-idle
//         CloseSequence: close

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Tesk {

class AnimatedStateComponentConfig : public ConditionalComponentConfig {
public:
    std::string OpenSequence = "open";
    std::string LoopSequence = "open-idle";
    std::string CloseSequence = "close";
    std::string Body;

    AnimatedStateComponentConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
