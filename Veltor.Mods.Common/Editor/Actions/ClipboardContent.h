#pragma once

// A rectangle of the map captured by the map editor: the region, its cells
// and (when entities were asked for) the placed entities in it by name.
// The records are the registry's own: a restore files them again as they
// are, a paste makes new records of their definitions.

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Editor/Actions/ClipboardCell.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class EditorPlacedEntity;

struct ClipboardContent {
    Veltor::CellRegion Region{0, PackedCell(), PackedCell()};
    OrderedMap<std::string, std::shared_ptr<EditorPlacedEntity>> Entities;
    OrderedMap<PackedCell, ClipboardCell> Cells;
};

} // namespace Veltor::Common
