/*
 * Runs ParticipantViewPanel on a small hand-built widget tree and checks which view it loads, when
 * it swaps the player's view for the observer's, and how the end of the match opens the menu. The
 * fixture's loader records the loaded ids and lets a test add children to a widget as it is built.
 * Switches and menu presses go through the shared delayed action queue, so the tests act first and
 * then run the queue to see the result. The last test checks four smaller panels that load widgets
 * into a host, and where those widgets land.
 */
#include "Veltor.Mods.Common/Screens/ParticipantViewPanel.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Screens/TwoWidgetsPanel.h"
#include "Veltor.Mods.Common/Screens/WidgetIntoChildPanel.h"
#include "Veltor.Mods.Common/Screens/WidgetIntoNamedChildPanel.h"
#include "Veltor.Mods.Common/Screens/WidgetIntoSelfPanel.h"
#include "Veltor.Mods.Common/UI/InGame/MenuButtonControl.h"

#include "MatchMenuFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ParticipantViewPanelTests {

using namespace MatchMenuTesting;
using View = ParticipantViewPanel;

// The frame with the participant area (holding the view container) and the
// second area; the participant view holds a menu button.
class ViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        panel->AddChild(widget);
        auto frame = AddChildWidget<ContainerWidget>(*widget, View::FrameId);
        area = AddChildWidget<ContainerWidget>(*frame, View::ParticipantAreaId);
        second = AddChildWidget<ContainerWidget>(*frame, View::SecondAreaId);
        // Gives the second area something to lose; without a child, the later check that the end
        // of the match empties it would prove nothing.
        AddChildWidget<ContainerWidget>(*second, "SCORES");
        container = AddChildWidget<ContainerWidget>(*area, View::ViewContainerId);
        // Has to be in place before Open, because the panel loads its view while it is being
        // constructed. Just the participant widget gets a button here, so menuPresses counts
        // presses in the player's view alone.
        loader.build = [this](std::string_view id, WidgetNode& built) {
            if (id == View::ParticipantWidgetId)
                AddChildWidget<MenuButtonControl>(built, View::MenuButtonId)->SetClickAction([this] { ++menuPresses; });
        };
    }
    // The view refers to the widget and the world, so it is destroyed before the base class takes
    // them down.
    void TearDown() override {
        view.reset();
        ScreenTest::TearDown();
    }
    // The local flag is set before the start because it decides how the viewer is created, and the
    // panel then chooses its view from that viewer.
    void Open(bool local) {
        rules.viewerIsLocal = local;
        rules.Start();
        view = std::make_unique<View>(*widget, rules.World());
    }
    // Lists the loaded views in child order, so a test sees a leftover or doubled view as well as
    // a wrong one. A child without an id shows as "?".
    std::vector<std::string> ContainerIds() const {
        std::vector<std::string> ids;
        for (const auto& child : container->Children()) ids.push_back(child->Id.value_or("?"));
        return ids;
    }

    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> area;
    std::shared_ptr<ContainerWidget> second;
    std::shared_ptr<ContainerWidget> container;
    std::unique_ptr<View> view;
    int32_t menuPresses = 0;
};

TEST_F(ViewTest, WithoutALocalParticipantTheObserverViewLoadsAtOnceAndNothingWatches) {
    Open(false);
    EXPECT_EQ(ContainerIds(), std::vector<std::string>{std::string(View::ObserverWidgetId)});
    EXPECT_FALSE(view->WatchesOutcome());
    // The list is compared in order: the observer view comes first, then the two common widgets.
    EXPECT_EQ(loader.loads,
              (std::vector<std::string>{std::string(View::ObserverWidgetId), std::string(View::FirstCommonWidgetId),
                                        std::string(View::SecondCommonWidgetId)}));
    view->Tick();
    EXPECT_EQ(SharedDelayedActionQueue()->Count(), 0u);
}

TEST_F(ViewTest, ADecidedOutcomeSwitchesToTheObserverViewOnceWhileTheWorldRuns) {
    Open(true);
    RunWorld();
    EXPECT_EQ(ContainerIds(), std::vector<std::string>{std::string(View::ParticipantWidgetId)});
    view->Tick();
    EXPECT_FALSE(view->SwitchScheduled()) << "still undecided";
    rules.viewer->SetOutcome(2);
    // Two ticks after the decision must queue one switch between them, which the count of 1 below
    // confirms. The container changes when the queue runs, not at the tick.
    view->Tick();
    view->Tick();
    EXPECT_TRUE(view->SwitchScheduled());
    EXPECT_EQ(SharedDelayedActionQueue()->Count(), 1u) << "scheduled once";
    RunDelayed();
    EXPECT_EQ(ContainerIds(), std::vector<std::string>{std::string(View::ObserverWidgetId)});

    // A switch that comes due after its panel has gone does nothing.
    view.reset();
    // The observer view from the first half is still in the container and would otherwise appear
    // next to the new panel's view.
    container->RemoveChildren();
    auto again = std::make_unique<View>(*widget, rules.World());
    // The outcome is already decided, so one tick is enough to queue the switch. The panel is then
    // destroyed before the queue runs, and the player's view must stay.
    again->Tick();
    again.reset();
    RunDelayed();
    EXPECT_EQ(ContainerIds(), std::vector<std::string>{std::string(View::ParticipantWidgetId)});
}

TEST_F(ViewTest, TheEndOfTheMatchClearsTheSecondAreaAndOpensTheMenuByItself) {
    Open(true);
    // Counted after Open, so the panel's own handler is included and its removal shows as one less
    // at the end.
    const std::size_t handlers = rules.World().GameOverCallback().Count();
    WidgetArgs none;
    root.OpenWindow("SOME_DIALOG", none);
    // Two effects are immediate, the closed dialog and the emptied second area. The menu press
    // waits in the queue, so the count is still 0 until RunDelayed.
    rules.World().EndGame();
    EXPECT_EQ(root.WindowCount(), 0u) << "the dialog over the match closed";
    EXPECT_TRUE(second->Children().empty());
    EXPECT_EQ(menuPresses, 0) << "at the next logic step";
    RunDelayed();
    EXPECT_EQ(menuPresses, 1);

    view.reset();
    EXPECT_EQ(rules.World().GameOverCallback().Count(), handlers - 1) << "the handler left with the panel";
}

TEST_F(ViewTest, TheMenuOpensFromTheObserverViewThatTookThePlayersViewBeforeThePress) {
    int32_t observerPresses = 0;
    // This replaces the fixture's whole build function, so the button of the player's view is
    // added again here. Separate counters tell which of the two buttons was pressed.
    loader.build = [this, &observerPresses](std::string_view id, WidgetNode& built) {
        if (id == View::ParticipantWidgetId)
            AddChildWidget<MenuButtonControl>(built, View::MenuButtonId)->SetClickAction([this] { ++menuPresses; });
        if (id == View::ObserverWidgetId)
            AddChildWidget<MenuButtonControl>(built, View::MenuButtonId)->SetClickAction([&observerPresses] {
                ++observerPresses;
            });
    };
    Open(true);
    RunWorld();
    rules.viewer->SetOutcome(1);
    // The tick queues the switch before EndGame queues the press, and that order lets the observer
    // view be in place when the button is looked up.
    view->Tick();
    // The switch comes due in the step that also runs the press the end of
    // the match queued: the press finds the observer's button.
    rules.World().EndGame();
    RunDelayed();
    EXPECT_EQ(ContainerIds(), std::vector<std::string>{std::string(View::ObserverWidgetId)});
    // Running the queue once more must leave the total at one press, made on the observer's
    // button.
    RunDelayed();
    EXPECT_EQ(menuPresses, 0);
    EXPECT_EQ(observerPresses, 1);
}

TEST_F(ViewTest, TheLoadersPutTheirWidgetsWhereTheyBelong) {
    rules.Start();
    struct Case {
        std::function<std::unique_ptr<WidgetLogic>(WidgetNode&)> make;
        // Expected results as "loaded id>parent id", in load order. For example,
        // "WORLD_OVERLAYS>HOST" says the widget went directly into the host and not into one of
        // its children.
        std::vector<std::string> placed;
    };
    auto child = [](std::string_view id) {
        auto node = std::make_shared<ContainerWidget>();
        node->Id = std::string(id);
        return node;
    };
    SimulationWorld& world = rules.World();
    const std::vector<Case> cases = {
        {[&](WidgetNode& w) { return std::make_unique<WidgetIntoChildPanel>(w, world); },
         {"SIDEBAR_PANEL>SIDEBAR_ROOT"}},
        {[&](WidgetNode& w) { return std::make_unique<WidgetIntoSelfPanel>(w, world); }, {"WORLD_OVERLAYS>HOST"}},
        {[&](WidgetNode& w) { return std::make_unique<WidgetIntoNamedChildPanel>(w, world); },
         {"MATCH_CHAT_PANEL>CHAT_ROOT"}},
        {[&](WidgetNode& w) { return std::make_unique<TwoWidgetsPanel>(w, world); },
         {"MATCH_CLOCK_PANEL>STATUS_ROOT", "MATCH_INDICATORS_PANEL>STATUS_ROOT"}},
    };
    for (const Case& c : cases) {
        auto host = child("HOST");
        for (std::string_view id : {"SIDEBAR_ROOT", "CHAT_ROOT", "STATUS_ROOT"}) host->AddChild(child(id));
        // Both records are cleared for each case, so that loads holds this case's ids alone and
        // loadedWith.front() belongs to its first load.
        loader.loads.clear();
        loader.loadedWith.clear();
        loader.build = [](std::string_view, WidgetNode&) {};
        // The returned logic object is dropped at once. The loaded widgets belong to the host's
        // tree, so their places can still be read afterwards.
        c.make(*host);
        std::vector<std::string> placed;
        for (const std::string& id : loader.loads) {
            WidgetNode* loaded = host->GetById(id);
            // A widget that was loaded but cannot be found under the host gives "?" as its parent,
            // which fails the comparison instead of dereferencing null.
            placed.push_back(id + ">" + (loaded != nullptr ? loaded->Parent()->Id.value_or("?") : "?"));
        }
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(std::any_cast<SimulationWorld*>(loader.loadedWith.front().Get("world")), &world);
    }
    auto host = child("HOST");
    host->AddChild(child("SIDEBAR_ROOT"));
    WidgetIntoChildPanel sidebar(*host, world);
    EXPECT_FALSE(std::any_cast<bool>(loader.ArgsOf("SIDEBAR_PANEL").Get("compact")));
    // The host has no children, so the named child is not found and the constructor itself throws.
    EXPECT_THROW(WidgetIntoNamedChildPanel(*child("EMPTY"), world), NullReferenceError);
}

} // namespace ParticipantViewPanelTests
} // namespace Veltor::Common
