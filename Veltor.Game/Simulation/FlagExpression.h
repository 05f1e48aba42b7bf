#pragma once

// A boolean condition over an entity's state flags, read from the rules. A
// name that has no entry in the levels counts as not set.

#include "Veltor.Game/Simulation/StateFlagTypes.h"

#include <string>
#include <vector>

namespace Veltor {

class FlagExpression {
public:
    virtual ~FlagExpression() = default;
    // Every flag name the condition reads, each once.
    virtual const std::vector<std::string>& FlagNames() const = 0;
    virtual bool Evaluate(const StateFlagLevels& levels) const = 0;
};

} // namespace Veltor
