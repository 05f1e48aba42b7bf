#pragma once

// The layouts of the three kinds of panel the responsive panel watcher
// recognises, and the row helpers they share: the list-browser panel (on
// ListBrowserLayout), the list-with-side-panel panel in its full-screen and
// embedded forms (on TableScreenLayout, its side panel a preview panel) and
// the two-field form. Children are found by identifier under the panel; a
// missing one is skipped. Rectangles are pixels relative to the panel.

#include "Veltor.Game/Primitives/IntRect.h"

#include <array>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ListBrowserLayout;
class ResponsivePanelWatcher;
class TextLabelControl;
class UiMetrics;

struct PanelKindIds {
    // The list browser (with the shared ids of ResponsivePanelIds).
    static constexpr std::string_view Leading = "LEADING";
    static constexpr std::string_view FieldRowLabel = "FIELD_ROW_LABEL";
    static constexpr std::string_view FieldRowField = "FIELD_ROW_FIELD";
    static constexpr std::string_view FieldRowControl = "FIELD_ROW_CONTROL";
    static constexpr std::string_view ControlRowLabel = "CONTROL_ROW_LABEL";
    static constexpr std::string_view ControlRowControl = "CONTROL_ROW_CONTROL";
    static constexpr std::string_view ControlRowField = "CONTROL_ROW_FIELD";
    static constexpr std::array<std::string_view, 3> Tabs = {"TAB_1", "TAB_2", "TAB_3"};
    static constexpr std::array<std::string_view, 3> Pages = {"TAB_PAGE_1", "TAB_PAGE_2", "TAB_PAGE_3"};
    static constexpr std::string_view SideButton = "SIDE_BUTTON";
    // The list with a side panel.
    static constexpr std::string_view ColumnHeader = "COLUMN_HEADER";
    static constexpr std::string_view HeaderStrip = "HEADER_STRIP";
    static constexpr std::string_view ListCompanion = "LIST_COMPANION";
    // The side panel's child whose visibility hides its last row.
    static constexpr std::string_view SideWatched = "SIDE_DETAIL";
    // The first four footer buttons; the fifth and sixth are the footer-left
    // and footer-right buttons.
    static constexpr std::array<std::string_view, 4> FooterButtons = {"FOOTER_1", "FOOTER_2", "FOOTER_3", "FOOTER_4"};
    // The two-field form (its second footer button is the footer-right one).
    static constexpr std::string_view FormTitle = "FORM_TITLE";
    static constexpr std::string_view FirstFieldLabel = "FIRST_FIELD_LABEL";
    static constexpr std::string_view FirstField = "FIRST_FIELD";
    static constexpr std::string_view SecondFieldLabel = "SECOND_FIELD_LABEL";
    static constexpr std::string_view SecondField = "SECOND_FIELD";
    static constexpr std::string_view FormFirstButton = "FORM_FIRST_BUTTON";
};

void ApplyListBrowserLayout(WidgetNode& panel, const UiMetrics& metrics);
// Writes the list's remembered rows into the watcher.
void ApplyListWithSidePanelLayout(ResponsivePanelWatcher& watcher, WidgetNode& panel, const UiMetrics& metrics);
void ApplyTwoFieldFormLayout(WidgetNode& panel, const UiMetrics& metrics);
// The lobby panel's three tabs as the list browser places its tabs; nothing
// while the responsive layout is off.
void ApplyLobbyPanelLayout(WidgetNode& panel);

// A label over (compact) or beside (regular) its field.
void SplitLabelAndField(WidgetNode& panel, std::string_view first, std::string_view second, const IntRect& cell,
                        const UiMetrics& metrics);
// A label, a field and a narrow control after it.
void LayoutFieldThenControlRow(WidgetNode& panel, const IntRect& cell, const UiMetrics& metrics);
// A label, a control and a field after it.
void LayoutControlThenFieldRow(WidgetNode& panel, const IntRect& cell, const UiMetrics& metrics);
// The three tabs over the detail title, the three pages in the detail body
// with their labels one under another.
void LayoutTabbedPages(WidgetNode& panel, const ListBrowserLayout& layout, const UiMetrics& metrics);
// Three labels side by side, each as wide as its visible text while they
// fit (a hidden one is 0 wide), the third up to the rectangle's end.
void LayoutButtonTrio(TextLabelControl* first, TextLabelControl* second, TextLabelControl* third, const IntRect& rect);

} // namespace Veltor::Common
