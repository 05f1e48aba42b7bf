/*
 * Builds the selection tool's outline by step number: step 0 gives the shadow, step 1 the coloured
 * line, and later steps null. It keeps no copy of the region but asks the tool at each step.
 */
#include "Veltor.Mods.Common/Editor/Tools/SelectionOutlineItems.h"

#include "Veltor.Mods.Common/DrawItems/CellRegionOutlineItem.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorOutlineStyle.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectToolState.h"

namespace Veltor::Common {

namespace {

// A drag takes precedence, so the old selection's outline gives way while a new area is pulled
// out.
std::shared_ptr<const CellRegion> ShownRegion(const EditorSelectToolState& tool) {
    std::shared_ptr<const CellRegion> dragged = tool.DraggedRegion();
    return dragged != nullptr ? dragged : tool.SelectionRegion();
}

} // namespace

RenderablePtr SelectionOutlineItems::Produce(int32_t step) {
    const EditorSelectToolState& tool = *tool_;
    const EditorOutlineStyle& style = tool.OutlineStyle();
    if (step == 0) {
        std::shared_ptr<const CellRegion> region = ShownRegion(tool);
        if (region == nullptr) return nullptr;
        return std::make_shared<CellRegionOutlineItem>(tool.Map(), std::move(region), style.ShadowColour,
                                                       style.ShadowOffset);
    }
    // The region goes in untested, so this step returns an item even when the region is null.
    if (step == 1)
        return std::make_shared<CellRegionOutlineItem>(tool.Map(), ShownRegion(tool), style.SelectionColour,
                                                       Int2Pair::Zero);
    return nullptr;
}

} // namespace Veltor::Common
