#pragma once

// A change of the interface scale: the renderer draws the interface at the
// new scale, the whole widget tree is laid out again from its layout
// formulas and the last pointer position is moved to where it lies at the
// new scale.

#include <array>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

// The widgets (with their subtrees) that place themselves and keep their
// bounds through a relayout: the tooltip layer and the pointer attachment.
inline constexpr std::array<std::string_view, 2> RelayoutSkippedIds = {"TOOLTIP_CONTAINER", "MOUSE_ATTACHMENT"};

// The widget's bounds from its formulas (WidgetNode::ComputeBounds: the
// parent's size, or the window's without a parent), then every child's,
// parents first. With keepPosition only the width is recomputed: position
// and height stay. The children of a scroll area keep their positions (the
// area places them), and so does everything below them.
void RecomputeLayoutFromExpressions(WidgetNode& widget, bool keepPosition = false);
// The renderer (when there is one) told the new scale, the windows under
// the interface root laid out again and the pointer position rescaled,
// also when the two scales are equal.
void RelayoutForUiScale(float oldScale, float newScale);
// The same, and nothing when the scales are equal.
void ApplyUiScaleChange(float oldScale, float newScale);

} // namespace Veltor::Common
