// The group buttons of the production tab strip: selecting and cycling,
// disabled and attention looks, the cells behind the icons and detaching.

#include "Veltor.Mods.Common/UI/Palette/GridTabButtonsPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabGroup.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabsControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"

#include "Veltor.Mods.Common/Production/QueueWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace GridTabButtonsPanelTests {

// Three vehicle factories and a dock of the local participant; the dock's
// ship queue offers nothing. The grid (3 columns of 64 x 48) and the strip
// sit side by side in one screen container.
class GridTabButtonsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A hand-set clock, so the blink test can choose the exact millisecond.
        WidgetRoot::Instance().SetClock(clock);
        auto dockQueue = std::make_shared<ProductionQueueConfig>();
        dockQueue->QueueKind = "ship";
        auto dockSpawner = std::make_shared<ProductionExitSpawnerConfig>();
        dockSpawner->ProducedTypes = {"ship"};
        q.w.AddDescriptor("dock",
                          {std::make_shared<Testing::MadeBy>([] {
                               return std::make_unique<Testing::Spot>(Int3Position(6 * 1024 + 512, 6 * 1024 + 512, 0));
                           }),
                           dockSpawner, dockQueue});
        q.Start();
        q.w.World().SetLocalParticipant(q.owner);
        // Together with the factory that QueueWorld already has, these two make the three tabs of
        // the "vehicle" group.
        for (int i = 0; i < 2; ++i) factories.push_back(q.Make("factory", q.owner));
        dock = q.Make("dock", q.owner);
        q.Tick();

        auto screen = std::make_shared<ContainerWidget>();
        WidgetRoot::Instance().Root().AddChild(screen);
        // The grid is in the screen container before RefreshTabs() runs, because the strip knows
        // it only by the id "grid".
        grid = std::make_shared<IconGridControl>(q.w.World(), nullptr);
        grid->Id = "grid";
        grid->Columns = 3;
        screen->AddChild(grid);
        tabs = std::make_shared<IconGridTabsControl>(q.w.World());
        tabs->GridWidgetId = "grid";
        tabs->GroupButtonsWidgetId = "GROUPS";
        tabs->BackgroundCellsWidgetId = "CELLS";
        tabs->Bounds = UiRect(0, 0, 10, 20);
        WidgetArgs args;
        tabs->Initialize(args);
        screen->AddChild(tabs);
        tabs->RefreshTabs();

        // The strip names these two containers by id, and they are looked up when a panel is made.
        // They therefore have to be under the root before Make().
        groups = std::make_shared<ContainerWidget>();
        groups->Id = "GROUPS";
        WidgetRoot::Instance().Root().AddChild(groups);
        cells = std::make_shared<ContainerWidget>();
        cells->Id = "CELLS";
        // The template from which the panel makes its background cells. Set-up takes it out of the
        // container, and fails if it isn't there.
        auto cell = std::make_shared<ContainerWidget>();
        cell->Id = std::string(GridTabButtonsPanel::CellTemplateId);
        cells->AddChild(cell);
        WidgetRoot::Instance().Root().AddChild(cells);
    }
    void TearDown() override {
        // The panel refers to the strip and holds subscriptions, so it goes before the widget tree
        // is cleared.
        panel.reset();
        WidgetRoot::Instance().Reset();
    }
    // Buttons must be added before Make(), which binds those it finds in the container. Without a
    // key the button names no group, and set-up throws.
    std::shared_ptr<ListRowControl> AddButton(std::optional<std::string> key) {
        auto button = std::make_shared<ListRowControl>();
        if (key) button->Key = *key;
        auto image = std::make_shared<PictureControl>();
        image->Id = std::string(GridTabButtonsPanel::ButtonImageId);
        button->AddChild(image);
        groups->AddChild(button);
        return button;
    }
    // Assigns only if the constructor succeeds; when it throws, panel stays as it was.
    void Make() { panel = std::make_unique<GridTabButtonsPanel>(*tabs, q.w.World()); }
    // Stands for a completed click by calling the release handler directly, so no position or hit
    // test is involved.
    static void Press(ListRowControl& button, ModifierKeys modifiers = ModifierKeys::None) {
        PointerInput input;
        input.Modifiers = modifiers;
        button.PressEnded(input);
    }
    static std::string ImageOf(ListRowControl& button) {
        // Asks the image source that the panel installed, so the name is worked out anew at each
        // call and follows the clock and the group's state.
        return button.GetByIdOrFail<PictureControl>(GridTabButtonsPanel::ButtonImageId).ImageNameSource().value_or("");
    }
    // Index 0 is the queue that comes with QueueWorld; 1 and up are the factories in the order
    // they were made, which is also the tab order the cycling test expects.
    ProductionQueue* Vehicle(std::size_t i) { return i == 0 ? q.queue : &factories[i - 1]->Get<ProductionQueue>(); }
    std::vector<Int2Pair> CellPositions() const {
        std::vector<Int2Pair> at;
        for (const auto& child : cells->Children()) at.emplace_back(child->Bounds.X, child->Bounds.Y);
        return at;
    }

    ManualMillisecondClock clock;
    Testing::QueueWorld q;
    std::vector<std::shared_ptr<SimEntity>> factories;
    std::shared_ptr<SimEntity> dock;
    std::shared_ptr<IconGridControl> grid;
    std::shared_ptr<IconGridTabsControl> tabs;
    std::shared_ptr<ContainerWidget> groups;
    std::shared_ptr<ContainerWidget> cells;
    std::unique_ptr<GridTabButtonsPanel> panel;
};

TEST_F(GridTabButtonsPanelTest, TheCurrentGroupsButtonCyclesItsTabsAndAnotherSelectsItsGroupFromTheStart) {
    auto vehicle = AddButton("vehicle");
    auto ship = AddButton("ship");
    groups->AddChild(std::make_shared<ContainerWidget>()); // not a button
    Make();
    ASSERT_EQ(tabs->GroupNamed(std::string("vehicle"))->Tabs().size(), 3u);

    Press(*ship);
    EXPECT_EQ(tabs->CurrentGroup(), std::optional<std::string>("ship"));
    // The dock's queue offers nothing, yet a press still selects its group and hands the queue to
    // the grid.
    EXPECT_EQ(grid->Source(), &dock->Get<ProductionQueue>());

    Press(*vehicle);
    EXPECT_EQ(tabs->CurrentGroup(), std::optional<std::string>("vehicle"));
    EXPECT_EQ(grid->Source(), Vehicle(0)) << "another group starts at its first tab";
    Press(*vehicle);
    EXPECT_EQ(grid->Source(), Vehicle(1));
    Press(*vehicle);
    EXPECT_EQ(grid->Source(), Vehicle(2));
    // A shortcut takes the same path as a click: Shift steps from the third tab back to the
    // second.
    KeyboardInput shifted;
    shifted.Modifiers = ModifierKeys::Shift;
    vehicle->ShortcutPressed(shifted);
    EXPECT_EQ(grid->Source(), Vehicle(1)) << "modifier bit 0 steps back";

    // Scrolls the strip away from its start, so that the reset to 0 on a change of group can be
    // seen. Shift makes no difference to choosing another group.
    tabs->ScrollBy(-1.0f);
    ASSERT_LT(tabs->ListOffset(), 0.0f);
    Press(*ship, ModifierKeys::Shift);
    EXPECT_EQ(tabs->ListOffset(), 0.0f) << "the strip is back at its start";
    EXPECT_EQ(tabs->CurrentGroup(), std::optional<std::string>("ship"));
}

TEST_F(GridTabButtonsPanelTest, AnEmptyGroupShowsDisabledAndAGroupWithAFinishedItemBlinks) {
    auto vehicle = AddButton("vehicle");
    auto ship = AddButton("ship");
    auto air = AddButton("air");
    Make();
    Press(*ship);
    EXPECT_FALSE(vehicle->IsDisabledNow());
    EXPECT_TRUE(ship->IsDisabledNow()) << "its queue offers nothing";
    EXPECT_TRUE(air->IsDisabledNow()) << "no such group";
    EXPECT_EQ(ImageOf(*ship), "ship-disabled");
    EXPECT_EQ(ImageOf(*air), "air-disabled");
    EXPECT_TRUE(ship->SelectedCheck()) << "the current group";
    EXPECT_FALSE(vehicle->SelectedCheck());
    EXPECT_EQ(ImageOf(*vehicle), "vehicle");

    // Put in the third factory's queue, not the first, to show that a finished item in a later tab
    // also lights the group's button.
    ProductionItem done(Vehicle(2), "tank", 0, nullptr, {});
    done.SetFinished(true);
    ASSERT_TRUE(Vehicle(2)->Enlist(std::move(done), false));
    struct Case {
        int64_t Now;
        bool On;
    };
    // The alert look alternates every 400 ms, starting lit: 399 / 400 = 0 is on, 400 and 799 give
    // 1 and are off, 800 gives 2 and is on again. While lit, the button also looks selected,
    // although "ship" is the current group.
    for (const Case c : {Case{0, true}, Case{399, true}, Case{400, false}, Case{799, false}, Case{800, true}}) {
        clock.Set(c.Now);
        EXPECT_EQ(vehicle->SelectedCheck(), c.On) << c.Now;
        EXPECT_EQ(ImageOf(*vehicle), c.On ? "vehicle-alert" : "vehicle") << c.Now;
        EXPECT_EQ(ImageOf(*ship), "ship-disabled") << "a disabled button never blinks";
    }
}

TEST_F(GridTabButtonsPanelTest, TheCellsBehindTheIconsFollowTheCountRowByRow) {
    Make();
    EXPECT_TRUE(cells->Children().empty()) << "emptied at set-up";
    panel->LayoutBackgroundCells(7);
    // With 3 columns, cell i is at (i % 3 * 64, i / 3 * 48), so the seventh, i = 6, starts a third
    // row at (0, 96).
    EXPECT_EQ(CellPositions(),
              (std::vector<Int2Pair>{{0, 0}, {64, 0}, {128, 0}, {0, 48}, {64, 48}, {128, 48}, {0, 96}}));
    panel->LayoutBackgroundCells(0);
    EXPECT_TRUE(cells->Children().empty());

    // No direct layout call here: giving the grid a source changes its icon count, and the panel
    // lays out the cells in answer to that.
    grid->SetSource(q.queue);
    ASSERT_GT(grid->IconCount(), 0);
    EXPECT_EQ(cells->Children().size(), static_cast<std::size_t>(grid->IconCount())) << "the grid's event lays out";
}

TEST_F(GridTabButtonsPanelTest, DetachingOnAMapStartEndsEverySubscription) {
    Make();
    // It is the panel that listens for new entities and has the strip refresh, which is why the
    // count stops at 4 once the panel has detached.
    factories.push_back(q.Make("factory", q.owner));
    EXPECT_EQ(tabs->GroupNamed(std::string("vehicle"))->Tabs().size(), 4u) << "a new entity rebuilds the tabs";

    ApplicationCore::MapStarting().Raise();
    factories.push_back(q.Make("factory", q.owner));
    EXPECT_EQ(tabs->GroupNamed(std::string("vehicle"))->Tabs().size(), 4u);
    grid->SetSource(q.queue);
    EXPECT_TRUE(cells->Children().empty()) << "the grid's handler is gone too";
    // The event has already detached the panel, so this is a repeat, and destroying the panel in
    // TearDown() is another. Detaching has to tolerate both.
    panel->Detach();
}

TEST_F(GridTabButtonsPanelTest, BadSetUpsFailWithTheirErrors) {
    // The baseline for the checks below: a constructor that throws must leave the shared event
    // with as many handlers as before, since no destructor runs to remove them.
    const std::size_t handlers = ApplicationCore::MapStarting().Count();
    auto plain = std::make_shared<ContainerWidget>();
    EXPECT_THROW(GridTabButtonsPanel(*plain, q.w.World()), InvalidCastError);

    AddButton(std::nullopt);
    EXPECT_THROW(Make(), NullReferenceError);
    // Removes the button without a key, so the next failure has the missing template as its cause.
    groups->RemoveChildren();

    cells->RemoveChildren();
    EXPECT_THROW(Make(), InvalidOperationError) << "no cell template";
    tabs->GroupButtonsWidgetId = "NOWHERE";
    EXPECT_THROW(Make(), InvalidOperationError);
    EXPECT_EQ(ApplicationCore::MapStarting().Count(), handlers) << "the failed set-ups left no handler behind";
    // The cells container is optional. It still lacks its template at this point, so clearing the
    // id is what lets this set-up succeed.
    tabs->BackgroundCellsWidgetId.reset();
    tabs->GroupButtonsWidgetId = "GROUPS";
    Make();
    EXPECT_EQ(ApplicationCore::MapStarting().Count(), handlers + 1);
    panel.reset();
    EXPECT_EQ(ApplicationCore::MapStarting().Count(), handlers) << "disposing detaches";
}

} // namespace GridTabButtonsPanelTests
} // namespace Veltor::Common
