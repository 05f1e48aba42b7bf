/*
 * Steps along ReplacedBy links until there is none.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/ReplacementChain.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Yarv2 {

SimEntity* LatestReplacement(SimEntity* entity) noexcept {
    // At the limit, the entity reached by the last step is returned, not null.
    for (int32_t step = 0; entity != nullptr && step < MaxReplacementSteps; ++step) {
        SimEntity* next = entity->ReplacedBy();
        if (next == nullptr) break;
        entity = next;
    }
    return entity;
}

} // namespace Veltor::Yarv2
