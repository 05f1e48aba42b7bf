#pragma once

// Small pieces the cell-aiming input modes of the charged abilities share.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <functional>
#include <memory>
#include <string>

namespace Veltor {
class SimEntity;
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

// Presses and releases: the only pointer events that confirm or end an
// aiming mode.
bool IsPointerButtonEvent(const PointerInput& input) noexcept;

// The lazy command of a cell aiming mode. At its first advance it ends the
// world's input mode; then, on a world with a map, when the test accepts
// the cell, it yields one command of the key: the subject, the cell as the
// target (sub-cell 0), not queued, the silent flag set. It holds copies of
// all it needs, as the mode is gone once it has ended itself.
Generator<CommandRecord> AimedCellCommand(SimulationWorld& world, PackedCell cell, std::string key,
                                          std::shared_ptr<SimEntity> subject,
                                          std::function<bool(SimulationWorld&, PackedCell)> accepts);

// No commands, for the events a mode lets pass.
Generator<CommandRecord> NoAimedCommands();

} // namespace Veltor::Common
