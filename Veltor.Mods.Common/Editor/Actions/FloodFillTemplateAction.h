#pragma once

// The undoable fill of a patch of one terrain template with another: from
// the start cell it covers, in steps of whole template sizes, every
// rectangle reachable through rectangles that lie wholly in the playable
// area and wholly on the template found at the start cell (the start
// template), row spans first, then the rows above and below. A placed
// rectangle no longer carries the start template, so rectangles never
// overlap and the fill ends. Undo puts back every cell written.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"
#include "Veltor.Mods.Common/Editor/Actions/TemplatePlacement.h"

#include <cstdint>
#include <string>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class FloodFillTemplateAction final : public IUndoableEdit {
public:
    // InvalidCastError when the map's tile set provides no templates;
    // KeyNotFoundError for an unknown id. The map must outlive the action.
    FloodFillTemplateAction(uint16_t templateId, GridMap& map, PackedCell cell);

    void Execute() override { Reapply(); }
    void Reapply() override;
    void Revert() override { placement_.Restore(); }
    const std::string& Description() const override { return description_; }

    // Whether the template's whole rectangle at the cell (empty positions
    // included) lies in the playable area on tiles of the start template.
    bool CanFillAt(PackedCell cell, uint16_t startTemplate) const;

    const TemplatePlacement& Placement() const noexcept { return placement_; }
    PackedCell Cell() const noexcept { return cell_; }

private:
    std::string description_;
    TemplatePlacement placement_;
    PackedCell cell_;
};

} // namespace Veltor::Common
