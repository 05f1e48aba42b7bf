#include "Veltor.Mods.Common/Movement/RegisteredCellTest.h"

#include "Veltor.Mods.Common/Movement/GroundMover.h"

namespace Veltor::Common {

bool RegisteredCellTest::CanEnterCellAndRegistered(PackedCell cell) const {
    if (!mover_->CanEnterCell(cell, nullptr, 3)) return false;
    return registry_->ForKey(key_, cell);
}

} // namespace Veltor::Common
