/*
 * The tests pin down how a two-grid panel reads its counts, places its grid items and keeps up
 * with the window. Free functions are tested first, on settings or containers built inside each
 * test. The fixture then builds a full panel tree, and the watcher is checked against a layout
 * computed separately by LayoutMath from the same screen size. The display state, the window size
 * and the responsive switch are shared outside the test objects, so they are set before the
 * watcher is built, and the switch is turned off again afterwards.
 */
#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/TwoGridPanelWatcher.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../UiDrawingFakes.h"
#include "LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TwoGridPanelWatcherTests {

using LayoutTesting::Child;

// Every value is stored as text, as in a widget's own arguments, so the reader under test has to
// parse the number itself.
WidgetLogicSettings Settings(std::initializer_list<std::pair<const char*, const char*>> entries) {
    WidgetLogicSettings settings;
    for (auto [key, value] : entries) settings.Add(key, TextNode(SharedText(value)));
    return settings;
}

TEST(TwoGridPanelWatcherTest, CountArgumentsArePositiveNumbers) {
    // Without settings, or without the key as for "Rows" below, the caller's fallback comes back.
    EXPECT_EQ(ReadPositiveCountArg(nullptr, "Columns", 8), 8);
    const WidgetLogicSettings settings = Settings({{"Columns", "3"}, {"Zero", "0"}, {"Word", "many"}, {"Neg", "-2"}});
    EXPECT_EQ(ReadPositiveCountArg(&settings, "Columns", 8), 3);
    EXPECT_EQ(ReadPositiveCountArg(&settings, "Rows", 2), 2);
    // A key that is present but unusable never falls back: the error has to quote both the key and
    // the offending text.
    for (const char* key : {"Zero", "Word", "Neg"}) {
        try {
            ReadPositiveCountArg(&settings, key, 1);
            ADD_FAILURE() << key;
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(settings.Get(key).Value().View()), std::string::npos);
        }
    }
}

TEST(TwoGridPanelWatcherTest, GridItemsFillTheRowsAfterTheTemplate) {
    auto grid = std::make_shared<ContainerWidget>();
    std::vector<std::shared_ptr<ContainerWidget>> items;
    // One template plus 20 items against 8 x 2 = 16 cells, so the last four items have no cell to
    // go to.
    for (int i = 0; i < 21; ++i) {
        items.push_back(Child(*grid, TwoGridPanelIds::GridItem));
        // The callback below yields only multiples of 10, so these bounds can survive only on an
        // item that was never placed.
        items.back()->Bounds = {-1, -1, 1, 1};
    }
    Child(*grid, "OTHER");
    LayoutGridItems(grid.get(), TwoGridPanelIds::GridItem, 8, 2,
                    [](int32_t column, int32_t row) { return IntRect(column * 10, row * 10, 10, 10); });
    EXPECT_EQ(items[0]->Bounds, IntRect(0, 0, 10, 10)) << "the template";
    EXPECT_EQ(items[1]->Bounds, IntRect(0, 0, 10, 10)) << "item 0 shares the template's cell";
    EXPECT_EQ(items[8]->Bounds, IntRect(70, 0, 10, 10));
    // Cells are numbered from the item after the template: items[9] is number 8, giving column 8 %
    // 8 = 0 and row 8 / 8 = 1.
    EXPECT_EQ(items[9]->Bounds, IntRect(0, 10, 10, 10));
    EXPECT_EQ(items[16]->Bounds, IntRect(70, 10, 10, 10)) << "item 15, the last of two rows";
    for (int i = 17; i < 21; ++i) EXPECT_EQ(items[static_cast<std::size_t>(i)]->Bounds, IntRect(-1, -1, 1, 1));
    EXPECT_THROW(
        LayoutGridItems(grid.get(), TwoGridPanelIds::GridItem, 0, 2, [](int32_t, int32_t) { return IntRect(); }),
        DivideByZeroError);
}

// Holds a panel with the children the watcher looks up by id. The shared pointers keep every child
// readable, even after a test removes it from the tree.
class TwoGridPanelWatcherPanelTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        Window().pixelSize = {1024, 768};
        DisplayState::SetViewMetrics({0, 0}, SafeAreaInsets::Zero);
        // The switch is static state, so it stays on until TearDown or a test turns it off.
        ResponsiveLayoutSwitch::Use(true);
        fonts.Add(std::string(UiMetrics::EmphasisedFontName));
        // This order fixes the indices used in the tests: buttons[0] is the side middle button and
        // buttons[2] the left one.
        for (std::string_view id : {TwoGridPanelIds::SideMiddleButton, TwoGridPanelIds::SideBottomButton,
                                    TwoGridPanelIds::LeftButton, TwoGridPanelIds::RightButton})
            buttons.push_back(Child<ClickableControl>(*panel, id));
        Child(*panel, TwoGridPanelIds::SideTop);
        auto page = Child(*panel, TwoGridPanelIds::GridPage);
        labelRow = Child(*page, TwoGridPanelIds::FirstLabelRow);
        label = Child<TextLabelControl>(*labelRow, TwoGridPanelIds::LabelText);
        grid = Child(*page, TwoGridPanelIds::FirstGrid);
        // Three items are the template, cell 0 and cell 1, enough to show a step to the next
        // column.
        for (int i = 0; i < 3; ++i) items.push_back(Child(*grid, TwoGridPanelIds::GridItem));
    }
    void TearDown() override {
        ResponsiveLayoutSwitch::Use(false);
        RendererTest::TearDown();
    }

    UiTesting::FakeFonts fonts;
    std::shared_ptr<ContainerWidget> panel = std::make_shared<ContainerWidget>();
    std::vector<std::shared_ptr<ClickableControl>> buttons;
    std::shared_ptr<ContainerWidget> labelRow, grid;
    std::shared_ptr<TextLabelControl> label;
    std::vector<std::shared_ptr<ContainerWidget>> items;
};

TEST_F(TwoGridPanelWatcherPanelTest, LaysThePanelOutAndFollowsTheWindow) {
    // The constructor already lays the panel out: the bounds below are checked before any Tick or
    // Apply. Null settings leave the default counts.
    TwoGridPanelWatcher watcher(*panel, nullptr);
    EXPECT_EQ(watcher.Columns(), 8);
    EXPECT_EQ(watcher.FirstRows(), 2);
    EXPECT_EQ(watcher.SecondRows(), 1);
    // Pixels and points get the same size, so the density is 1, and the counts are written out
    // instead of taken from the watcher under test.
    auto expected = [](Int2Pair size) {
        return LayoutMath::CreateTwoGridLayout(DisplayMetrics(size, size, SafeAreaInsets::Zero), 8, 2, 1);
    };
    TwoGridLayout l = expected({1024, 768});
    EXPECT_EQ(panel->Bounds, l.PanelRect());
    EXPECT_EQ(buttons[2]->Bounds, l.LeftButtonRect());
    EXPECT_EQ(buttons[2]->FontName, UiMetrics::EmphasisedFontName);
    EXPECT_EQ(grid->Bounds, l.FirstGridRect());
    // Because the template and the first item share a cell, items[2] is in column 1 of row 0.
    EXPECT_EQ(items[2]->Bounds, l.FirstGridCell(1, 0));
    // The label's rectangle is relative to its row, hence the origin at 0,0 whatever the row's own
    // position.
    EXPECT_EQ(label->Bounds, IntRect(0, 0, labelRow->Bounds.Width, labelRow->Bounds.Height));

    // An unchanged screen is left alone; a new window size is laid out on
    // the next tick.
    panel->Bounds = {};
    // The emptied bounds act as a marker: Tick compares the screen, not the panel, so it doesn't
    // notice that they were changed.
    watcher.Tick();
    EXPECT_EQ(panel->Bounds, IntRect());
    Window().pixelSize = {768, 1024};
    watcher.Tick();
    EXPECT_EQ(panel->Bounds, expected({768, 1024}).PanelRect());

    // Off, nothing changes.
    ResponsiveLayoutSwitch::Use(false);
    // A new size would normally trigger a layout on the next tick, so the bounds staying empty
    // shows that the switch holds back both calls below.
    Window().pixelSize = {800, 600};
    panel->Bounds = {};
    watcher.Tick();
    watcher.Apply();
    EXPECT_EQ(panel->Bounds, IntRect());

    // A missing side button is the lookup's error.
    ResponsiveLayoutSwitch::Use(true);
    panel->RemoveChild(buttons[0].get());
    EXPECT_THROW(watcher.Apply(), InvalidOperationError);
    const WidgetLogicSettings bad = Settings({{"FirstRows", "0"}});
    // The panel still lacks a side button here, so getting FormatError instead of
    // InvalidOperationError shows that the counts are read before the buttons are looked up.
    EXPECT_THROW(TwoGridPanelWatcher(*panel, &bad), FormatError);
}

} // namespace TwoGridPanelWatcherTests
} // namespace Veltor::Common
