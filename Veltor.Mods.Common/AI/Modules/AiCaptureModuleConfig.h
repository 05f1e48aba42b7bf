#pragma once

// The tuning of a computer participant's captures, on the participant's
// own entity: which of its units capture (none switches the module off),
// which kinds of target it wants (lower-case descriptor names; none: any),
// how often it decides, how many of the most valuable targets it keeps, and
// which participants, by relation mask (1 enemy, 2 neutral, 4 ally), it may
// pick a target participant from.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class AiCaptureModuleConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> CapturerNames;
    std::set<std::string> TargetNames;
    int32_t CaptureInterval = 375;
    // Taken as at least 1.
    int32_t TargetLimit = 10;
    bool VisibleTargetsOnly = true;
    int32_t TargetRelations = 3;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
