/*
 * Checks the size levels, interface scales and widget bounds that the display settings depend on.
 * The first two tests call plain functions and compare the lists they return. The layout test
 * gives a small widget tree its formulas as strings, runs RecomputeLayoutFromExpressions on it and
 * compares the bounds. Those bounds depend on the shared WidgetRoot, so its window size is set
 * before the test and reset afterwards.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceLists.h"
#include "Veltor.Mods.Common/UI/Settings/UiScaleChange.h"

#include "../Layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DisplaySettingsListsTests {

using LayoutTesting::Child;

TEST(DisplaySettingsLists, SizeLevelsFollowTheScreenHeightAndTheFlag) {
    struct Case {
        bool Flag;
        int32_t Height;
        std::vector<int32_t> Levels;
    };
    MinimumWindowSize limits;
    // Each entry is a height the screen must exceed, not just reach: level 2 needs more than 800,
    // level 3 more than 1000, and level 0 more than 1400 plus the flag. Level 1 has no condition.
    // So 1001 gives {1, 2, 3}, while exactly 800 gives {1}.
    limits.SizeLevelHeights = {800, 1000, 1400};
    for (const Case& c : {Case{false, 2000, {1, 2, 3}}, Case{true, 2000, {1, 2, 3, 0}}, Case{true, 1400, {1, 2, 3}},
                          Case{true, 800, {1}}, Case{false, 700, {1}}, Case{true, 1001, {1, 2, 3}}}) {
        limits.OffersSmallestLevel = c.Flag;
        EXPECT_EQ(limits.SizeLevelsFor(c.Height), c.Levels) << c.Flag << " " << c.Height;
    }
    limits.SizeLevelHeights = {3000, 3000, 3000};
    limits.OffersSmallestLevel = true;
    EXPECT_EQ(limits.SizeLevelsFor(2160), std::vector<int32_t>{1}) << "every height above the screen";
    // 2160 exceeds 100, which adds level 2. Level 3 has no entry to compare with, and level 0
    // stays out although the flag is still set.
    limits.SizeLevelHeights = {100};
    EXPECT_EQ(limits.SizeLevelsFor(2160), (std::vector<int32_t>{1, 2})) << "a missing height offers nothing past it";
}

TEST(DisplaySettingsLists, ScalesStayWithinWhatTheScreenAllowsOverTheSmallestWindow) {
    using L = SettingsChoiceLists;
    EXPECT_EQ(L::ScalesUpTo(L::MaximumUiScale({1024, 768}, {1024, 768})), std::vector<float>{1.0f});
    // The widths allow 2560 / 1024 = 2.5 and the heights 1440 / 720 = 2, so the list ends at 2.0.
    EXPECT_EQ(L::ScalesUpTo(L::MaximumUiScale({2560, 1440}, {1024, 720})),
              (std::vector<float>{1.0f, 1.25f, 1.5f, 1.75f, 2.0f}));
    // 1600 / 1024 is about 1.56 but 1000 / 720 only about 1.39, and the last quarter step below
    // that is 1.25.
    EXPECT_EQ(L::ScalesUpTo(L::MaximumUiScale({1600, 1000}, {1024, 720})), (std::vector<float>{1.0f, 1.25f}))
        << "the narrower ratio holds";
    EXPECT_EQ(L::MaximumUiScale({1600, 1000}, {0, 0}), 2.0f) << "no smallest size: no division by zero";
}

class RecomputeLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        WidgetRoot::Instance().Reset();
        WidgetRoot::Instance().SetLayoutWindowSize({1000, 600});
    }
    void TearDown() override { WidgetRoot::Instance().Reset(); }

    // The old bounds let a test tell a recomputed value from a kept one; a nullopt leaves that
    // formula absent.
    template <class T = ContainerWidget>
    static std::shared_ptr<T> Formulas(WidgetNode& parent, std::string_view id, IntRect old,
                                       std::optional<std::string> x, std::optional<std::string> y,
                                       std::optional<std::string> w, std::optional<std::string> h) {
        auto child = Child<T>(parent, id, old);
        child->X = std::move(x);
        child->Y = std::move(y);
        child->Width = std::move(w);
        child->Height = std::move(h);
        return child;
    }
};

TEST_F(RecomputeLayoutTest, WidgetsAreSizedAgainstTheirParentOrTheWindowAndScrollAreasKeepPlaces) {
    auto window = std::make_shared<ContainerWidget>();
    window->X = "10";
    window->Y = "WINDOW_HEIGHT - HEIGHT";
    window->Width = "WINDOW_WIDTH / 2";
    window->Height = "100";
    window->Bounds = {1, 1, 1, 1};
    // X refers to WIDTH, so the width has to be computed first: 500 / 5 = 100, then 500 - 100 =
    // 400. With the old width of 1, X would come out as 499.
    auto plain = Formulas(*window, "PLAIN", {1, 1, 1, 1}, "PARENT_WIDTH - WIDTH", std::nullopt, "PARENT_WIDTH / 5",
                          "PARENT_HEIGHT");
    auto scroll = Formulas<ScrollAreaControl>(*window, "LIST", {1, 1, 1, 1}, "2", "3", "PARENT_WIDTH", "50");
    auto row = Formulas(*scroll, "ROW", {4, 40, 7, 30}, "100", "100", "PARENT_WIDTH - 10", "5");
    // Half of the row's new width, 490 / 2 = 245, so the row must be done before its cell.
    auto cell = Formulas(*row, "CELL", {2, 3, 4, 5}, "0", "0", "PARENT_WIDTH / 2", "1");
    auto skipped = Formulas(*window, RelayoutSkippedIds[0], {9, 9, 9, 9}, "0", "0", "1", "1");
    auto skippedChild = Formulas(*skipped, "INSIDE", {8, 8, 8, 8}, "0", "0", "1", "1");

    // Where the area placed its row.
    const IntRect placed = row->Bounds;
    RecomputeLayoutFromExpressions(*window, false);
    EXPECT_EQ(window->Bounds, IntRect(10, 500, 500, 100)) << "no parent: the window";
    EXPECT_EQ(plain->Bounds, IntRect(400, 0, 100, 100)) << "an absent formula is 0";
    EXPECT_EQ(scroll->Bounds, IntRect(2, 3, 500, 50)) << "the area itself is placed";
    EXPECT_EQ(row->Bounds, IntRect(placed.X, placed.Y, 490, placed.Height)) << "under the area only the width changes";
    EXPECT_EQ(cell->Bounds, IntRect(2, 3, 245, 5)) << "and below it too";
    EXPECT_EQ(skipped->Bounds, IntRect(9, 9, 9, 9));
    EXPECT_EQ(skippedChild->Bounds, IntRect(8, 8, 8, 8)) << "with its subtree";

    plain->Bounds = {7, 8, 9, 10};
    RecomputeLayoutFromExpressions(*plain, true);
    EXPECT_EQ(plain->Bounds, IntRect(7, 8, 100, 10)) << "kept position: the width is recomputed alone";
}

} // namespace DisplaySettingsListsTests
} // namespace Veltor::Common
