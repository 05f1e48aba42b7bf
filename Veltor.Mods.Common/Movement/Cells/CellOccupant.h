#pragma once

// What the movement rules read of one entity standing in a cell. The
// occupancy map fills it from the entity's components when it is asked, so
// that the rules never depend on the component classes themselves.

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

struct CellOccupant {
    // Compared by identity only (the mover itself, the ignored entity).
    const SimEntity* Entity = nullptr;
    // The participant bits and the ally mask of the owner.
    uint64_t OwnerBits = 0;
    uint64_t OwnerAllyMask = 0;
    // A ground mover that is neither disabled nor paused nor immovable.
    bool ActiveGroundMover = false;
    // It moved horizontally this tick (movement kind bit 1).
    bool MovingHorizontally = false;
    // Its static position component lists this cell as passable.
    bool PassableHere = false;
    // It has at least one clearance component; ClearedBy holds the
    // participants its clearance components let run it over for the
    // movement class asking.
    bool HasClearance = false;
    uint64_t ClearedBy = 0;
    // It has a temporary-blocker component; LetsPass holds the participants
    // that component lets through.
    bool TemporaryBlocker = false;
    uint64_t LetsPass = 0;
};

// The entity that asks to move, as the rules see it.
struct MoverIdentity {
    const SimEntity* Entity = nullptr;
    uint64_t OwnerBits = 0;
    // Participants the owner is allied with (its stance toward them is allied).
    uint64_t OwnerAllyMask = 0;
};

} // namespace Veltor::Common
