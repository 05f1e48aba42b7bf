/*
 * Turns a step number into one outline item: step 0 gives the shadow, step 1 the paste colour, and
 * higher steps give null.
 */
#include "Veltor.Mods.Common/Editor/Brushes/PasteOutlineItems.h"

#include "Veltor.Mods.Common/DrawItems/CellRegionOutlineItem.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorOutlineStyle.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorStampBrushState.h"

namespace Veltor::Common {

RenderablePtr PasteOutlineItems::Produce(int32_t step) {
    if (step > 1) return nullptr;
    const EditorStampBrushState& brush = *brush_;
    // Looked up anew for each step, so step 1 can give null after step 0 gave an item, if the
    // target has gone in between.
    const std::optional<PackedCell> target = brush.TargetCell();
    if (!target) return nullptr;
    const EditorOutlineStyle& style = brush.OutlineStyle();
    if (step == 0)
        return std::make_shared<CellRegionOutlineItem>(brush.Map(), brush.ClipboardRegion(), style.ShadowColour,
                                                       style.ShadowOffset, target);
    return std::make_shared<CellRegionOutlineItem>(brush.Map(), brush.ClipboardRegion(), style.PasteColour,
                                                   Int2Pair::Zero, target);
}

} // namespace Veltor::Common
