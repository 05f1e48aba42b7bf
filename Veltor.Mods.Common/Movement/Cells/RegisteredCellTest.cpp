/*
 * Joins a read-only entry test with a claim, in that order, because a successful ForKey gives up
 * the claimant's earlier key.
 */
#include "Veltor.Mods.Common/Movement/Cells/RegisteredCellTest.h"

#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

bool RegisteredCellTest::CanEnterCellAndRegistered(PackedCell cell) const {
    if (!mover_->CanEnterCell(cell, nullptr, 3)) return false;
    return registry_->ForKey(*claimant_, cell);
}

} // namespace Veltor::Common
