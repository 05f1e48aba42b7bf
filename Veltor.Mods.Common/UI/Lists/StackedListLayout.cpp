/*
 * Stacks a scroll area's children vertically, either adding one to the running content height or
 * recomputing every position from the top; for unchanged children both agree.
 */
#include "Veltor.Mods.Common/UI/Lists/StackedListLayout.h"

#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

namespace Veltor::Common {

bool StackedListLayout::TakesHeight(WidgetNode& child) const { return !area_.CollapseHidden || child.IsShown(); }

void StackedListLayout::PlaceChild(WidgetNode& child) {
    const int32_t spacing = area_.ItemSpacing;
    const int32_t edge = area_.TopBottomSpacing;
    // The first child must be placed before it joins the area's children. With edge 5 and spacing
    // 2 the height starts at 8, so a child of height 10 gets Y 5 and leaves 20.
    if (area_.Children().empty()) area_.ContentHeight = 2 * edge - spacing;
    child.Bounds.Y = area_.ContentHeight - edge + spacing;
    if (TakesHeight(child)) area_.ContentHeight += child.Bounds.Height + spacing;
}

void StackedListLayout::Reflow() {
    const int32_t spacing = area_.ItemSpacing;
    int32_t height = area_.TopBottomSpacing;
    for (const std::shared_ptr<WidgetNode>& child : area_.Children()) {
        child->Bounds.Y = height;
        if (TakesHeight(*child)) height += child->Bounds.Height + spacing;
    }
    area_.ContentHeight = height + area_.TopBottomSpacing - spacing;
}

} // namespace Veltor::Common
