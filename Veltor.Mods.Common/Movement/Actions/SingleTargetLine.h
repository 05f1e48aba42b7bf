#pragma once

// The target line of an action that aims at one target: the target with the
// line colour, nothing without a colour. The sequence reads both as it is
// stepped, so an action passes its own members and lists a target it changed
// before the first step.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineNode.h"

#include <optional>

namespace Veltor::Common {

inline Generator<TargetLineNode> SingleTargetLine(const CommandTarget& target, const std::optional<ArgbColor>& colour) {
    if (!colour) co_return;
    // A named value: g++ 12 destroys a braced temporary of a co_yield twice
    // (here the target's hold on its entity, which then went too early).
    TargetLineNode line{target, *colour, nullptr};
    co_yield line;
}

} // namespace Veltor::Common
