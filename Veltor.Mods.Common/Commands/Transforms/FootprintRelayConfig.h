#pragma once

// The settings the footprint relays of targeted commands share (see
// FootprintRelay): the pointers while a target is and is not accepted, the
// command's feedback, the colour of the waiting command's line, and
// whether the command needs the force modifier (4).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Common {

class FootprintRelayConfig : public ConditionalComponentConfig {
public:
    std::string TargetCursor;
    std::string BlockedTargetCursor;
    std::string CommandFeedback;
    ArgbColor TargetLineColor{0xFF008000};
    bool ForceOnly = false;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    FootprintRelayConfig();
};

} // namespace Veltor::Common
