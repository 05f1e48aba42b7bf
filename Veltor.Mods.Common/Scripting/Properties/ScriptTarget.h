#pragma once

// The entity a script names as the target of an order: nil is an
// ArgumentNullError naming the parameter, before anything is ordered.

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

inline SimEntity& RequireScriptTarget(SimEntity* target, const char* parameter = "target") {
    if (target == nullptr) throw ArgumentNullError(parameter);
    return *target;
}

} // namespace Veltor::Common
