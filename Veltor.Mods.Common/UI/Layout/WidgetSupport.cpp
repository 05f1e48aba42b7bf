/*
 * Computes popup positions and centred rectangles in plain integer arithmetic, keeping no state;
 * the screen enters only through the safe pixel area of the given metrics.
 */
#include "Veltor.Mods.Common/UI/Layout/WidgetSupport.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// value held to [low, high]; where high lies below low, low wins.
int32_t HoldPopupEdge(int32_t value, int32_t low, int32_t high) { return std::max(std::min(value, high), low); }

} // namespace

Int2Pair WidgetSupport::ClampPopupToScreen(Int2Pair pointer, Int2Pair contentOffset, Int2Pair popupSize,
                                           const DisplayMetrics& geometry, Int2Pair pointerOffset, int32_t aboveGap,
                                           int32_t factor) {
    const int32_t f = std::max(factor, 1);
    const IntRect screen = geometry.SafePixelRect();
    int32_t x = pointer.X + f * pointerOffset.X;
    int32_t y = pointer.Y + f * pointerOffset.Y;
    // With the pointer at 700, an offset of 20, a height of 100, no content offset and a bottom of
    // 800, 820 passes the edge, so y becomes 600 plus the scaled gap.
    if (contentOffset.Y + popupSize.Y + y > screen.Bottom()) y = pointer.Y + f * aboveGap - popupSize.Y;
    // The content offset is subtracted from both limits because the content, not the returned
    // position, must lie inside the area.
    x = HoldPopupEdge(x, screen.X - contentOffset.X, screen.X + screen.Width - contentOffset.X - popupSize.X);
    y = HoldPopupEdge(y, screen.Y - contentOffset.Y, screen.Y + screen.Height - contentOffset.Y - popupSize.Y);
    return {x, y};
}

Int2Pair WidgetSupport::MaxPopupSize(const DisplayMetrics& geometry) {
    const int32_t m = geometry.ToPixels(16);
    const IntRect r = geometry.SafePixelRect();
    return {std::max(r.Width - m, 1), std::max(r.Height - m, 1)};
}

IntRect WidgetSupport::CenteredRect(Int2Pair origin, Int2Pair outerSize, Int2Pair innerSize) {
    // An inner width 3 larger than the outer one shifts by -3 / 2 = -1.
    return {origin.X + (outerSize.X - innerSize.X) / 2, origin.Y + (outerSize.Y - innerSize.Y) / 2, innerSize.X,
            innerSize.Y};
}

IntRect WidgetSupport::CenteredChildRect(Int2Pair origin, Int2Pair outerSize, Int2Pair innerSize,
                                         Int2Pair referencePoint, Int2Pair point, Int2Pair childSize) {
    const IntRect r = CenteredRect(origin, outerSize, innerSize);
    return {r.X + point.X - referencePoint.X, r.Y + point.Y - referencePoint.Y, childSize.X, childSize.Y};
}

} // namespace Veltor::Common
