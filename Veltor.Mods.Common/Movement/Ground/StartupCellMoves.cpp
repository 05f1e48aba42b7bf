/*
 * Queues one child on the parent per listed cell, so a cell listed twice is visited twice.
 */
#include "Veltor.Mods.Common/Movement/Ground/StartupCellMoves.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"

namespace Veltor::Common {

void QueueStartupCellMoves(EntityAction& parent, SimEntity& entity, const std::optional<std::vector<PackedCell>>& cells,
                           const std::function<std::shared_ptr<EntityAction>(SimEntity&, PackedCell)>& moveToCell) {
    if (!cells) return;
    // The lambda copies the function and the cell, because it runs after this call has returned
    // and the references may be gone.
    for (PackedCell cell : *cells)
        parent.QueueChild(std::make_shared<ScanAndAttackAction>(
            entity, [moveToCell, cell](SimEntity& e) { return moveToCell(e, cell); }, false));
}

} // namespace Veltor::Common
