#pragma once

// A change of the interface scale: the renderer draws the interface at the
// new scale, the whole widget tree is laid out again from its layout
// formulas and the last pointer position is moved to where it lies at the
// new scale.

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

// ComputeBounds on the widget and every descendant, parents first (a
// child's formulas read its parent's new size).
void RecomputeLayoutFromExpressions(WidgetNode& widget);
// The renderer (when there is one) told the new scale, the windows under
// the interface root laid out again and the pointer position rescaled,
// also when the two scales are equal.
void RelayoutForUiScale(float oldScale, float newScale);
// The same, and nothing when the scales are equal.
void ApplyUiScaleChange(float oldScale, float newScale);

} // namespace Veltor::Common
