/*
 * Runs a tabbed side bar from one number, the current tab, which the button and container
 * callbacks read back whenever they are asked. A click writes that number directly, while the
 * selection tool's committed event writes it through OnSelectionChanged. The constructor finds the
 * widgets, binds each tab and subscribes; Dispose and the destructor both unsubscribe through
 * Detach.
 */
#include "Veltor.Mods.Common/Editor/Panels/EditorTabsPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

namespace {

// The reference outlives the shared pointer taken here, so it stays good only while the widget
// tree itself keeps the parent.
WidgetNode& EditorTabsParentOf(const WidgetNode& widget, std::string_view what) {
    std::shared_ptr<WidgetNode> parent = widget.Parent();
    if (parent == nullptr) throw NullReferenceError(fmt::format("The editor's tabs panel has no {}.", what));
    return *parent;
}

} // namespace

// The view's lookup goes through contentParent_, so that member must stay declared ahead of view_.
EditorTabsPanel::EditorTabsPanel(WidgetNode& widget)
    : contentParent_(&EditorTabsParentOf(widget, "parent")), tabStrip_(&widget.GetByIdOrFail(TabStripId)),
      view_(&EditorTabsParentOf(*contentParent_, "grand-parent")
                 .GetByIdOrFail<EditorWorldViewControl>(EditorWorldViewControl::WidgetId)) {
    // Shares ownership of the view, so that Detach can still reach its tool when the layout has
    // already let the view go.
    viewHold_ = view_->weak_from_this().lock();
    for (int32_t tab = 0; tab < TabCount; ++tab)
        SetupTab(ButtonIds[static_cast<std::size_t>(tab)], ContainerIds[static_cast<std::size_t>(tab)], tab);
    // Last: a construction that fails leaves no handler behind.
    selectionHandler_ = view_->DefaultTool()->SelectionCommitted().Add([this] { OnSelectionChanged(); });
}

EditorTabsPanel::~EditorTabsPanel() { Detach(); }

void EditorTabsPanel::Dispose(bool) { Detach(); }

// A handler id of 0 means not subscribed, which makes the destructor's call after Dispose do
// nothing.
void EditorTabsPanel::Detach() {
    if (selectionHandler_ == 0) return;
    view_->DefaultTool()->SelectionCommitted().Remove(selectionHandler_);
    selectionHandler_ = 0;
}

const TypeInfo& EditorTabsPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EditorTabsPanel>("EditorTabsPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &EditorTabsPanel::Create);
    return info;
}

bool EditorTabsPanel::HasSelection() const { return view_->DefaultTool()->Selection()->HasContent(); }

// Both lookups come before the first callback is set, so a missing widget leaves this tab's pair
// unbound.
void EditorTabsPanel::SetupTab(std::string_view buttonId, std::string_view containerId, int32_t value) {
    auto& button = tabStrip_->GetByIdOrFail<ClickableControl>(buttonId);
    WidgetNode& container = contentParent_->GetByIdOrFail(containerId);
    button.EmphasisCheck = [this, value] { return currentTab_ == value; };
    button.Activated = [this, value] {
        // lastTab_ never becomes the selection tab, so there is always another tab to go back to.
        if (value != SelectionTab) lastTab_ = value;
        currentTab_ = value;
        // A text field keeps no keys once the user moved on to another tab.
        if (WidgetNode* focused = WidgetRoot::Instance().KeyboardFocus()) focused->ForceYieldKeyboardFocus();
    };
    if (value == SelectionTab) button.IsDisabled = [this] { return !HasSelection(); };
    container.IsVisible = [this, value] { return currentTab_ == value; };
}

// With tab 3 chosen, a selection makes the current tab 0 and leaves lastTab_ at 3, and clearing it
// returns to 3. If the user clicks tab 4 in between, clearing changes nothing, as tab 0 is no
// longer shown.
void EditorTabsPanel::OnSelectionChanged() {
    const bool selected = HasSelection();
    if (selected && currentTab_ != SelectionTab)
        currentTab_ = SelectionTab;
    else if (!selected && currentTab_ == SelectionTab)
        currentTab_ = lastTab_;
}

} // namespace Veltor::Common
