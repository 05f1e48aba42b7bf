#include "Veltor.Mods.Common/UI/Settings/UiScaleChange.h"

#include "Veltor.Game/Graphics/QuadBatchRenderer.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Layout/WidgetEntries.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

void RecomputeLayoutFromExpressions(WidgetNode& widget) {
    const WidgetArgs noArguments;
    for (WidgetNode* entry : EnumerateEntries(widget))
        if (entry != nullptr) entry->ComputeBounds(noArguments);
}

void RelayoutForUiScale(float oldScale, float newScale) {
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current()) renderer->Window().SetUserScale(newScale);
    WidgetRoot& root = WidgetRoot::Instance();
    // The root itself has no formulas: it keeps the window's bounds.
    const std::vector<std::shared_ptr<WidgetNode>> windows = root.Root().Children();
    for (const std::shared_ptr<WidgetNode>& window : windows)
        if (window != nullptr) RecomputeLayoutFromExpressions(*window);
    root.RescaleLastMousePosition(oldScale, newScale);
}

void ApplyUiScaleChange(float oldScale, float newScale) {
    if (oldScale == newScale) return;
    RelayoutForUiScale(oldScale, newScale);
}

} // namespace Veltor::Common
