#pragma once

// Collects the target lines an action shows, in their order.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {

inline std::vector<TargetLineNode> LinesOf(std::shared_ptr<const EntityAction> action, const SimEntity& entity) {
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : TargetLineNodesOf(std::move(action), entity)) lines.push_back(line);
    return lines;
}
// The same of an action held by a plain pointer or reference.
inline std::vector<TargetLineNode> LinesOf(const TargetLineSource& action, const SimEntity& entity) {
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : action.TargetLineNodes(entity)) lines.push_back(line);
    return lines;
}

} // namespace Veltor::Common::Testing
