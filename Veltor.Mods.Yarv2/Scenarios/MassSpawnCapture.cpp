/*
 * Answers a mass-spawn set-up's two questions from one shared owner, placement rule and world; the
 * cell question is asked while collecting cells and again before each spawn.
 */
#include "Veltor.Mods.Yarv2/Scenarios/MassSpawnCapture.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"

namespace Veltor::Yarv2 {

bool MassSpawnCapture::IsOpponent(const ParticipantObject& participant) const {
    // Without an owner, every participant counts as an opponent.
    return Owner == nullptr || !Owner->IsAlliedWith(&participant);
}

bool MassSpawnCapture::CanSpawnAt(PackedCell cell) const {
    if (Positioning == nullptr || World == nullptr) return false;
    return Positioning->CanEnterCell(*World, cell, Common::WorldCellMap::Whole, nullptr, EveryOccupant);
}

} // namespace Veltor::Yarv2
