#pragma once

// What the map editor's selection tool has selected: a rectangle of cells,
// a placed entity, or nothing. A selection is never changed once made; the
// tool installs a new one for every change, so undo and redo always hand
// it a record other than the installed one.

#include "Veltor.Game/Map/CellRegion.h"

#include <memory>

namespace Veltor::Common {

class EditorPlacedEntity;

struct EditorSelection {
    std::shared_ptr<const Veltor::CellRegion> Area;
    std::shared_ptr<EditorPlacedEntity> Entity;

    bool HasContent() const noexcept { return Area != nullptr || Entity != nullptr; }
};

} // namespace Veltor::Common
