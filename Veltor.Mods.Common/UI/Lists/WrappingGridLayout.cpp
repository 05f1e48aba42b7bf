/*
 * Places children at a cursor that moves right and wraps into new rows, growing the area's content
 * height as it goes.
 */
#include "Veltor.Mods.Common/UI/Lists/WrappingGridLayout.h"

#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include <algorithm>

namespace Veltor::Common {

void WrappingGridLayout::PlaceChild(WidgetNode& child) {
    const int32_t edge = area_.TopBottomSpacing;
    const int32_t spacing = area_.ItemSpacing;
    if (area_.Children().empty()) {
        area_.ContentHeight = 2 * edge;
        nextX_ = spacing;
        nextY_ = edge;
    }
    if (area_.Bounds.Width - area_.ScrollbarWidth < nextX_ + spacing + child.Bounds.Width) {
        nextX_ = spacing;
        // Content height less the edge is the lowest row bottom so far, so the tallest child
        // decides where the next row starts.
        nextY_ = spacing + area_.ContentHeight - edge;
    }
    child.Bounds.X += nextX_;
    child.Bounds.Y += nextY_;
    nextX_ += child.Bounds.Width + spacing;
    area_.ContentHeight = std::max(area_.ContentHeight, nextY_ + child.Bounds.Height + edge);
}

} // namespace Veltor::Common
