/*
 * Gathers the occupants of the watched cells into one set and reports how it differs from the
 * last.
 */
#include "Veltor.Mods.Common/Movement/CellSetTrigger.h"

#include "Veltor.Mods.Common/Movement/WorldCellMap.h"

namespace Veltor::Common {

void CellSetTrigger::Tick(const WorldCellMap& map) {
    if (!NeedsUpdate) return;
    TriggerEntitySet found;
    // An entity occupying two watched cells is added once.
    for (PackedCell cell : Cells)
        for (SimEntity* entity : map.OccupantSequenceAt(cell)) AddToTriggerSet(found, *entity);
    ReportTriggerChanges(SeenBefore, SeenNow, std::move(found), EnterCallback, ExitCallback);
    NeedsUpdate = false;
}

} // namespace Veltor::Common
