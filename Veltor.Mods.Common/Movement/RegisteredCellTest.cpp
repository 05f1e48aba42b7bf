/*
 * Asks the mover about the cell before the registry, so that a cell it cannot enter costs no
 * registry lookup.
 */
#include "Veltor.Mods.Common/Movement/RegisteredCellTest.h"

#include "Veltor.Mods.Common/Movement/GroundMover.h"
#include "Veltor.Mods.Common/Movement/KeyedEntityRegistry.h"

namespace Veltor::Common {

bool RegisteredCellTest::CanEnterCellAndRegistered(PackedCell cell) const {
    if (!mover_->CanEnterCell(cell, nullptr, 3)) return false;
    return registry_->ForKey(*claimant_, cell);
}

} // namespace Veltor::Common
