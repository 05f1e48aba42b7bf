#pragma once

// The logic that prepares a panel for touch while the responsive layout is
// on: larger controls, touch scrolling and the responsive fonts over its
// whole tree; the layout of its scrolling list of option rows; and, for the
// list-browser, list-with-side-panel and two-field form panels, their
// layouts (PanelKindLayouts.h). It lays out again when the window, the
// screen's usable area or the panel's own bounds change, and only the
// lists whose rows were rebuilt otherwise.
//
// Content attaches it to the panel (Logic: ResponsivePanelWatcher).

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class SliderControl;
class UiMetrics;

struct ResponsivePanelIds {
    // The container of option rows inside a scroll area.
    static constexpr std::string_view OptionList = "OPTION_LIST";
    static constexpr std::string_view Title = "TITLE";
    static constexpr std::string_view SecondHeading = "SUBTITLE";
    // A field's label is the field's identifier and this.
    static constexpr std::string_view LabelSuffix = "_LABEL";
    static constexpr std::string_view ListBrowserPanel = "LIST_BROWSER_PANEL";
    static constexpr std::string_view FooterLeftButton = "FOOTER_LEFT_BUTTON";
    static constexpr std::string_view FooterRightButton = "FOOTER_RIGHT_BUTTON";
    static constexpr std::string_view BrowserList = "BROWSER_LIST";
    static constexpr std::string_view ListSidePanel = "LIST_SIDE_PANEL";
    static constexpr std::string_view ListSideEmbedded = "LIST_SIDE_EMBEDDED";
    static constexpr std::string_view ItemList = "ITEM_LIST";
    static constexpr std::string_view SidePanel = "SIDE_PANEL";
    static constexpr std::string_view TwoFieldForm = "TWO_FIELD_FORM";
};

// Every button, text field and slider under the widget (itself included)
// grown to a touch control's size; sliders snap to their ticks; scroll
// areas scroll by touch, without a bar when compact, with a touch-wide bar
// otherwise (unless it has none).
void ApplyTouchSizes(WidgetNode& widget, const UiMetrics& metrics);
// Every label, button, text field, key binding field and slider under the
// widget takes its responsive font; titles take the heading font, buttons
// and sliders the emphasised one.
void ApplyResponsiveFonts(WidgetNode& widget);
// Snapping on; the step is the range over the ticks less one (10 with fewer
// than two ticks).
void SnapSliderToTicks(SliderControl& slider);
// Sets the bounds of the descendant of that identifier when there is one.
void SetBoundsIfPresent(WidgetNode& widget, std::string_view id, const IntRect& rect);
// False for a missing widget.
bool IsWidgetVisible(const WidgetNode* widget);
inline bool SameRect(const IntRect& a, const IntRect& b) noexcept { return a == b; }
inline IntRect ShiftDown(const IntRect& rect, int32_t dy) noexcept {
    return {rect.X, rect.Y + dy, rect.Width, rect.Height};
}

bool IsListBrowserPanel(WidgetNode& panel);
bool IsListWithSidePanel(WidgetNode& panel);

class ResponsivePanelWatcher final : public WidgetLogic {
public:
    // Lays the panel out at once (when the responsive layout is on).
    explicit ResponsivePanelWatcher(WidgetNode& panel);

    static std::unique_ptr<ResponsivePanelWatcher> Create(WidgetNode& panel) {
        return std::make_unique<ResponsivePanelWatcher>(panel);
    }

    void Apply();
    void Tick() override;

    // The option list's rows at the last layout: their count and the first.
    bool OptionRowsChanged(const WidgetNode& list) const;
    bool ListRowsChanged(const WidgetNode& list) const;
    void RememberOptionRows(const WidgetNode& list);
    void RememberListRows(const WidgetNode& list);

    // Option rows one under another in the list of a scroll area below the
    // panel's title, their fields side by side in cells (stacked when
    // compact), each under its label line when it has one. Nothing when the
    // list's parent is not a scroll area.
    void ApplyOptionListLayout(WidgetNode& list, const UiMetrics& metrics);

    WidgetNode& Panel() const noexcept { return *panel_; }
    bool Applied() const noexcept { return applied_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WidgetNode* panel_;
    std::weak_ptr<WidgetNode> optionRowsReference_;
    std::weak_ptr<WidgetNode> listRowsReference_;
    Int2Pair lastWindowSize_;
    Int2Pair lastPointSize_;
    IntRect lastInsetBounds_;
    IntRect lastPanelBounds_;
    int32_t optionRowCount_ = -1;
    int32_t listRowCount_ = -1;
    bool applied_ = false;
};

} // namespace Veltor::Common
