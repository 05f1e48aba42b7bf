#pragma once

// What a mass-spawn set-up shares with its two questions: who owns the
// spawned entities, how an entity of the type is placed and in which world.

#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {
class MoverConfig;
}

namespace Veltor::Yarv2 {

class MassSpawnCapture {
public:
    // Blocked by every kind of occupant.
    static constexpr int32_t EveryOccupant = 3;

    ParticipantObject* Owner = nullptr;
    // Null when the type has no way of standing in a cell.
    const Common::MoverConfig* Positioning = nullptr;
    SimulationWorld* World = nullptr;

    // Not allied with Owner.
    bool IsOpponent(const ParticipantObject& participant) const;
    // Whether an entity of the type could enter the whole cell now; false
    // without a positioning configuration.
    bool CanSpawnAt(PackedCell cell) const;
};

} // namespace Veltor::Yarv2
