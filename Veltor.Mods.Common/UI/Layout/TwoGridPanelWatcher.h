#pragma once

// The logic of a panel with two grids of square cells (a header page and a
// grid page in the main area, a side column and two bottom buttons): it
// reads the grid's counts from its logic settings, lays the panel out for
// the screen while the responsive layout is on, and again on the tick after
// the window size or the screen's inset area changed.
//
// Content attaches it to the panel's root (Logic: TwoGridPanelWatcher),
// optionally with the counts:
//
//     Logic: TwoGridPanelWatcher
//         Columns: 8
//         FirstRows: 2
//         SecondRows: 1

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

// The entry's value as a count above 0; the default without settings or
// without the entry. FormatError naming the key and the value otherwise.
int32_t ReadPositiveCountArg(const WidgetLogicSettings* arguments, std::string_view key, int32_t defaultValue);

// The grid's direct children of the item identifier, in order: the first
// (the template) goes to cell (0, 0), and so does the next; the others fill
// the columns row by row, and those beyond the last row keep their bounds.
// DivideByZeroError for 0 columns.
void LayoutGridItems(WidgetNode* grid, std::string_view itemId, int32_t columns, int32_t rows,
                     const std::function<IntRect(int32_t, int32_t)>& cellRect);

// The label row's text child fills the row in the emphasised font.
void StyleGridLabel(WidgetNode* labelRow);

struct TwoGridPanelIds {
    static constexpr std::string_view SideTop = "SIDE_TOP";
    static constexpr std::string_view SideMiddleButton = "SIDE_MIDDLE_BUTTON";
    static constexpr std::string_view SideBottomButton = "SIDE_BOTTOM_BUTTON";
    static constexpr std::string_view LeftButton = "LEFT_BUTTON";
    static constexpr std::string_view RightButton = "RIGHT_BUTTON";
    static constexpr std::string_view HeaderPage = "HEADER_PAGE";
    static constexpr std::string_view HeaderStrip = "HEADER_STRIP";
    static constexpr std::string_view HeaderInner = "HEADER_INNER";
    static constexpr std::string_view PageBody = "PAGE_BODY";
    static constexpr std::string_view PageBodyInner = "PAGE_BODY_INNER";
    static constexpr std::string_view GridPage = "GRID_PAGE";
    static constexpr std::string_view GridContent = "GRID_CONTENT";
    static constexpr std::string_view FirstLabelRow = "FIRST_LABEL_ROW";
    static constexpr std::string_view FirstGrid = "FIRST_GRID";
    static constexpr std::string_view SecondLabelRow = "SECOND_LABEL_ROW";
    static constexpr std::string_view SecondGrid = "SECOND_GRID";
    static constexpr std::string_view GridItem = "GRID_ITEM";
    static constexpr std::string_view LabelText = "LABEL";
};

class TwoGridPanelWatcher final : public WidgetLogic {
public:
    static constexpr std::string_view ColumnsKey = "Columns";
    static constexpr std::string_view FirstRowsKey = "FirstRows";
    static constexpr std::string_view SecondRowsKey = "SecondRows";

    // Reads the counts (8, 2 and 1 by default) and lays the panel out.
    TwoGridPanelWatcher(WidgetNode& panel, const WidgetLogicSettings* arguments);

    static std::unique_ptr<TwoGridPanelWatcher> Create(WidgetNode& panel,
                                                       const std::shared_ptr<const WidgetLogicSettings>& arguments) {
        return std::make_unique<TwoGridPanelWatcher>(panel, arguments.get());
    }

    // The whole layout for the present screen; nothing while the responsive
    // layout is off. A missing side or bottom button is the lookup's
    // InvalidOperationError; missing parts of the pages are skipped.
    void Apply();
    // Apply when the window size or the inset area differs from the last
    // layout's.
    void Tick() override;

    int32_t Columns() const noexcept { return columns_; }
    int32_t FirstRows() const noexcept { return firstRows_; }
    int32_t SecondRows() const noexcept { return secondRows_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WidgetNode* panel_;
    int32_t columns_;
    int32_t firstRows_;
    int32_t secondRows_;
    IntRect lastInsetBounds_;
    Int2Pair lastWindowSize_;
};

} // namespace Veltor::Common
