/*
 * Fits one row and its direct children to the metrics by rewriting their bounds in place; each
 * child keeps its X, and only the last child's width changes.
 */
#include "Veltor.Mods.Common/UI/Layout/ClientRowLayout.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>
#include <memory>

namespace Veltor::Common {

void ApplyClientRowLayout(WidgetNode* row, const UiMetrics& metrics, bool header) {
    if (row == nullptr || !metrics.Responsive()) return;
    const int32_t height = header ? metrics.LineHeight() : metrics.ControlSize();
    row->Bounds.Height = height;
    const std::vector<std::shared_ptr<WidgetNode>>& children = row->Children();
    for (const std::shared_ptr<WidgetNode>& child : children) {
        child->Bounds.Y = 0;
        child->Bounds.Height = height;
    }
    if (!children.empty()) {
        WidgetNode& last = *children.back();
        // A last child that starts past the row's end gets width 0: max(0, 200 - 240) = 0.
        last.Bounds.Width = std::max(0, row->Bounds.Width - last.Bounds.X);
    }
}

} // namespace Veltor::Common
