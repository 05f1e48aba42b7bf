/*
 * Checks how the panel fills two strips with copies of a cell template so that they line up with
 * the preview's icons. In the ordinary layout the panel subscribes to the preview's count and lays
 * the cells out in a row or column. In the compact layout it subscribes to nothing: each Tick
 * compares the situation with the last one and, on a change, computes card rectangles, has the
 * preview rebuild on them and moves the cells to match. FakePreview records these exchanges, and
 * the fixture restores the process-wide widget root and layout switch after each test.
 */
#include "Veltor.Mods.Common/UI/Palette/PreviewCardsPanel.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Palette/CardIconPreview.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"

#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {
namespace PreviewCardsPanelTests {

using LayoutTesting::Child;

// Icons 64 x 48 with a spacing of 10; a rebuild takes the count the test
// sets next and tells the handlers when it changed.
class FakePreview final : public WidgetNode, public CardIconPreview {
public:
    void SetCardRectSource(CardRectSource source) override { cards = std::move(source); }
    int32_t PreviewIconCount() const override { return count; }
    Int2Pair PreviewIconSize() const override { return {64, 48}; }
    int32_t PreviewIconSpacing() const override { return 10; }
    bool PreviewHorizontal() const override { return horizontal; }
    // Ids start at 1, as the counter is raised before use, and each handler is stored with its id
    // for removal.
    EventHandlerId AddPreviewChanged(CountChanged handler) override {
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    bool RemovePreviewChanged(EventHandlerId id) override {
        return std::erase_if(handlers, [id](const auto& h) { return h.first == id; }) > 0;
    }
    // The count is settled first, since the cards are then requested for the new count. The icons
    // are on cards only if the source returns exactly one rectangle per icon; with four laid out
    // and three shown it does not.
    void RebuildPreview() override {
        ++rebuilds;
        SetCount(nextCount.value_or(count));
        placedOnCards = cards && static_cast<int32_t>(cards(count).size()) == count;
    }
    void SetCount(int32_t value) {
        const int32_t previous = count;
        count = value;
        // The new count is already stored when handlers run, so they can read it back. They are
        // called from a copy of the list, which lets a handler add or remove subscriptions
        // meanwhile.
        if (previous != value)
            for (const auto& [id, handler] : std::vector(handlers)) handler(previous, value);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakePreview>("PreviewCardsTestPreview").Base<WidgetNode>().Interface<CardIconPreview>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    CardRectSource cards;
    std::vector<std::pair<EventHandlerId, CountChanged>> handlers;
    EventHandlerId lastId = 0;
    int32_t count = 0;
    // When empty, a rebuild keeps the current count and so notifies nobody.
    std::optional<int32_t> nextCount;
    bool horizontal = true;
    bool placedOnCards = false;
    int rebuilds = 0;
};

class CompactOn final : public CompactLayoutSwitch {
public:
    bool CompactLayoutInUse() const override { return true; }
};

// A preview and, as asked, two strips at (100, 200) and (0, 300) whose cell
// templates lie at (5, 7), 70 x 50.
class PreviewCardsTest : public ::testing::Test {
protected:
    PreviewCardsTest() { WidgetRoot::Instance().Reset(); }
    // The switch may still point at the compact member, so it is taken back here, before the
    // members are destroyed.
    ~PreviewCardsTest() override {
        CompactLayoutSwitch::Install(nullptr);
        WidgetRoot::Instance().Reset();
    }
    // Has to run before Make when strips are wanted, because the panel looks up the strips and
    // takes their templates while it is constructed.
    void AddStrips(bool both = true) {
        stripA = Child<ContainerWidget>(*widget, PreviewCardsPanel::StripAId, {100, 200, 400, 60});
        Child<ContainerWidget>(*stripA, PreviewCardsPanel::CellTemplateId, {5, 7, 70, 50});
        if (!both) return;
        stripB = Child<ContainerWidget>(*widget, PreviewCardsPanel::StripBId, {0, 300, 400, 60});
        Child<ContainerWidget>(*stripB, PreviewCardsPanel::CellTemplateId, {5, 7, 70, 50});
    }
    // The screen is fixed at 1024 x 768, so a new layout in these tests can come only from the
    // count or from the areas that other controls cover.
    std::unique_ptr<PreviewCardsPanel> Make() {
        return std::make_unique<PreviewCardsPanel>(*widget, [] {
            return CurrentScreen{{1024, 768}, DisplayMetrics({1024, 768}, {1024, 768}, {})};
        });
    }
    // The bounds are relative to the strip, not to the screen.
    static std::vector<IntRect> CellBounds(const WidgetNode& strip) {
        std::vector<IntRect> bounds;
        for (const auto& cell : strip.Children()) bounds.push_back(cell->Bounds);
        return bounds;
    }

    // Declared before the preview, whose initializer already adds a child to it.
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<FakePreview> preview = Child<FakePreview>(*widget, PreviewCardsPanel::PreviewId);
    std::shared_ptr<ContainerWidget> stripA, stripB;
    CompactOn compact;
};

TEST_F(PreviewCardsTest, WithoutCardsTheStripsCopyThePreviewsRowOrColumn) {
    struct Case {
        bool horizontal;
        // The step between cells is the icon size plus the spacing, not the template's size: 64 +
        // 10 = 74 gives X 5, 79, 153, and 48 + 10 = 58 gives Y 7, 65, 123.
        std::vector<IntRect> cells;
    } cases[] = {
        {true, {{5, 7, 70, 50}, {79, 7, 70, 50}, {153, 7, 70, 50}}},
        {false, {{5, 7, 70, 50}, {5, 65, 70, 50}, {5, 123, 70, 50}}},
    };
    for (const Case& c : cases) {
        // Each case needs a new tree, as the previous panel has emptied its strips of their
        // templates.
        widget = std::make_shared<ContainerWidget>();
        preview = Child<FakePreview>(*widget, PreviewCardsPanel::PreviewId);
        preview->horizontal = c.horizontal;
        AddStrips();
        auto panel = Make();
        EXPECT_TRUE(stripA->Children().empty()) << "emptied at first";
        // One subscription serves both strips.
        EXPECT_EQ(preview->handlers.size(), 1u);
        preview->SetCount(3);
        EXPECT_EQ(CellBounds(*stripA), c.cells) << c.horizontal;
        EXPECT_EQ(CellBounds(*stripB), c.cells) << c.horizontal;
        preview->SetCount(0);
        EXPECT_TRUE(stripA->Children().empty());
        // Not the compact layout: ticks lay nothing out.
        panel->Tick();
        EXPECT_EQ(panel->LayoutCount(), 0);
        EXPECT_EQ(preview->cards, nullptr);
    }
}

TEST_F(PreviewCardsTest, NeitherStripNorCompactLayoutSubscribesNothingAndDisposeLetsGo) {
    // With no strip to fill and no cards to place, the panel has no reason to follow the preview.
    auto bare = Make();
    EXPECT_TRUE(preview->handlers.empty());
    EXPECT_EQ(preview->cards, nullptr);

    AddStrips(false);
    auto panel = Make();
    ASSERT_EQ(preview->handlers.size(), 1u);
    // The preview may outlive the panel: disposing removes the handler.
    panel->Dispose();
    EXPECT_TRUE(preview->handlers.empty());
    preview->SetCount(2);
    EXPECT_TRUE(stripA->Children().empty());

    // A strip without its cell template is a lookup error; no preview too.
    auto lone = Child<ContainerWidget>(*widget, PreviewCardsPanel::StripBId);
    EXPECT_THROW(Make(), InvalidOperationError);
    auto empty = std::make_shared<ContainerWidget>();
    EXPECT_THROW(PreviewCardsPanel{*empty}, InvalidOperationError);
}

TEST_F(PreviewCardsTest, CompactScreensPutTheIconsAndTheCellsOnCardsAndLayOutOnlyOnChange) {
    CompactLayoutSwitch::Install(&compact);
    AddStrips();
    // Set directly and not through SetCount, as the compact layout reads the count on its next
    // tick instead of being notified.
    preview->count = 3;
    auto panel = Make();
    ASSERT_NE(preview->cards, nullptr);
    EXPECT_TRUE(preview->cards(3).empty()) << "no cards before the first tick";
    EXPECT_TRUE(preview->handlers.empty());

    panel->Tick();
    ASSERT_EQ(panel->LayoutCount(), 1);
    ASSERT_TRUE(panel->CardRects());
    const std::vector<IntRect> cards = *panel->CardRects();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(preview->placedOnCards);
    EXPECT_EQ(preview->cards(3), cards);
    // The rectangles are valid only for the count they were computed for; for another count the
    // source returns none.
    EXPECT_TRUE(preview->cards(2).empty());
    // The icon is centred in its card, and the cell keeps the template's offset (5, 7) from the
    // icon, converted to the strip's own coordinates. A card at X 300 that is 100 wide would give
    // 5 + 300 + 18 - 100 = 223.
    std::vector<IntRect> expected;
    for (const IntRect& card : cards)
        expected.push_back(
            {5 + card.X + (card.Width - 64) / 2 - 100, 7 + card.Y + (card.Height - 48) / 2 - 200, 70, 50});
    EXPECT_EQ(CellBounds(*stripA), expected);

    // The same screen, count and free areas: nothing is laid out again.
    panel->Tick();
    EXPECT_EQ(panel->LayoutCount(), 1);
    EXPECT_EQ(preview->rebuilds, 1);

    // Four cards asked for, but the preview shows three: the strips fall
    // back to the row.
    preview->count = 4;
    preview->nextCount = 3;
    panel->Tick();
    EXPECT_EQ(panel->LayoutCount(), 2);
    // The panel keeps the rectangles for the four cards it was asked for, though the preview ended
    // up with three icons.
    EXPECT_EQ(panel->CardRects()->size(), 4u);
    EXPECT_FALSE(preview->placedOnCards);
    EXPECT_EQ(CellBounds(*stripB), (std::vector<IntRect>{{5, 7, 70, 50}, {79, 7, 70, 50}, {153, 7, 70, 50}}));

    // A shown control in the way is a new description.
    auto bar = Child<ContainerWidget>(WidgetRoot::Instance().Root(), PreviewCardsPanel::StatusBarId, {0, 0, 100, 768});
    panel->Tick();
    EXPECT_EQ(panel->LayoutCount(), 3);
    ASSERT_TRUE(panel->CardRects());
    // The bar covers X 0 to 100 over the full height, so cards must start to its right with a
    // margin of at least 8.
    for (const IntRect& card : *panel->CardRects()) EXPECT_GE(card.X, 100 + 8);
    // Hiding the bar frees its area again, which counts as a change just as showing it did.
    bar->Visible = false;
    panel->Tick();
    EXPECT_EQ(panel->LayoutCount(), 4);
}

TEST_F(PreviewCardsTest, HiddenControlsAndTheirSubtreesAddNoArea) {
    ContainerWidget& root = WidgetRoot::Instance().Root();
    auto bar = Child<ContainerWidget>(root, PreviewCardsPanel::SideBarId, {10, 10, 20, 20});
    auto shown = Child<ContainerWidget>(*bar, "shown", {30, 0, 10, 10});
    auto hidden = Child<ContainerWidget>(*bar, "hidden", {500, 500, 10, 10});
    Child<ContainerWidget>(*hidden, "under", {0, 0, 900, 900});
    hidden->Visible = false;
    auto tabs = Child<ContainerWidget>(root, PreviewCardsPanel::SideBarTabsId, {0, 50, 5, 5});

    // The side bar with its shown child spans (10, 10) to (50, 30), and the tabs add (0, 50) to
    // (5, 55). The large "under" is itself visible, but its hidden parent keeps it out.
    EXPECT_EQ(PreviewCardsPanel::UnionBoundsOfTwo(), IntRect::FromEdges(0, 10, 50, 55));
    tabs->Visible = false;
    EXPECT_EQ(PreviewCardsPanel::UnionBoundsOfTwo(), IntRect::FromEdges(10, 10, 50, 30));
    EXPECT_EQ(PreviewCardsPanel::VisibleBounds(PreviewCardsPanel::SideBarTabsId), std::nullopt);
    EXPECT_EQ(PreviewCardsPanel::VisibleBounds("absent"), std::nullopt);
    // Bounds are given in screen coordinates: the child's (30, 0) plus the parent's (10, 10).
    EXPECT_EQ(PreviewCardsPanel::VisibleBounds("shown"), IntRect(40, 10, 10, 10));
    bar->Visible = false;
    // "shown" is still marked visible, but hiding its parent removes it too, and with the tabs
    // hidden nothing is left to span.
    EXPECT_EQ(PreviewCardsPanel::UnionBoundsOfTwo(), std::nullopt);
    bar->Visible = true;

    tabs->Visible = true;
    const WidgetNode* list[] = {tabs.get(), hidden.get()};
    EXPECT_EQ(PreviewCardsPanel::UnionBoundsOfList(bar.get(), list), IntRect::FromEdges(0, 10, 50, 55));
    // Without a first control the result is empty, even though the list holds the visible tabs.
    EXPECT_EQ(PreviewCardsPanel::UnionBoundsOfList(nullptr, list), std::nullopt);
    // Leaving the hidden entry out of the list changes nothing, so it added no area above.
    EXPECT_EQ(PreviewCardsPanel::UnionBoundsOfList(bar.get(), std::span(list, 1)), IntRect::FromEdges(0, 10, 50, 55));
}

} // namespace PreviewCardsPanelTests
} // namespace Veltor::Common::Testing
