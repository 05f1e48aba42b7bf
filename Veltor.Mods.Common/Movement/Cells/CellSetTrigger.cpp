/*
 * Gathers the occupants of all watched cells into one set before the single report, so the cells
 * are never judged one by one.
 */
#include "Veltor.Mods.Common/Movement/Cells/CellSetTrigger.h"

#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

namespace Veltor::Common {

void CellSetTrigger::Tick(const WorldCellMap& map) {
    if (!NeedsUpdate) return;
    TriggerEntitySet found;
    for (PackedCell cell : Cells)
        for (SimEntity* entity : map.OccupantSequenceAt(cell)) AddSeen(found, *entity);
    Report(std::move(found));
}

} // namespace Veltor::Common
