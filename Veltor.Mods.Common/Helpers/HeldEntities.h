#pragma once

// Entities remembered by weak reference, so that one that was destroyed and
// freed reads as gone instead of dangling.

#include <memory>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// The held entities that still exist and are not destroyed, in order.
std::vector<SimEntity*> LiveHeldEntities(const std::vector<std::weak_ptr<SimEntity>>& held);

} // namespace Veltor::Common
