#pragma once

// Deletes the content of a rectangle of cells by the clipboard's mask:
// placed entities, resources, and tiles and heights (the tile set's default
// tile at height 0). Undo puts back what was captured when the action was
// made; the entities that return are the same records under their names,
// and a redo removes them again by area.

#include "Veltor.Mods.Common/Editor/Actions/ClipboardContent.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <cstdint>
#include <string>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class MapEntityRegistry;
class ResourceLayer;

class ClearAreaAction final : public IUndoableEdit {
public:
    // Map, registry and layer (optional) must outlive the action.
    ClearAreaAction(GridMap& map, int32_t mask, const Veltor::CellRegion& area, ResourceLayer* resources,
                    MapEntityRegistry& registry);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    const ClipboardContent& Captured() const noexcept { return captured_; }

private:
    std::string description_;
    ClipboardContent captured_;
    ResourceLayer* resources_;
    MapEntityRegistry* registry_;
    Veltor::CellRegion area_;
    GridMap* map_;
    int32_t mask_;
};

} // namespace Veltor::Common
