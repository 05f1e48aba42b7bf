#pragma once

// Small pieces the cell-aiming input modes of the charged abilities share.

#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor {
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

// The map cell under the pointer's last position, as the renderer's
// viewport sees it.
PackedCell CellUnderPointer(const WorldRenderer& renderer);

// With the left-button command style set, a mode that starts aiming clears
// the world's selection first (the click that confirms the target would
// otherwise also order the selected entities).
void ClearSelectionForLeftButtonCommands(SimulationWorld& world);

} // namespace Veltor::Common
