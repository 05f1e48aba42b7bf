#pragma once

// Watches a fixed set of cells: at each evaluation it sees the occupants of
// those cells and reports the entities that came and went since the last
// one. Evaluated only when marked for update (an occupancy change in one of
// its cells, or its creation).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Movement/AreaTriggerSets.h"

#include <vector>

namespace Veltor::Common {

class WorldCellMap;

class CellSetTrigger {
public:
    CellSetTrigger(std::vector<PackedCell> cells, TriggerCallback onEnter, TriggerCallback onExit)
        : Cells(std::move(cells)), EnterCallback(std::move(onEnter)), ExitCallback(std::move(onExit)) {}

    void Tick(const WorldCellMap& map);

    std::vector<PackedCell> Cells;
    TriggerCallback EnterCallback;
    TriggerCallback ExitCallback;
    TriggerEntitySet SeenBefore;
    TriggerEntitySet SeenNow;
    bool NeedsUpdate = true;
    // Taken out of its cells; it is no longer evaluated.
    bool Removed = false;
};

} // namespace Veltor::Common
