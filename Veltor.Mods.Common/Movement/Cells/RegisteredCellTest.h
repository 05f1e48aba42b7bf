#pragma once

// A cell test for components that may only send their mover to cells they
// can claim in the world's keyed registry (docks, pads): the mover must be
// able to enter the cell, and only then is the cell claimed for the
// claimant, which fails while an ally holds it.

#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class GroundMover;
class KeyedEntityRegistry;

class RegisteredCellTest {
public:
    // All three must outlive the test.
    RegisteredCellTest(const GroundMover& mover, KeyedEntityRegistry& registry, SimEntity& claimant)
        : mover_(&mover), registry_(&registry), claimant_(&claimant) {}

    // The mover's full check (level 3, no entity ignored), then the claim.
    bool CanEnterCellAndRegistered(PackedCell cell) const;
    bool operator()(PackedCell cell) const { return CanEnterCellAndRegistered(cell); }

private:
    const GroundMover* mover_;
    KeyedEntityRegistry* registry_;
    SimEntity* claimant_;
};

} // namespace Veltor::Common
