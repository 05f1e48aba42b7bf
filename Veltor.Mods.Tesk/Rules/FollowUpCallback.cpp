/*
 * Runs the relocation follow-up unless the entity has been destroyed by then, and returns the
 * entity in both cases.
 */
#include "Veltor.Mods.Tesk/Rules/FollowUpCallback.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Tesk/Rules/RelocationFollowUp.h"

namespace Veltor::Tesk {

SimEntity& FollowUpCallback::operator()() const {
    if (!Entity->Destroyed()) RunRelocationFollowUp(*Entity, Source, First.get(), Second.get());
    return *Entity;
}

} // namespace Veltor::Tesk
