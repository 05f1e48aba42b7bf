/*
 * Passes a moved entity to its source's follow-up; Entity must not be null, while a null Source
 * runs nothing.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/FollowUpCallback.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/RelocationFollowUp.h"

namespace Veltor::Tesk {

SimEntity& FollowUpCallback::operator()() const {
    if (!Entity->Destroyed()) RunRelocationFollowUp(*Entity, Source, First.get(), Second.get());
    return *Entity;
}

} // namespace Veltor::Tesk
