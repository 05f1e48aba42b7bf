#pragma once

// The map editor's side bar of six tabs: a button per tab in the tab strip
// and a content container per tab beside the panel. The panel shows the
// current tab's container, and follows the selection tool: a committed
// selection with content switches to the selection tab (tab 0), and
// clearing it while tab 0 is shown returns to the last other tab the user
// chose. The selection tab's button is disabled while nothing is selected.
//
// A widget logic made with its widget alone. Game thread only. The view and
// the widgets must outlive the panel; it follows the selection tool until
// it is disposed or destroyed.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class EditorWorldViewControl;

class EditorTabsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view TabStripId = "TAB_STRIP";
    static constexpr int32_t SelectionTab = 0;
    static constexpr int32_t TabCount = 6;
    // Per tab, in tab order: its button in the strip and its container.
    static constexpr std::array<std::string_view, TabCount> ButtonIds{"SELECTION_TAB", "TILES_TAB", "OVERLAYS_TAB",
                                                                      "ACTORS_TAB",    "TOOLS_TAB", "HISTORY_TAB"};
    static constexpr std::array<std::string_view, TabCount> ContainerIds{
        "SELECTION_WIDGETS", "TILE_WIDGETS", "OVERLAY_WIDGETS", "ACTOR_WIDGETS", "TOOL_WIDGETS", "HISTORY_WIDGETS"};

    // Starts on tab 1. The containers are looked up under the widget's
    // parent, the view under its grand-parent. NullReferenceError without a
    // parent or grand-parent; the lookup's error for a missing strip, view,
    // button or container.
    explicit EditorTabsPanel(WidgetNode& widget);
    ~EditorTabsPanel() override;
    EditorTabsPanel(const EditorTabsPanel&) = delete;
    EditorTabsPanel& operator=(const EditorTabsPanel&) = delete;

    static std::unique_ptr<EditorTabsPanel> Create(WidgetNode& widget) {
        return std::make_unique<EditorTabsPanel>(widget);
    }

    int32_t CurrentTab() const noexcept { return currentTab_; }
    int32_t LastTab() const noexcept { return lastTab_; }

    // Binds the tab's button and container.
    void SetupTab(std::string_view buttonId, std::string_view containerId, int32_t value);
    // To tab 0 for a selection with content, back to the last other tab
    // when it is cleared while tab 0 is shown.
    void OnSelectionChanged();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    bool HasSelection() const;
    // Lets go of the selection tool; nothing the second time.
    void Detach();

    WidgetNode* contentParent_;
    WidgetNode* tabStrip_;
    EditorWorldViewControl* view_;
    int32_t currentTab_ = 1;
    int32_t lastTab_ = 1;
    EventHandlerId selectionHandler_ = 0;
    // The view, kept for as long as the panel lets go of its events: a
    // layout's widgets may go in any order (a window whose load failed).
    std::shared_ptr<WidgetNode> viewHold_;
};

} // namespace Veltor::Common
