/*
 * Looks the cell up in the visibility layer of the owner's participant entity, not of the moving
 * entity.
 */
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"

namespace Veltor::Common {

bool IsExploredByOwner(const SimEntity* entity, PackedCell cell) {
    if (entity == nullptr || entity->Owner() == nullptr) return true;
    const SimEntity* own = entity->Owner()->ParticipantEntity();
    const VisibilityLayer* layer = own == nullptr ? nullptr : own->GetOrDefault<VisibilityLayer>();
    // The null test guards the call: IsExplored runs only on a layer that was found.
    return layer == nullptr || layer->IsExplored(cell);
}

} // namespace Veltor::Common
