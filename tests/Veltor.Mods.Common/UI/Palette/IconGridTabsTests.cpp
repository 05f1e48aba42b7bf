// The production tabs: their groups' numbering, the strip's shortcuts,
// clicks and group changes, and the key handler list and action hook.

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabGroup.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabsControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include "PaletteGridWorld.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace IconGridTabsTests {

// Factories of the local participant, each with its vehicle queue.
class IconGridTabsTest : public ::testing::Test {
protected:
    // Start has to come before the factories, since they are made in its world. With the three
    // made here and the palette world's own there are four vehicle queues, and the world ticks
    // once before the widgets are built.
    void SetUp() override {
        t.bindings->Chords[std::string(IconGridTabsControl::DefaultNextTabBinding)] =
            KeyChord(Keycode::Right, ModifierKeys::None);
        t.bindings->Chords[std::string(IconGridTabsControl::DefaultPreviousTabBinding)] =
            KeyChord(Keycode::Left, ModifierKeys::None);
        t.Start();
        for (int i = 0; i < 3; ++i) factories.push_back(t.q.Make("factory", t.q.owner));
        t.q.Tick();
        grid = std::make_shared<IconGridControl>(t.World(), t.renderer.get());
        // The tabs know the grid only by this id, so it is named and placed in the root before
        // they are initialized.
        grid->Id = "grid";
        WidgetRoot::Instance().Root().AddChild(grid);
        tabs = std::make_shared<IconGridTabsControl>(t.World());
        tabs->GridWidgetId = "grid";
        tabs->Bounds = UiRect(10, 0, 200, 20);
        WidgetArgs args;
        tabs->Initialize(args);
    }
    // The root is shared between tests and would otherwise keep the grid of this one.
    void TearDown() override { WidgetRoot::Instance().Reset(); }
    // Index 0 is the palette world's own factory, and 1 to 3 are the ones from SetUp, one place
    // further down in their vector.
    ProductionQueue* Queue(std::size_t i) { return i == 0 ? t.q.queue : &factories[i - 1]->Get<ProductionQueue>(); }
    std::vector<ProductionQueue*> Queues(std::vector<std::size_t> indexes) {
        std::vector<ProductionQueue*> queues;
        for (std::size_t i : indexes) queues.push_back(Queue(i));
        return queues;
    }
    static std::vector<std::string> Names(const IconGridTabGroup& group) {
        std::vector<std::string> names;
        for (const IconGridTab& tab : group.Tabs()) names.push_back(tab.Name);
        return names;
    }
    // Sends a press without modifiers and tells whether the tabs took it.
    bool Key(Keycode code) {
        KeyboardInput key;
        key.KeyCode = code;
        return tabs->HandleKey(key);
    }

    Testing::PaletteGridWorld t;
    std::vector<std::shared_ptr<SimEntity>> factories;
    std::shared_ptr<IconGridControl> grid;
    std::shared_ptr<IconGridTabsControl> tabs;
};

TEST_F(IconGridTabsTest, SurvivingTabsKeepTheirNumbersAndNewOnesFollowTheHighest) {
    struct Case {
        std::vector<std::size_t> Next;
        std::vector<std::string> Names;
        int32_t NextNumber;
    };
    // A new tab gets one more than the highest number still in use. In the first case 1 and 3
    // survive, so the new one is 4 and the next 5. In the second 1 and 2 survive, so 3 is given
    // again.
    const Case cases[] = {
        {{0, 2, 3}, {"1", "3", "4"}, 5}, // queue 2 gone, one new
        {{0, 1, 3}, {"1", "2", "3"}, 4}, // queue 3 gone: its number comes back
        {{}, {}, 1},
    };
    for (const Case& c : cases) {
        // A fresh group for each case, so the numbering starts from 1 every time.
        IconGridTabGroup group("vehicle");
        group.Update(Queues({0, 1, 2}));
        ASSERT_EQ(Names(group), (std::vector<std::string>{"1", "2", "3"}));
        group.Update(Queues(c.Next));
        EXPECT_EQ(Names(group), c.Names);
        EXPECT_EQ(group.NextNumber(), c.NextNumber);
    }

    IconGridTabGroup group("vehicle");
    group.Update(Queues({0, 1}));
    // A disabled queue leaves EnabledTabs at once. Its tab goes only with the next Update, even
    // though the queue is still in the list passed in.
    Queue(1)->SetActive(false);
    EXPECT_EQ(group.EnabledTabs().size(), 1u);
    group.Update(Queues({0, 1}));
    EXPECT_EQ(Names(group), (std::vector<std::string>{"1"})) << "a disabled queue loses its tab";
    // A group takes queues of its own type only, and these are of the type "vehicle".
    EXPECT_FALSE(IconGridTabGroup("ship").Accepts(*Queue(0)));
}

TEST_F(IconGridTabsTest, TheShortcutsStepThroughTheTabsAndWrap) {
    EXPECT_FALSE(tabs->IsShown()) << "no current group yet";
    tabs->RebuildTabs(*factories[0]);
    EXPECT_EQ(tabs->CurrentGroup(), std::nullopt) << "the tabs wait for a queue to be shown";
    // The order counts: RebuildTabs picks the current group only once a queue is shown, as the
    // check above proves.
    tabs->SetSource(Queue(0));
    tabs->RebuildTabs(*factories[0]);
    ASSERT_EQ(tabs->CurrentGroup(), "vehicle");
    EXPECT_TRUE(tabs->IsShown());
    EXPECT_EQ(grid->Source(), Queue(0));
    std::vector<ProductionQueue*> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Key(Keycode::Right));
        seen.push_back(grid->Source());
    }
    // Four steps over four tabs, beginning at queue 0, end at queue 0 again.
    EXPECT_EQ(seen, Queues({1, 2, 3, 0}));
    EXPECT_TRUE(Key(Keycode::Left));
    EXPECT_EQ(grid->Source(), Queue(3)) << "back from the first wraps to the last";
    KeyboardInput up;
    up.Kind = KeyInputKind::Up;
    up.KeyCode = Keycode::Right;
    EXPECT_FALSE(tabs->HandleKey(up));
    EXPECT_FALSE(Key(Keycode::Space));
}

TEST_F(IconGridTabsTest, AClickPicksAmongTheDrawnTabsOnly) {
    tabs->SetSource(Queue(0));
    tabs->RebuildTabs(*factories[0]);
    // The second queue offers nothing: its tab is not drawn, and the click
    // on the second tab's place goes to the third queue.
    std::vector<std::string> keys;
    // The names are gathered first, so that hiding an item can't disturb the walk over the
    // entries.
    for (const auto& [descriptor, state] : Queue(1)->CatalogEntries()) keys.push_back(descriptor->Name());
    for (const std::string& key : keys) Queue(1)->Hidden(key);
    ASSERT_TRUE(Queue(1)->ListedTypes().empty());
    ASSERT_EQ(tabs->DrawnTabs().size(), 3u);
    // The tabs begin where the left arrow ends, so the places below are measured from its right
    // edge.
    const int32_t first = tabs->LeftArrowRect().Right();
    struct Case {
        int32_t X;
        ProductionQueue* Picked;
    };
    // Tabs follow each other every 29 pixels. Offset 1 is in the first, 30 in the second and 59 in
    // the third, while 87, which is 3 * 29, is past the last one.
    const Case cases[] = {{first - 1, nullptr},
                          {first + 1, Queue(0)},
                          {first + 30, Queue(2)},
                          {first + 59, Queue(3)},
                          {first + 87, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(tabs->TabAt(c.X) ? tabs->TabAt(c.X)->Queue : nullptr, c.Picked) << c.X;
}

TEST_F(IconGridTabsTest, ATabWithAFinishedItemShowsItsNumberInTheReadyColour) {
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& face = fonts.Add("tiny-bold");
    // It isn't handed to the tabs, yet it records their clip, so it has to exist before DrawPassA.
    UiTesting::RecordingDrawTarget draws;
    // The hut goes into the queue at index 0, so only the first tab has a finished item.
    t.Finish("hut");
    tabs->SetSource(Queue(0));
    tabs->RebuildTabs(*factories[0]);
    tabs->DrawPassA();
    // One text for each tab, in tab order.
    ASSERT_EQ(face.draws.size(), 4u);
    EXPECT_EQ(face.draws[0].Text, "1");
    EXPECT_EQ(face.draws[0].Colour, ArgbColor(0xFFFFD700u));
    EXPECT_EQ(face.draws[1].Text, "2");
    EXPECT_EQ(face.draws[1].Colour, ArgbColor(0xFFFFFFFFu));
    EXPECT_EQ(tabs->ContentWidth(), 4 * 29) << "neighbouring tabs share a pixel";
    EXPECT_EQ(draws.clips.size(), 1u);
}

TEST_F(IconGridTabsTest, ANewQueueOfTheParticipantGetsItsTabAtTheNextTick) {
    tabs->SetSource(Queue(0));
    tabs->RebuildTabs(*factories[0]);
    ASSERT_EQ(tabs->Groups().front().Tabs().size(), 4u);
    factories.push_back(t.q.Make("factory", t.q.owner));
    // A factory of another participant must add no tab: the count goes from 4 to 5, not to 6.
    t.q.Make("factory", t.q.other);
    // The world ticks first and the tabs second, so the new queue is in the world by the time the
    // tabs look.
    t.q.Tick();
    tabs->Tick();
    ASSERT_EQ(tabs->Groups().front().Tabs().size(), 5u);
    EXPECT_EQ(tabs->Groups().front().Tabs().back().Name, "5");
    EXPECT_EQ(grid->Source(), Queue(0)) << "the shown tab stays";
}

TEST_F(IconGridTabsTest, AGroupLeftWithoutTabsGivesWayOrTheStripHides) {
    tabs->SetSource(Queue(0));
    tabs->RebuildTabs(*factories[0]);
    ASSERT_TRUE(tabs->IsShown());
    // Disables every queue of the only type there is, so no other group is left to switch to.
    for (std::size_t i = 0; i < 4; ++i) Queue(i)->SetActive(false);
    tabs->Tick();
    EXPECT_FALSE(tabs->IsShown());
    // Rebuilding for a factory with a disabled queue must not bring the group back.
    tabs->RebuildTabs(*factories[0]);
    EXPECT_EQ(tabs->CurrentGroup(), std::nullopt);
}

TEST_F(IconGridTabsTest, ATabWidthBelowTwoIsRefusedWhenTheWidgetLoads) {
    auto narrow = std::make_shared<IconGridTabsControl>(t.World());
    // Neighbouring tabs share a pixel, so tabs of width 1 would all lie on the same place.
    narrow->TabWidth = 1;
    WidgetArgs args;
    EXPECT_THROW(narrow->Initialize(args), ContentError);
}

TEST(KeyHandlerListTest, TheFirstHandlerThatTakesTheKeyEndsTheWalk) {
    KeyHandlerListControl list;
    EXPECT_FALSE(list.HandleKeyPress(KeyboardInput{})) << "an empty list takes nothing";
    std::vector<int> called;
    // Returning false passes the key on to the next handler. The second one takes it, so the third
    // is not called.
    list.AddHandler([&](const KeyboardInput&) {
        called.push_back(1);
        return false;
    });
    list.AddHandler([&](const KeyboardInput&) {
        called.push_back(2);
        return true;
    });
    list.AddHandler([&](const KeyboardInput&) {
        called.push_back(3);
        return true;
    });
    EXPECT_TRUE(list.HandleKey(KeyboardInput{}));
    EXPECT_EQ(called, (std::vector<int>{1, 2}));

    ActionHookControl hook;
    // A tick without an action does nothing. Once HookAction is set, it runs with each tick.
    hook.Tick();
    int runs = 0;
    hook.HookAction = [&] { ++runs; };
    hook.Tick();
    EXPECT_EQ(runs, 1);
}

} // namespace IconGridTabsTests
} // namespace Veltor::Common
