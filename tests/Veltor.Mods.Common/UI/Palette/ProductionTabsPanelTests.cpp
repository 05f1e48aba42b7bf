// The production palette's tabs: which queues a tab gathers, selecting,
// cycling and blinking, the background rows and the fitted visible rows.

#include "Veltor.Mods.Common/UI/Palette/ProductionTabsPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"

#include "Veltor.Mods.Common/Production/QueueWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ProductionTabsPanelTests {

// The local participant's own entity holds three queues: two of the group
// "Army" (the first disabled) and one "ship" queue without a group; the
// rules list 13 vehicles.
class ProductionTabsPanelTest : public ::testing::Test {
protected:
    // WidgetRoot is one shared instance, so it gets the test's own clock before a widget exists.
    // From then on time moves only when a test sets it.
    void SetUp() override {
        WidgetRoot::Instance().SetClock(clock);
        // Twelve plain types and the tank make 13 icons. In the grid's six columns they need three
        // rows, which lies strictly between the minimum of 2 and the maximum of 4.
        for (int i = 1; i < 13; ++i) q.Type("t" + std::to_string(i), 10, 1);
        q.Type("tank", 100, 3);
        // The order of these pairs is the order of the queues: index 0 is "vehicle", 1 is
        // "infantry" and 2 is "ship". The ship queue has no group, so a tab can only find it by
        // its kind.
        for (const auto& [kind, group] : std::vector<std::pair<std::string, std::optional<std::string>>>{
                 {"vehicle", "Army"}, {"infantry", "Army"}, {"ship", std::nullopt}}) {
            auto config = std::make_shared<ProductionQueueConfig>();
            config->QueueKind = kind;
            config->Group = group;
            q.playerExtras.push_back(config);
        }
        // The types and the extra queue configs are all in place before the start, because the
        // participant's entity is asked for its queues right after it.
        q.Start();
        SimEntity& own = *q.owner->ParticipantEntity();
        // These are plain pointers to queues that the participant's entity owns. They stay usable
        // only as long as the world in q keeps that entity.
        for (ProductionQueue& queue : own.All<ProductionQueue>()) queues.push_back(&queue);
        q.w.World().SetLocalParticipant(q.owner);
        // With the first queue disabled, "the first queue" and "the first enabled queue" of the
        // Army group are different ones, so a test can tell which rule was applied.
        queues[0]->SetActive(false);

        widget = std::make_shared<ContainerWidget>();
        grid = std::make_shared<IconGridControl>(q.w.World(), nullptr);
        // The panel is handed just the parent widget and the world. It has to find the grid and
        // the tab container below the parent by their ids.
        grid->Id = std::string(ProductionTabsPanel::GridId);
        grid->Columns = 6;
        grid->MinimumRows = 2;
        grid->MaximumRows = 4;
        widget->AddChild(grid);
        tabContainer = std::make_shared<ContainerWidget>();
        tabContainer->Id = std::string(ProductionTabsPanel::TabContainerId);
        widget->AddChild(tabContainer);
    }
    // The panel goes before the widget tree it was built on. WidgetRoot is reset last, since it
    // was given this fixture's clock and a test may have added children to its root.
    void TearDown() override {
        panel.reset();
        widget.reset();
        WidgetRoot::Instance().Reset();
    }
    // Tabs take their order from the calls, which matters for picking the first tab and for
    // cycling. Tests add them before Make, as the panel sets up the tabs it finds when it is
    // built. Without a key the tab's Key stays untouched, which is the failing case.
    std::shared_ptr<ListRowControl> AddTab(std::optional<std::string> key) {
        auto tab = std::make_shared<ListRowControl>();
        if (key) tab->Key = *key;
        auto image = std::make_shared<PictureControl>();
        image->Id = std::string(ProductionTabsPanel::TabImageId);
        tab->AddChild(image);
        tabContainer->AddChild(tab);
        return tab;
    }
    // Builds a background container with one row template and, if wanted, a footer. The footer
    // gets no bounds here, so its later Y position comes from the panel alone.
    static std::shared_ptr<ContainerWidget> Container(std::string_view id, bool footer) {
        auto container = std::make_shared<ContainerWidget>();
        container->Id = std::string(id);
        auto row = std::make_shared<ContainerWidget>();
        row->Id = std::string(ProductionTabsPanel::RowTemplateId);
        // The height of 30 is the step between the row positions that the tests expect.
        row->Bounds = UiRect(0, 0, 100, 30);
        container->AddChild(row);
        if (footer) {
            auto bottom = std::make_shared<ContainerWidget>();
            bottom->Id = std::string(ProductionTabsPanel::FooterId);
            container->AddChild(bottom);
        }
        return container;
    }
    // Kept out of SetUp so that a test can first add its tabs and containers, and can also expect
    // the constructor to throw.
    void Make() { panel = std::make_unique<ProductionTabsPanel>(*widget, q.w.World()); }
    static std::string ImageOf(ListRowControl& tab) {
        return tab.GetByIdOrFail<PictureControl>(ProductionTabsPanel::TabImageId).ImageNameSource().value_or("");
    }
    // Lists the Y of each child in child order, so one comparison covers the number of rows, their
    // spacing and the place of the footer.
    static std::vector<int32_t> RowsY(const WidgetNode& container) {
        std::vector<int32_t> ys;
        for (const auto& child : container.Children()) ys.push_back(child->Bounds.Y);
        return ys;
    }

    // Members are destroyed in reverse order, so the clock outlives the world, the widgets and the
    // panel declared after it.
    ManualMillisecondClock clock;
    Testing::QueueWorld q;
    std::vector<ProductionQueue*> queues;
    std::shared_ptr<ContainerWidget> widget;
    std::shared_ptr<IconGridControl> grid;
    std::shared_ptr<ContainerWidget> tabContainer;
    std::unique_ptr<ProductionTabsPanel> panel;
};

TEST_F(ProductionTabsPanelTest, ATabGathersItsCategorysQueuesAndShowsTheFirstEnabledOne) {
    auto army = AddTab("Army");
    auto ship = AddTab("ship");
    auto air = AddTab("Air");
    tabContainer->AddChild(std::make_shared<ContainerWidget>()); // not a tab
    Make();
    EXPECT_FALSE(army->IsDisabledNow());
    EXPECT_FALSE(ship->IsDisabledNow());
    EXPECT_TRUE(air->IsDisabledNow()) << "no queue of its category";

    // The grid has no queue yet, and that is when a tick chooses one. Army comes first and has an
    // enabled queue at index 1, so that queue is shown rather than the disabled one at index 0.
    panel->Tick();
    EXPECT_EQ(grid->Source(), queues[1]) << "the ticker picks the first enabled tab and its first enabled queue";
    EXPECT_TRUE(army->SelectedCheck());
    EXPECT_FALSE(ship->SelectedCheck());
    EXPECT_EQ(ImageOf(*army), "army");

    // A scroll position other than 0 is needed to show that activating a tab brings the grid back
    // to its top row.
    grid->FirstVisibleRow = 3;
    ship->Activated();
    EXPECT_EQ(grid->Source(), queues[2]);
    EXPECT_EQ(grid->FirstVisibleRow, 0);
    // Army is still the first enabled tab here, so this tick would bring back its queue if the
    // panel chose anew each time.
    panel->Tick();
    EXPECT_EQ(grid->Source(), queues[2]) << "a shown queue is kept";

    // Both Army queues are disabled from here on, index 0 since SetUp and index 1 now.
    queues[1]->SetActive(false);
    army->Activated();
    EXPECT_EQ(grid->Source(), queues[0]) << "without an enabled queue, the first";
}

// Queues of buildings, as the content has them: the factory's "vehicle"
// queue, a second factory built after the panel was made, another
// participant's factory, and the first factory gone.
TEST_F(ProductionTabsPanelTest, ATabGathersTheQueuesOfTheParticipantsBuildingsAsTheyComeAndGo) {
    // The participant's own queue at index 0 is of kind "vehicle" too, but its group is "Army".
    // The group takes precedence over the kind, so this tab gathers only the factory's queue.
    auto vehicles = AddTab("vehicle");
    Make();
    EXPECT_FALSE(vehicles->IsDisabledNow());
    EXPECT_EQ(ProductionTabsPanel::LocalQueuesOfGroup(q.w.World(), "vehicle"),
              (std::vector<ProductionQueue*>{q.queue}));
    vehicles->Activated();
    EXPECT_EQ(grid->Source(), q.queue);
    EXPECT_TRUE(vehicles->SelectedCheck());

    // Neither the panel nor the tab is made again after this. The new queue has to turn up because
    // the queues are looked up in the world at each call.
    std::shared_ptr<SimEntity> second = q.Make("factory", q.owner);
    q.Make("factory", q.other);
    ProductionQueue* secondQueue = &second->Get<ProductionQueue>();
    EXPECT_EQ(ProductionTabsPanel::LocalQueuesOfGroup(q.w.World(), "vehicle"),
              (std::vector<ProductionQueue*>{q.queue, secondQueue}))
        << "the enemy's factory is not the local participant's";

    // The world is ticked after the destruction, before the queues are gathered again.
    q.factory->Destroy();
    q.Tick();
    EXPECT_EQ(ProductionTabsPanel::LocalQueuesOfGroup(q.w.World(), "vehicle"),
              (std::vector<ProductionQueue*>{secondQueue}));
    // The order of these two ticks matters. The grid first drops the queue of the destroyed
    // factory, and the panel, which keeps a shown queue, then finds an empty grid and chooses
    // again.
    grid->Tick();
    EXPECT_EQ(grid->Source(), nullptr) << "the grid let the gone factory's queue go";
    panel->Tick();
    EXPECT_EQ(grid->Source(), secondQueue) << "and the panel picked the one that stands";
    // Now no queue answers to "vehicle", although the Army group still holds one of that kind, and
    // the tab turns disabled without a new set-up.
    second->Destroy();
    q.Tick();
    EXPECT_TRUE(vehicles->IsDisabledNow());
}

TEST_F(ProductionTabsPanelTest, CyclingStepsToTheNextEnabledTabWithoutWrapping) {
    auto first = AddTab("Army");
    AddTab("Air");
    AddTab("ship");
    Make();
    first->Activated();
    // The panel puts its cycling step into the grid when it is built. This is asserted because the
    // next lines call it.
    ASSERT_TRUE(grid->TabCycler);
    // An argument of 1 steps back and 2 steps forward. The result tells whether another tab was
    // found.
    EXPECT_FALSE(grid->TabCycler(1)) << "nothing before the first";
    EXPECT_TRUE(grid->TabCycler(2)) << "the disabled second is passed over";
    EXPECT_EQ(grid->Source(), queues[2]);
    EXPECT_FALSE(panel->CycleTab(2)) << "nothing after the last";
}

TEST_F(ProductionTabsPanelTest, ATabWithAFinishedItemBlinksWhetherOrNotItIsSelected) {
    auto army = AddTab("Army");
    auto ship = AddTab("ship");
    Make();
    army->Activated();
    ProductionItem done(queues[2], "tank", 0, nullptr, {});
    // The item is finished before it is moved into the queue; afterwards the local must not be
    // used any more.
    done.SetFinished(true);
    ASSERT_TRUE(queues[2]->Enlist(std::move(done), false));
    struct Case {
        int64_t Now;
        bool On;
    };
    // The blink changes every 400 ms and starts lit: 399 / 400 is 0 and lit, 400 / 400 is 1 and
    // dark, 800 / 400 is 2 and lit again.
    for (const Case c : {Case{0, true}, Case{399, true}, Case{400, false}, Case{799, false}, Case{800, true}}) {
        clock.Set(c.Now);
        EXPECT_EQ(ship->SelectedCheck(), c.On) << c.Now;
        // The image name is the key in lower case, with "-alert" added in the lit phase only.
        EXPECT_EQ(ImageOf(*ship), c.On ? "ship-alert" : "ship") << c.Now;
        EXPECT_TRUE(army->SelectedCheck()) << "the selected tab stays highlighted";
        EXPECT_EQ(ImageOf(*army), "army");
    }
}

TEST_F(ProductionTabsPanelTest, ATabButtonWithoutKeyTextFailsTheSetUp) {
    AddTab("Army");
    AddTab(std::nullopt);
    // The exception leaves the constructor, so panel stays empty and TearDown has nothing to
    // release there.
    EXPECT_THROW(Make(), NullReferenceError);
}

TEST_F(ProductionTabsPanelTest, TheBackgroundRowsFollowTheIconCountWithinTheGridsRows) {
    auto columns = Container(ProductionTabsPanel::ColumnContainerId, true);
    auto side = Container(ProductionTabsPanel::SideContainerId, false);
    widget->AddChild(columns);
    widget->AddChild(side);
    AddTab("vehicle");
    Make();
    // No icons would need no rows, but the grid's minimum of 2 holds: rows at 0 and 30, then the
    // footer at 60.
    EXPECT_EQ(RowsY(*columns), (std::vector<int32_t>{0, 30, 60})) << "2 rows and the footer for no icons";
    EXPECT_EQ(RowsY(*side), (std::vector<int32_t>{0, 30}));

    // 13 icons in 6 columns fill two rows and start a third, so the footer moves on to 90. No tick
    // is needed, as the rows follow the icon count when the source changes.
    grid->SetSource(q.queue);
    ASSERT_EQ(grid->IconCount(), 13);
    EXPECT_EQ(RowsY(*columns), (std::vector<int32_t>{0, 30, 60, 90}));
    EXPECT_EQ(RowsY(*side), (std::vector<int32_t>{0, 30, 60}));
}

TEST_F(ProductionTabsPanelTest, WithoutAFooterTheSideContainerStillFollowsTheCount) {
    auto columns = Container(ProductionTabsPanel::ColumnContainerId, false);
    auto side = Container(ProductionTabsPanel::SideContainerId, false);
    widget->AddChild(columns);
    widget->AddChild(side);
    Make();
    grid->SetSource(q.queue);
    EXPECT_EQ(columns->Children().size(), 3u);
    EXPECT_EQ(side->Children().size(), 3u);
    // Without a source the count drops to 0 and the surplus row is taken out again, down to the
    // minimum of 2.
    grid->SetSource(nullptr);
    EXPECT_EQ(side->Children().size(), 2u);
}

TEST_F(ProductionTabsPanelTest, TheVisibleRowsFitBetweenTheAnchorAndTheScreensBottom) {
    WidgetRoot::Instance().SetLayoutWindowSize(Int2Pair{1024, 768});
    auto anchor = std::make_shared<ContainerWidget>();
    anchor->Id = std::string(ProductionTabsPanel::AnchorId);
    anchor->Bounds = UiRect(0, 500, 10, 10);
    // The anchor goes below the shared root and not below the test's widget, because
    // FitVisibleRows receives only the grid and has to find the anchor from the root.
    WidgetRoot::Instance().Root().AddChild(anchor);
    struct Case {
        int32_t MaximumRows;
        int32_t Visible;
    };
    // With a maximum of 9 the space below the anchor decides, and 4 rows fit. With a maximum of 3
    // the grid's own limit is the smaller one.
    for (const Case c : {Case{9, 4}, Case{3, 3}}) {
        grid->MaximumRows = c.MaximumRows;
        ProductionTabsPanel::FitVisibleRows(*grid);
        EXPECT_EQ(grid->VisibleRows, c.Visible);
    }
}

TEST_F(ProductionTabsPanelTest, AGridWithoutColumnsOrCellHeightIsRefusedWhenItsLayoutLoads) {
    // X stands for the columns and Y for the cell height. Only one of them is 0 in each case, so
    // each refusal has a single cause.
    for (const Int2Pair shape : {Int2Pair{0, 48}, Int2Pair{6, 0}}) {
        grid->Columns = shape.X;
        grid->IconSize = Int2Pair{64, shape.Y};
        WidgetArgs args;
        EXPECT_THROW(grid->Initialize(args), ContentError) << shape.X << " " << shape.Y;
    }
}

} // namespace ProductionTabsPanelTests
} // namespace Veltor::Common
