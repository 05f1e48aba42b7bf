/*
 * Tests touch sizes and fonts directly, then the watcher that decides on a tick whether a panel
 * must be laid out again. The fixture fixes the window at 1000 x 700 and holds a panel with a
 * title and a scrolled option list, to which tests add rows. Layout depends on a global switch
 * that starts off here: a test turns it on before it expects any placement, and the fixture turns
 * it off again. The watcher tests compare what a tick moved with what it left alone.
 */
#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/ListBrowserLayout.h"
#include "Veltor.Mods.Common/UI/Layout/PanelKindLayouts.h"
#include "Veltor.Mods.Common/UI/Layout/ResponsivePanelWatcher.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../UiDrawingFakes.h"
#include "LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ResponsivePanelWatcherTests {

using LayoutTesting::Child;

TEST(ResponsivePanelWatcherTest, TouchSizesAndFonts) {
    const UiMetrics regular = UiMetrics::CreateForSize(true, 1000, 700);
    const UiMetrics compact = UiMetrics::CreateForSize(true, 500, 400);
    auto panel = std::make_shared<ContainerWidget>();
    auto button = Child<ClickableControl>(*panel, "B", {5, 6, 30, 20});
    auto one = Child<SliderControl>(*panel, "S1");
    one->TickCount = 1;
    auto five = Child<SliderControl>(*panel, "S5");
    five->TickCount = 5;
    auto narrow = Child<ScrollAreaControl>(*panel, "A1");
    narrow->ScrollbarWidth = 10;
    auto none = Child<ScrollAreaControl>(*panel, "A2");
    none->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
    none->ScrollbarWidth = 10;

    // The calls build on one another: the same widgets go through metrics with the flag off, then
    // regular, then compact, so their order matters.
    ApplyTouchSizes(*panel, UiMetrics::CreateForSize(false, 1000, 700));
    EXPECT_EQ(button->Bounds, IntRect(5, 6, 30, 20)) << "kept with the responsive flag off";
    ApplyTouchSizes(*panel, regular);
    // The button grows from 30 x 20 to the control size and keeps its position.
    EXPECT_EQ(button->Bounds, IntRect(5, 6, 48, 48));
    EXPECT_TRUE(one->TapMode);
    EXPECT_FLOAT_EQ(one->TapStep, 0.1f);
    // A tap moves by one tick: five ticks have four intervals, so 1 / 4 = 0.25. A single tick has
    // no interval, and the step is 0.1.
    EXPECT_FLOAT_EQ(five->TapStep, 0.25f);
    EXPECT_EQ(narrow->ScrollbarWidth, 48);
    EXPECT_EQ(narrow->MinimumThumbSize, 48);
    EXPECT_TRUE(narrow->TouchDragScrolling);
    EXPECT_EQ(narrow->DragThreshold, 8);
    EXPECT_EQ(none->ScrollbarWidth, 10) << "a scroll area without a bar is left";
    ApplyTouchSizes(*panel, compact);
    // Compact metrics remove the bar from both areas, including the one the regular pass left at
    // 10.
    for (const auto& area : {narrow, none}) {
        EXPECT_EQ(area->ScrollbarWidth, 0);
        EXPECT_EQ(area->ScrollbarPlacement, ScrollAreaControl::ScrollbarNone);
    }

    auto title = Child<TextLabelControl>(*panel, ResponsivePanelIds::Title);
    auto plain = Child<TextLabelControl>(*panel, "L");
    auto bold = Child<TextLabelControl>(*panel, "LB");
    bold->FontName = std::string(UiMetrics::EmphasisedFontName);
    // The title is recognised by its id; other labels get the regular font unless they already
    // have the emphasised one.
    ApplyResponsiveFonts(*panel);
    EXPECT_EQ(title->FontName, UiMetrics::HeadingFontName);
    EXPECT_EQ(plain->FontName, UiMetrics::RegularFontName);
    EXPECT_EQ(bold->FontName, UiMetrics::EmphasisedFontName);
    EXPECT_EQ(button->FontName, UiMetrics::EmphasisedFontName);
    EXPECT_EQ(one->TapFontName, std::optional<std::string>(UiMetrics::EmphasisedFontName));
}

// Provides a panel of 800 x 600 in a window of 1000 x 700. The two sizes differ on purpose of the
// checks: control size and gap follow the window, while rectangles follow the panel. The scroll
// area holds the option list, and the rows go into that list.
class PanelWatcherTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        // The watcher is given no metrics, so the window size set here has to match the one the
        // tests create their expected metrics for. The insets are zero, so nothing is taken off
        // it.
        Window().pixelSize = {1000, 700};
        DisplayState::SetViewMetrics({0, 0}, SafeAreaInsets::Zero);
        panel->Bounds = {0, 0, 800, 600};
        area = Child<ScrollAreaControl>(*panel, "AREA");
        list = Child(*area, ResponsivePanelIds::OptionList);
        title = Child<TextLabelControl>(*panel, ResponsivePanelIds::Title);
    }
    void TearDown() override {
        // The switch is global and would otherwise stay on for the tests that run after this one.
        ResponsiveLayoutSwitch::Use(false);
        RendererTest::TearDown();
    }
    // Adds each field followed by its label, so field i is child 2 * i and its label child 2 * i +
    // 1. With labelled set, the first field is a slider, which gives the row the taller labelled
    // height; otherwise all fields are toggle boxes. The row gets no bounds here, since placing it
    // is the watcher's work.
    std::shared_ptr<ContainerWidget> AddRow(int fields, bool labelled) {
        auto row = std::make_shared<ContainerWidget>();
        for (int i = 0; i < fields; ++i) {
            const std::string id = "F" + std::to_string(i);
            if (labelled && i == 0)
                Child<SliderControl>(*row, id);
            else
                Child<ToggleBoxControl>(*row, id);
            Child<TextLabelControl>(*row, id + std::string(ResponsivePanelIds::LabelSuffix));
        }
        list->AddChild(row);
        return row;
    }

    // Created with the fixture object, so SetUp can already add children to it.
    std::shared_ptr<ContainerWidget> panel = std::make_shared<ContainerWidget>();
    std::shared_ptr<ScrollAreaControl> area;
    std::shared_ptr<ContainerWidget> list;
    std::shared_ptr<TextLabelControl> title;
};

TEST_F(PanelWatcherTest, OptionRowsAreLaidOutInCells) {
    // Made while the switch is still off, so the constructor must not lay anything out.
    ResponsivePanelWatcher watcher(*panel);
    EXPECT_FALSE(watcher.Applied()) << "off, nothing is done or remembered";
    ResponsiveLayoutSwitch::Use(true);
    auto labelled = AddRow(4, true);
    auto plain = AddRow(1, false);
    watcher.Tick();
    EXPECT_TRUE(watcher.Applied()) << "the first tick with the layout on lays out";

    const UiMetrics m = UiMetrics::CreateForSize(true, 1000, 700);
    const int32_t c = m.ControlSize(), g = m.Spacing();
    EXPECT_EQ(title->Bounds, IntRect(0, 0, 800, c));
    EXPECT_EQ(area->Bounds, IntRect(0, c + g, 800, 600 - c - g));
    // The list is set in by one gap on both sides, besides the width of the scroll bar.
    const int32_t rowW = 800 - area->ScrollbarWidth - 2 * g;
    EXPECT_EQ(list->Bounds.X, g);
    EXPECT_EQ(labelled->Bounds, IntRect(0, 0, rowW, m.FieldRowHeight(true)));
    EXPECT_EQ(plain->Bounds, IntRect(0, labelled->Bounds.Bottom() + g, rowW, c));
    EXPECT_EQ(list->Bounds.Height, plain->Bounds.Bottom());
    const auto& fields = labelled->Children();
    EXPECT_EQ(fields[0]->Bounds, m.FieldCellRect(0, rowW, true));
    EXPECT_EQ(fields[1]->Bounds, m.FieldLabelRect(0, rowW));
    // Child 6 is the fourth field, as labels lie in between; the row has three cells, so it falls
    // back to cell index 2.
    EXPECT_EQ(fields[6]->Bounds, m.FieldCellRect(2, rowW, true)) << "a fourth field lies on the third cell";
    // The scrolled height includes a gap below the last row.
    EXPECT_EQ(area->ContentHeight, list->Bounds.Y + list->Bounds.Height + g);

    // Rows rebuilt with the same count: only the option list is laid out.
    list->RemoveChildren();
    AddRow(1, false);
    auto rebuilt = AddRow(1, false);
    // Cleared to show whether the next tick places the title again.
    title->Bounds = {};
    watcher.Tick();
    // Both new rows are plain and one control high, so the second starts at 48 + 12 = 60.
    EXPECT_EQ(rebuilt->Bounds.Y, c + g);
    EXPECT_EQ(title->Bounds, IntRect(0, 0, 800, c)) << "the option list places the title";
    EXPECT_TRUE(rebuilt->Children()[0]->Bounds.Width > 30) << "laid out in its cell";
    EXPECT_FALSE(watcher.OptionRowsChanged(*list));

    // A one-pixel move lays everything out again (the touch sizes too).
    auto button = Child<ClickableControl>(*panel, "LATE", {0, 0, 10, 10});
    watcher.Tick();
    EXPECT_EQ(button->Bounds, IntRect(0, 0, 10, 10)) << "an unchanged screen is only compared";
    panel->Bounds.X += 1;
    watcher.Tick();
    EXPECT_EQ(button->Bounds, IntRect(0, 0, c, c));
}

// Calls the lobby layout directly, without a watcher. The tabs must fill the detail title of the
// list browser layout made for the window size, while the panel keeps its bounds.
TEST_F(PanelWatcherTest, TheLobbyPanelPlacesOnlyItsTabs) {
    UiTesting::FakeFonts fonts;
    fonts.Add("Body");
    std::vector<std::shared_ptr<TextLabelControl>> tabs;
    for (std::string_view id : PanelKindIds::Tabs) {
        tabs.push_back(Child<TextLabelControl>(*panel, id));
        tabs.back()->FontName = "Body";
        tabs.back()->TextSource = []() -> std::optional<std::string> { return "tab"; };
    }
    ApplyLobbyPanelLayout(*panel);
    EXPECT_EQ(tabs[0]->Bounds, IntRect()) << "off, nothing changes";
    ResponsiveLayoutSwitch::Use(true);
    ApplyLobbyPanelLayout(*panel);
    const IntRect title = ListBrowserLayout::Create(UiMetrics::CreateForSize(true, 1000, 700)).DetailTitle();
    // The fake font gives one pixel per letter, so "tab" is 3 wide; the last tab is stretched to
    // the right end of the title.
    EXPECT_EQ(tabs[0]->Bounds, IntRect(title.X, title.Y, 3, title.Height));
    EXPECT_EQ(tabs[2]->Bounds.Right(), title.Right());
    EXPECT_EQ(panel->Bounds, IntRect(0, 0, 800, 600)) << "the panel itself stays";
}

} // namespace ResponsivePanelWatcherTests
} // namespace Veltor::Common
