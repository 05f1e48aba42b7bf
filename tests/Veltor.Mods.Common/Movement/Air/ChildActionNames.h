#pragma once

// The class names of an action's unfinished children, in chain order.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <string>
#include <vector>

namespace Veltor::Common::Testing {

inline std::vector<std::string> ChildActionNames(const EntityAction& action) {
    std::vector<std::string> names;
    for (auto child = action.ChildAction(); child != nullptr; child = child->NextAction())
        names.emplace_back(child->Type().Name());
    return names;
}

} // namespace Veltor::Common::Testing
