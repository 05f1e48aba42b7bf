/*
 * Filters weak references down to entities still alive, keeping their order.
 */
#include "Veltor.Mods.Common/Helpers/HeldEntities.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

// The returned pointers own nothing, since each lock ends with its loop pass.
std::vector<SimEntity*> LiveHeldEntities(const std::vector<std::weak_ptr<SimEntity>>& held) {
    std::vector<SimEntity*> live;
    for (const auto& weak : held)
        if (auto e = weak.lock(); e != nullptr && !e->Destroyed()) live.push_back(e.get());
    return live;
}

} // namespace Veltor::Common
