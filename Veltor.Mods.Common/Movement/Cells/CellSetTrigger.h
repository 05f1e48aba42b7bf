#pragma once

// Watches a fixed set of cells: at each evaluation it sees the occupants of
// those cells and reports the entities that came and went since the last
// one. Evaluated only when marked for update (an occupancy change in one of
// its cells, or its creation).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Movement/Cells/AreaTrigger.h"

#include <vector>

namespace Veltor::Common {

class WorldCellMap;

class CellSetTrigger final : public AreaTrigger {
public:
    CellSetTrigger(std::vector<PackedCell> cells, TriggerCallback onEnter, TriggerCallback onExit)
        : AreaTrigger(std::move(onEnter), std::move(onExit)), Cells(std::move(cells)) {}

    void Tick(const WorldCellMap& map);

    std::vector<PackedCell> Cells;
};

} // namespace Veltor::Common
