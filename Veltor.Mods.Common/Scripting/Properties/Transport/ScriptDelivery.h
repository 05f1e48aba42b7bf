#pragma once

// The entities a delivery created, as scripts are handed them.

#include <memory>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

std::vector<SimEntity*> ScriptEntityList(const std::vector<std::shared_ptr<SimEntity>>& entities);

} // namespace Veltor::Common
