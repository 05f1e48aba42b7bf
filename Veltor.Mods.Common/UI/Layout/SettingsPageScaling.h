#pragma once

// The scaling of the settings window's pages for a touch screen. A page is
// designed for one size; on a responsive screen the rows of its scrolling
// list are stretched to the body's width and grown until their controls
// reach a touch control's height, the one or two cells of a row are spread
// across it, and the controls get touch behaviour and the touch fonts.
// Every pass starts from the bounds the window recorded when it first saw
// each widget, so passes never accumulate.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ScrollAreaControl;
class SettingsPanelLogic;
class SidePanelLayout;

// A row whose identifier holds this is scaled to Unit32 rather than Unit48.
inline constexpr std::string_view SmallSettingsRowMarker = "SMALL_ROW";

// The list of option rows of a page: the area fills the page, its rows
// take the new width and a touchable height, spacers a fixed one.
void LayoutScrollList(SettingsPanelLogic& panel, WidgetNode& page, ScrollAreaControl& scroll, const SidePanelLayout& l);
// The widget's designed bounds scaled (ScaledRect), its font restyled, then
// its children's the same way as nested widgets.
void ScaleControlTree(SettingsPanelLogic& panel, WidgetNode& widget, const SidePanelLayout& l, bool nested,
                      double xRatio, double yFactor);
// Width by xRatio, height by yFactor, an interactive control at least
// Unit48 either way; a top-level row keeps its Y (the list stacks rows).
IntRect ScaledRect(const SidePanelLayout& l, const IntRect& rect, bool nested, bool interactive, double xRatio,
                   double yFactor);
// (max(1, newWidth - Unit48) / max(1, oldWidth - scrollBarWidth), 1).
std::pair<double, double> ContentRatio(const SidePanelLayout& l, int32_t oldWidth, int32_t scrollBarWidth,
                                       int32_t newWidth);
// v * factor rounded to the nearest integer, halves away from zero.
int32_t RoundScaled(int32_t v, double factor) noexcept;
// The smallest designed height of a visible interactive control in the
// widget's tree; 0 when it has none (or the widget is hidden).
int32_t SmallestControlHeight(SettingsPanelLogic& panel, WidgetNode& widget);
// The row's one or two visible cells that hold a control, spread across
// its width; nothing for none or more than two.
void SplitRowCells(WidgetNode& row, const SidePanelLayout& l);
// Cell `index` of `count` across `width` with outer margins and the gaps
// between: (x, width), the first cells one pixel wider for the remainder.
// ArgumentOutOfRangeError for a count below 1 or an index outside it.
std::pair<int32_t, int32_t> ColumnSpan(int32_t width, int32_t count, int32_t index, int32_t margin, int32_t gap);
// The cell moved to x with that width, its descendants scaled
// horizontally in proportion.
void PlaceCell(WidgetNode& cell, int32_t x, int32_t width);
void ScaleHorizontally(WidgetNode& widget, double ratio);
// A button, text field, slider or key binding field.
bool IsInteractiveControl(const WidgetNode* widget);
// The widget or one of its descendants is interactive.
bool HasMatchingEntry(WidgetNode& widget);
// Sliders snap to their ticks in the emphasised font; scroll areas scroll by
// touch; over the whole tree.
void StyleTouchControls(WidgetNode& widget, const SidePanelLayout& l);
// Labels keep an emphasised font or take the regular one, buttons take the
// emphasised font, text and key binding fields the regular one.
void RestyleFont(WidgetNode& widget);
void StyleTreeFonts(WidgetNode& widget);
IntRect RelativeTo(const IntRect& rect, Int2Pair origin) noexcept;
void SetBoundsIfNotNull(WidgetNode* widget, const IntRect& rect);

} // namespace Veltor::Common
