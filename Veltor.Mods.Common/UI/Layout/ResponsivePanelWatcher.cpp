/*
 * Lays a panel out for the current screen and repeats the work when something it depends on
 * changes. Apply makes a full pass: fonts and touch sizes over the whole widget tree, then the
 * option list, then at most one of the three panel kind layouts, and finally it stores the sizes
 * it worked from. Tick compares the screen and panel with those stored values and runs Apply again
 * on a difference; otherwise it redoes just a list whose rows were rebuilt. Both do nothing while
 * the compact layout switch is not in use.
 */
#include "Veltor.Mods.Common/UI/Layout/ResponsivePanelWatcher.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutCallbacks.h"
#include "Veltor.Mods.Common/UI/Layout/PanelKindLayouts.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// The option rows' fields: sliders (which stand under a label line) and
// check boxes.
using LabelledOptionField = SliderControl;
using PlainOptionField = ToggleBoxControl;

// The view points into the given string, so the name must outlive the result.
std::optional<std::string_view> PresentFont(const std::string& name) {
    return name.empty() ? std::nullopt : std::optional<std::string_view>(name);
}

// Returns a vector of its own, so a loop over it stays valid and its widgets stay alive even if
// the child list changes meanwhile.
std::vector<std::shared_ptr<WidgetNode>> ChildSnapshot(const WidgetNode& widget) { return widget.Children(); }

// The remembered row of a list for the rebuilt-rows test: its first child.
std::shared_ptr<WidgetNode> RememberedRow(const WidgetNode& list) {
    return list.Children().empty() ? nullptr : list.Children().front();
}

// The first child's identity catches a rebuild that ends with the same number of rows. A destroyed
// reference locks to null and so differs from any live first row, while an empty list remembered
// as empty counts as unchanged.
bool RowsDiffer(const WidgetNode& list, int32_t count, const std::weak_ptr<WidgetNode>& reference) {
    if (static_cast<int32_t>(list.Children().size()) != count) return true;
    return RememberedRow(list) != reference.lock();
}

} // namespace

// Five ticks over 0 to 1 leave four gaps, so a tap moves 0.25. With fewer than two ticks there is
// no gap to divide by, and a tap moves a tenth of the range.
void SnapSliderToTicks(SliderControl& slider) {
    slider.TapMode = true;
    const int32_t d = slider.TickCount - 1;
    slider.TapStep = (slider.Maximum - slider.Minimum) / static_cast<float>(d >= 1 ? d : 10);
}

// Walks the tree from the given widget down. The scroll area sizes are raised with max, so larger
// values stay and repeated passes do not add up.
void ApplyTouchSizes(WidgetNode& widget, const UiMetrics& metrics) {
    if (LayoutCallbacks::IsOfClass<ClickableControl, TextInputControl, SliderControl>()(&widget))
        widget.Bounds = metrics.EnsureTouchSize(widget.Bounds);
    if (auto* slider = TypeCast<SliderControl>(&widget)) SnapSliderToTicks(*slider);
    if (auto* area = TypeCast<ScrollAreaControl>(&widget)) {
        area->TouchDragScrolling = true;
        area->DragThreshold = metrics.SmallSpacing();
        if (metrics.Compact()) {
            area->ScrollbarWidth = 0;
            area->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
        } else if (area->ScrollbarPlacement != ScrollAreaControl::ScrollbarNone) {
            // An area placed without a scrollbar is left out here, so it gets no width for one.
            area->ScrollbarWidth = std::max(area->ScrollbarWidth, metrics.ControlSize());
            area->MinimumThumbSize = std::max(area->MinimumThumbSize, metrics.ControlSize());
        }
    }
    for (const std::shared_ptr<WidgetNode>& child : ChildSnapshot(widget))
        if (child != nullptr) ApplyTouchSizes(*child, metrics);
}

// Handles the widget by the first class that matches, then its children. The font it already has
// goes into the choice, and buttons and slider taps ask for the emphasised one.
void ApplyResponsiveFonts(WidgetNode& widget) {
    if (auto* label = TypeCast<TextLabelControl>(&widget)) {
        // A label counts as a heading by its identifier alone.
        const bool heading =
            label->Id && (*label->Id == ResponsivePanelIds::Title || *label->Id == ResponsivePanelIds::SecondHeading);
        label->FontName = UiMetrics::ChooseLabelFont(PresentFont(label->FontName), heading, false);
    } else if (auto* button = TypeCast<ClickableControl>(&widget)) {
        button->FontName = UiMetrics::ChooseLabelFont(PresentFont(button->FontName), false, true);
    } else if (auto* input = TypeCast<TextInputControl>(&widget)) {
        input->FontName = UiMetrics::ChooseLabelFont(PresentFont(input->FontName), false, false);
    } else if (auto* binding = TypeCast<KeyBindingEntryControl>(&widget)) {
        binding->FontName = UiMetrics::ChooseLabelFont(PresentFont(binding->FontName), false, false);
    } else if (auto* slider = TypeCast<SliderControl>(&widget)) {
        slider->TapFontName = std::string(UiMetrics::ChooseLabelFont(slider->TapFontName, false, true));
    }
    for (const std::shared_ptr<WidgetNode>& child : ChildSnapshot(widget))
        if (child != nullptr) ApplyResponsiveFonts(*child);
}

void SetBoundsIfPresent(WidgetNode& widget, std::string_view id, const IntRect& rect) {
    if (WidgetNode* child = widget.GetById(id)) child->Bounds = rect;
}

bool IsWidgetVisible(const WidgetNode* widget) { return LayoutCallbacks::IsShownNow()(widget); }

// A panel without the known identifier still qualifies when all three typical children are found
// in it.
bool IsListBrowserPanel(WidgetNode& panel) {
    if (panel.Id && *panel.Id == ResponsivePanelIds::ListBrowserPanel) return true;
    return panel.GetById(ResponsivePanelIds::FooterLeftButton) != nullptr &&
           panel.GetById(ResponsivePanelIds::BrowserList) != nullptr &&
           panel.GetById(ResponsivePanelIds::SecondHeading) != nullptr;
}

// Either identifier is enough; failing that, the item list and the side panel must both be
// present.
bool IsListWithSidePanel(WidgetNode& panel) {
    if (panel.Id &&
        (*panel.Id == ResponsivePanelIds::ListSidePanel || *panel.Id == ResponsivePanelIds::ListSideEmbedded))
        return true;
    return panel.GetById(ResponsivePanelIds::ItemList) != nullptr &&
           panel.GetById(ResponsivePanelIds::SidePanel) != nullptr;
}

// Keeps a plain pointer to the panel without owning it, and makes the first layout pass at once.
ResponsivePanelWatcher::ResponsivePanelWatcher(WidgetNode& panel) : panel_(&panel) { Apply(); }

bool ResponsivePanelWatcher::OptionRowsChanged(const WidgetNode& list) const {
    return RowsDiffer(list, optionRowCount_, optionRowsReference_);
}

bool ResponsivePanelWatcher::ListRowsChanged(const WidgetNode& list) const {
    return RowsDiffer(list, listRowCount_, listRowsReference_);
}

void ResponsivePanelWatcher::RememberOptionRows(const WidgetNode& list) {
    optionRowsReference_ = RememberedRow(list);
    optionRowCount_ = static_cast<int32_t>(list.Children().size());
}

void ResponsivePanelWatcher::RememberListRows(const WidgetNode& list) {
    listRowsReference_ = RememberedRow(list);
    listRowCount_ = static_cast<int32_t>(list.Children().size());
}

// Stacks the option rows in the scroll area that is the list's parent; with any other parent
// nothing is changed or remembered. The shared pointer to the parent keeps the area alive while it
// is used here.
void ResponsivePanelWatcher::ApplyOptionListLayout(WidgetNode& list, const UiMetrics& metrics) {
    const std::shared_ptr<WidgetNode> parent = list.Parent();
    auto* area = TypeCast<ScrollAreaControl>(parent.get());
    if (area == nullptr) return;
    const int32_t c = metrics.ControlSize();
    const int32_t g = metrics.Spacing();
    WidgetNode& panel = *panel_;
    int32_t y0 = 0;
    if (WidgetNode* title = panel.GetById(ResponsivePanelIds::Title)) {
        title->Bounds = {0, 0, panel.Bounds.Width, c};
        y0 = title->Bounds.Bottom() + g;
    }
    area->Bounds = {0, y0, panel.Bounds.Width, std::max(panel.Bounds.Height - y0, 0)};
    area->TouchDragScrolling = true;
    area->DragThreshold = metrics.SmallSpacing();
    const int32_t bar = area->ScrollbarPlacement == ScrollAreaControl::ScrollbarNone ? 0 : area->ScrollbarWidth;
    // The spacing is kept free on both sides beside the scrollbar: an area 300 wide with a 10
    // pixel bar and spacing 8 gives rows of 274. A very narrow panel still gets rows one control
    // wide.
    const int32_t rowW = std::max(c, area->Bounds.Width - bar - 2 * g);
    // The height is a placeholder until the rows have been stacked.
    list.Bounds = {g, g, rowW, 0};

    int32_t y = 0;
    for (const std::shared_ptr<WidgetNode>& row : ChildSnapshot(list)) {
        if (row == nullptr) continue;
        std::vector<WidgetNode*> fields;
        bool labelled = false;
        for (const std::shared_ptr<WidgetNode>& child : row->Children()) {
            // A single slider makes the whole row labelled, so check boxes in that row use the
            // labelled cells too.
            if (LayoutCallbacks::IsOfClass<LabelledOptionField>()(child.get())) labelled = true;
            if (LayoutCallbacks::IsOfClass<LabelledOptionField, PlainOptionField>()(child.get()))
                fields.push_back(child.get());
        }
        row->Bounds = {0, y, rowW, metrics.FieldRowHeight(labelled)};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto index = static_cast<int32_t>(i);
            fields[i]->Bounds = metrics.FieldCellRect(index, rowW, labelled);
            if (!fields[i]->Id) continue;
            // A field's label is the text label in the same row whose identifier is the field's
            // own plus the suffix; fields without an identifier get no label placed.
            const std::string labelId = *fields[i]->Id + std::string(ResponsivePanelIds::LabelSuffix);
            for (const std::shared_ptr<WidgetNode>& child : row->Children())
                if (TypeCast<TextLabelControl>(child.get()) != nullptr && child->Id && *child->Id == labelId) {
                    child->Bounds = metrics.FieldLabelRect(index, rowW);
                    break;
                }
        }
        y = row->Bounds.Bottom() + g;
    }
    // Takes off the gap added after the last row. Two rows 40 high with spacing 8 leave y at 96,
    // so the list is 88 high and the content 104 with the margins above and below.
    list.Bounds.Height = list.Children().empty() ? 0 : std::max(0, y - g);
    area->ContentHeight = list.Bounds.Y + list.Bounds.Height + g;
    // Without this Tick would find the rows changed again and repeat the layout each time.
    RememberOptionRows(list);
}

void ResponsivePanelWatcher::Apply() {
    if (!CompactLayoutSwitch::InUse()) return;
    const CurrentScreen screen = CurrentScreen::Read();
    const UiMetrics metrics = UiMetrics::Create(true, screen.Geometry);
    WidgetNode& panel = *panel_;
    ApplyResponsiveFonts(panel);
    // Runs before the layouts because they overwrite some of the bounds it enlarges, and the
    // option list reads the scrollbar width and placement it sets.
    ApplyTouchSizes(panel, metrics);
    if (WidgetNode* list = panel.GetById(ResponsivePanelIds::OptionList)) ApplyOptionListLayout(*list, metrics);
    // The order matters for a panel that fits more than one kind: the first match wins.
    if (IsListBrowserPanel(panel))
        ApplyListBrowserLayout(panel, metrics);
    else if (IsListWithSidePanel(panel))
        ApplyListWithSidePanelLayout(*this, panel, metrics);
    else if (panel.Id && *panel.Id == ResponsivePanelIds::TwoFieldForm)
        ApplyTwoFieldFormLayout(panel, metrics);
    lastWindowSize_ = screen.WindowSize;
    lastPointSize_ = {screen.Geometry.PointWidth(), screen.Geometry.PointHeight()};
    lastInsetBounds_ = screen.InsetBounds();
    // Taken after the layouts, so a change this pass made to the panel's own bounds does not set
    // off another one in Tick.
    lastPanelBounds_ = panel.Bounds;
    applied_ = true;
}

void ResponsivePanelWatcher::Tick() {
    if (!CompactLayoutSwitch::InUse()) return;
    const CurrentScreen screen = CurrentScreen::Read();
    const Int2Pair pointSize(screen.Geometry.PointWidth(), screen.Geometry.PointHeight());
    // Any one difference is enough for a full pass, which also covers rebuilt rows; hence the
    // return before the row checks.
    if (!applied_ || screen.WindowSize != lastWindowSize_ || pointSize != lastPointSize_ ||
        screen.InsetBounds() != lastInsetBounds_ || !SameRect(panel_->Bounds, lastPanelBounds_)) {
        Apply();
        return;
    }
    WidgetNode& panel = *panel_;
    if (WidgetNode* list = panel.GetById(ResponsivePanelIds::OptionList); list != nullptr && OptionRowsChanged(*list))
        ApplyOptionListLayout(*list, UiMetrics::Create(true, screen.Geometry));
    // The layout call stores the new rows in this watcher, which lets the next check come out
    // unchanged.
    if (WidgetNode* list = panel.GetById(ResponsivePanelIds::ItemList); list != nullptr && ListRowsChanged(*list))
        ApplyListWithSidePanelLayout(*this, panel, UiMetrics::Create(true, screen.Geometry));
}

// The description is built on the first call and shared by later ones. Its constructor entry
// passes the widget argument to Create.
const TypeInfo& ResponsivePanelWatcher::StaticType() {
    // Content names logic by the class name without its "Logic" ending.
    static const TypeInfo& info = TypeInfo::Describe<ResponsivePanelWatcher>("ResponsivePanelWatcherLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &ResponsivePanelWatcher::Create);
    return info;
}

} // namespace Veltor::Common
