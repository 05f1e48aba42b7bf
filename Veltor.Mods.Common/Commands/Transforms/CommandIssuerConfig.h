#pragma once

// The settings most command-issuing components share: the pointers shown
// while the command can and cannot be given, the feedback of an accepted
// command, the colour of the queued command's target line (none draws no
// line) and the priority of the component's target rule.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class CommandIssuerConfig : public ConditionalComponentConfig {
public:
    static constexpr ArgbColor MoveLineColor{0xFF008000};
    static constexpr ArgbColor AttackLineColor{0xFFDC143C};

    std::string Pointer;
    std::string BlockedPointer;
    std::string CommandFeedback;
    std::optional<ArgbColor> TargetLineColor{MoveLineColor};
    int32_t RulePriority = 5;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    CommandIssuerConfig();
};

} // namespace Veltor::Common
