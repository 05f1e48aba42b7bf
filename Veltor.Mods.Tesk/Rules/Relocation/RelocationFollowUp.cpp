/*
 * Looks up the follow-up on the source, not on the moved entity, and calls it when there is one.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/RelocationFollowUp.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Tesk {

void RunRelocationFollowUp(SimEntity& entity, SimEntity* source, Object* first, Object* second) {
    if (source == nullptr) return;
    if (RelocationFollowUp* hook = source->GetOrDefault<RelocationFollowUp>())
        hook->FollowUp(entity, *source, first, second);
}

} // namespace Veltor::Tesk
