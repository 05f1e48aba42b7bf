#pragma once

// The undoable placement of one terrain template with its top-left position
// at a cell (see TemplatePlacement); undo puts back exactly the cells it
// wrote, and a redo records them again.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"
#include "Veltor.Mods.Common/Editor/Actions/TemplatePlacement.h"

#include <cstdint>
#include <string>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class PlaceTemplateAction final : public IUndoableEdit {
public:
    // InvalidCastError when the map's tile set provides no templates;
    // KeyNotFoundError for an unknown id. The map must outlive the action.
    PlaceTemplateAction(uint16_t templateId, GridMap& map, PackedCell cell);

    void Execute() override { Reapply(); }
    void Reapply() override { placement_.PlaceAt(cell_); }
    void Revert() override { placement_.Restore(); }
    const std::string& Description() const override { return description_; }

    const TemplatePlacement& Placement() const noexcept { return placement_; }
    PackedCell Cell() const noexcept { return cell_; }

private:
    std::string description_;
    TemplatePlacement placement_;
    PackedCell cell_;
};

} // namespace Veltor::Common
