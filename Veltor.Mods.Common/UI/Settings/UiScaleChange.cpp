/*
 * Walks the widget tree from parents to children and recomputes bounds from the layout formulas
 * when the interface scale changes. ApplyUiScaleChange is the guarded entry to RelayoutForUiScale,
 * which sets the renderer's scale, recomputes each window and rescales the pointer position last.
 */
#include "Veltor.Mods.Common/UI/Settings/UiScaleChange.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Services/UiRect.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace UiScaleChangeDetail {

bool IsSkipped(const WidgetNode& widget) {
    return widget.Id &&
           std::find(RelayoutSkippedIds.begin(), RelayoutSkippedIds.end(), *widget.Id) != RelayoutSkippedIds.end();
}

void Recompute(WidgetNode& widget, bool keepPosition, const WidgetArgs& noArguments) {
    // Returning here leaves the whole subtree alone, since children are reached only through their
    // parent.
    if (IsSkipped(widget)) return;
    const UiRect old = widget.Bounds;
    widget.ComputeBounds(noArguments);
    // Old bounds (10, 40, 200, 20) whose formulas now give (0, 0, 150, 30) become (10, 40, 150,
    // 20).
    if (keepPosition) widget.Bounds = UiRect(old.X, old.Y, widget.Bounds.Width, old.Height);
    // Once true, the flag stays true for every level below. A scroll area sets it for its children
    // only; its own bounds follow the flag it was given.
    const bool keepChildren = keepPosition || TypeCast<ScrollAreaControl>(&widget) != nullptr;
    // A copy: a formula's evaluation never changes the children, but a
    // node's hint refresh may reach code that does.
    const std::vector<std::shared_ptr<WidgetNode>> children = widget.Children();
    for (const std::shared_ptr<WidgetNode>& child : children)
        if (child != nullptr) Recompute(*child, keepChildren, noArguments);
}

} // namespace UiScaleChangeDetail

void RecomputeLayoutFromExpressions(WidgetNode& widget, bool keepPosition) {
    const WidgetArgs noArguments;
    UiScaleChangeDetail::Recompute(widget, keepPosition, noArguments);
}

void RelayoutForUiScale(float oldScale, float newScale) {
    // The scale is set before any formula is evaluated, so the layout below runs with the new one
    // in force.
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current()) renderer->Window().SetUserScale(newScale);
    WidgetRoot& root = WidgetRoot::Instance();
    // The root itself has no formulas: it keeps the window's bounds.
    const std::vector<std::shared_ptr<WidgetNode>> windows = root.Root().Children();
    for (const std::shared_ptr<WidgetNode>& window : windows)
        if (window != nullptr) RecomputeLayoutFromExpressions(*window, false);
    root.RescaleLastMousePosition(oldScale, newScale);
}

void ApplyUiScaleChange(float oldScale, float newScale) {
    if (oldScale == newScale) return;
    RelayoutForUiScale(oldScale, newScale);
}

} // namespace Veltor::Common
