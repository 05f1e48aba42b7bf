/*
 * Presses menu buttons on a real MenuOverlayPanel and checks what the press does to the widget
 * tree, the sound, the pause state and the other buttons. The fixture builds the named widgets
 * first, then starts the world, then creates the overlay. A press loads the menu through the
 * fixture's loader, and the tests close it by calling the exit action found among the loader's
 * recorded arguments. Pause behaviour is read from the orders the frame command manager has
 * collected, because the world's paused flag does not change at the press.
 */
#include "Veltor.Mods.Common/Screens/MenuOverlayPanel.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MatchInfoPanel.h"
#include "Veltor.Mods.Common/UI/InGame/MenuButtonControl.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"

#include "MatchMenuFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MenuOverlayPanelTests {

using namespace MatchMenuTesting;
using Overlay = MenuOverlayPanel;

class OverlayTest : public ScreenTest {
protected:
    // The base set-up comes first because root, panel and rules are used right after it. The entry
    // list is queued as a factory, not built here: the lambda reads rules.viewer when it runs, so
    // it must be queued before Open starts the world.
    void SetUp() override {
        ScreenTest::SetUp();
        frame = AddChildWidget<ContainerWidget>(root.Root(), Overlay::FrameContainerId);
        menuParent = AddChildWidget<ContainerWidget>(root.Root(), Overlay::MenuParentId);
        panel->AddChild(widget);
        one = AddChildWidget<MenuButtonControl>(*widget, Overlay::MenuButtonId);
        two = AddChildWidget<MenuButtonControl>(*widget, Overlay::DeveloperButtonId);
        rules.viewerParts.push_back(
            [this] { return std::make_unique<IndexedEntryList>(&entriesConfig, rules.viewer); });
    }
    // The overlay holds the widget and the world it was built on, so it goes before the base class
    // takes the screen down. The layout switch is static state that one test turns on, and leaving
    // it on would change the layout for later tests.
    void TearDown() override {
        overlay.reset();
        ResponsiveLayoutSwitch::Use(false);
        ScreenTest::TearDown();
    }
    // Clients get the ids 1 to the given count and are added before the world starts. The overlay
    // comes last because it needs the running world.
    void Open(int32_t clients) {
        for (int32_t i = 1; i <= clients; ++i) AddClient(i);
        rules.Start();
        overlay = std::make_unique<Overlay>(*widget, rules.World(), [this] { return frameCount; });
    }
    // The on-exit action the menu was loaded with.
    void ExitMenu() {
        // The cast must name the exact type stored in the argument, otherwise std::any_cast throws
        // std::bad_any_cast. The action is taken from the loader's record, so it can still be
        // called after the overlay is gone.
        std::any_cast<MatchMenuPanel::MenuAction>(
            loader.ArgsOf(MenuButtonControl::DefaultMenuId).Get(std::string(MatchMenuPanel::OnExitArgument)))();
    }
    // Valid only after Open, since the viewer's entity is dereferenced without a check.
    IndexedEntryList& Entries() { return *rules.viewer->ParticipantEntity()->GetOrDefault<IndexedEntryList>(); }

    std::shared_ptr<ContainerWidget> frame;
    std::shared_ptr<ContainerWidget> menuParent;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<MenuButtonControl> one;
    std::shared_ptr<MenuButtonControl> two;
    IndexedEntryListConfig entriesConfig;
    std::unique_ptr<Overlay> overlay;
    // The overlay gets a lambda that reads this field at each call, so a test can move time by
    // assigning it, with no need to rebuild the overlay.
    int32_t frameCount = 0;
};

// The pause and resume orders issued since the given count of the
// manager's local commands, by their texts.
std::vector<std::string> PauseOrdersSince(const FrameCommandManager& manager, std::size_t from) {
    std::vector<std::string> texts;
    const std::vector<CommandRecord>& commands = manager.LocalCommands();
    // Starting at the earlier count leaves out older orders: with 3 commands before a press and 4
    // after it, only index 3 is looked at. An order without target text adds an empty string, so
    // it still counts in a comparison.
    for (std::size_t i = from; i < commands.size(); ++i)
        if (commands[i].Name() == SimulationWorld::PauseCommandName)
            texts.push_back(commands[i].TargetText().value_or(std::string()));
    return texts;
}

// The menu pauses through an order, so that every peer and the replay stop
// at the same frame; the world's flag follows when the order comes round.
TEST_F(OverlayTest, OnlyAWorldOfOneClientOrdersAPauseAndItsPauseIsPutBackAsItWas) {
    const std::string pause(SimulationWorld::PauseText);
    const std::string resume(SimulationWorld::ResumeText);
    struct Case {
        int32_t clients;
        bool pausedBefore;
        std::vector<std::string> onOpen;
        std::vector<std::string> onExit;
    };
    // Only a single client in a running world gives orders: pause on opening, resume on exit. A
    // single client who was already paused gives none, so the exit does not resume a pause the
    // menu did not make. With two clients neither step gives an order.
    const Case cases[] = {
        {1, false, {pause}, {resume}},
        {1, true, {}, {}},
        {2, false, {}, {}},
        {2, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clients << " clients, paused " << c.pausedBefore);
        // The world is started once and shared by all rows, so the client list is emptied each
        // time. Without this the second row would run with two clients instead of one.
        manager->GameSetup().Clients.clear();
        if (!rules.built) {
            Open(c.clients);
        } else {
            for (int32_t i = 1; i <= c.clients; ++i) AddClient(i);
        }
        rules.World().SetPaused(c.pausedBefore);
        // The count is taken again before the exit, so that the orders of opening and of closing
        // are compared separately.
        std::size_t issued = manager->LocalCommands().size();
        one->Activated();
        EXPECT_TRUE(overlay->MenuOpen());
        EXPECT_EQ(PauseOrdersSince(*manager, issued), c.onOpen);
        EXPECT_EQ(rules.World().Paused(), c.pausedBefore) << "the flag waits for the order";
        // The request runs ahead of the flag. In the first row Paused() is still false here while
        // PauseRequested() is already true; in the rows without an order both keep the value set
        // above.
        EXPECT_EQ(rules.World().PauseRequested(), c.pausedBefore || !c.onOpen.empty());
        // Flipping the state while the menu is open shows whether the exit writes the old value
        // back. In the row {2, false} it becomes true here and must still be true after the exit.
        if (c.clients == 2) rules.World().SetPaused(!c.pausedBefore);
        issued = manager->LocalCommands().size();
        ExitMenu();
        EXPECT_FALSE(overlay->MenuOpen());
        EXPECT_EQ(PauseOrdersSince(*manager, issued), c.onExit);
        EXPECT_EQ(rules.World().PauseRequested(), c.clients == 2 ? !c.pausedBefore : c.pausedBefore)
            << "two clients: the exit leaves the paused flag alone";
    }
}

TEST_F(OverlayTest, TheOpenMenuHidesTheFrameSilencesAndDisablesBothButtonsUntilItExits) {
    one->Silences = true;
    Open(1);
    one->Activated();
    const WidgetArgs& args = loader.ArgsOf(MenuButtonControl::DefaultMenuId);
    EXPECT_EQ(std::any_cast<int32_t>(args.Get(std::string(MatchMenuPanel::InitialPanelArgument))), 0);
    EXPECT_EQ(std::any_cast<SimulationWorld*>(args.Get(std::string(MatchMenuPanel::WorldArgument))), &rules.World());
    ASSERT_EQ(menuParent->Children().size(), 1u);
    EXPECT_EQ(overlay->OpenedMenu(), menuParent->Children().front().get());
    EXPECT_FALSE(frame->IsShown());
    EXPECT_TRUE(SoundPlayer::Current()->Muted());
    EXPECT_TRUE(one->IsDisabledNow());
    EXPECT_TRUE(two->IsDisabledNow());

    ExitMenu();
    EXPECT_TRUE(menuParent->Children().empty());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(SoundPlayer::Current()->Muted());
    EXPECT_FALSE(one->IsDisabledNow());

    // The second round starts muted and with a button that leaves the frame alone. An exit that
    // simply unmuted would pass the first round but fail here, since the earlier mute state has to
    // come back.
    SoundPlayer::Current()->Mute();
    one->HidesFrame = false;
    one->Activated();
    EXPECT_TRUE(frame->IsShown());
    ExitMenu();
    EXPECT_TRUE(SoundPlayer::Current()->Muted()) << "silent before, silent after";
}

// At the end the menu opens by itself from the player's view, which the
// outcome view then replaces: its button stays off while that menu is up,
// and the menu still closes once the view that opened it is gone.
TEST_F(OverlayTest, AMenuOpenedByAViewThatWentStillClosesAndHoldsOffTheOtherViewsButton) {
    Open(1);
    auto outcomeView = std::make_shared<ContainerWidget>();
    panel->AddChild(outcomeView);
    std::shared_ptr<MenuButtonControl> outcomeButton =
        AddChildWidget<MenuButtonControl>(*outcomeView, Overlay::MenuButtonId);
    // A second overlay on its own view, sharing the world and the menu parent with the first. Its
    // button has to notice a menu that it did not open itself.
    auto outcomeOverlay = std::make_unique<Overlay>(*outcomeView, rules.World(), [this] { return frameCount; });

    one->Activated();
    ASSERT_EQ(menuParent->Children().size(), 1u);
    EXPECT_TRUE(outcomeButton->IsDisabledNow()) << "no second menu over the first";
    // Overlay and view both go while their menu is still open, so the exit below runs without the
    // object that opened it. It must still empty the menu parent, show the frame and release the
    // other view's button.
    overlay.reset();
    panel->RemoveChild(widget.get());
    EXPECT_TRUE(outcomeButton->IsDisabledNow());

    ExitMenu();
    EXPECT_TRUE(menuParent->Children().empty());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(outcomeButton->IsDisabledNow());
    outcomeButton->Activated();
    EXPECT_EQ(menuParent->Children().size(), 1u) << "the outcome view's own menu";
    outcomeOverlay.reset();
}

TEST_F(OverlayTest, ALoudChangeOfTheLocalEntriesBlinksTheButtonUntilItIsPressed) {
    Open(1);
    Entries().Insert(*rules.viewer, "Hold", "primary", true, false);
    EXPECT_FALSE(overlay->Attention()) << "a silent change";
    Entries().Insert(*rules.viewer, "Hold on", "primary", true, true);
    ASSERT_TRUE(overlay->Attention());
    // The button is lit for the first 25 of every 50 frames: 24 is on and 25 off, and 74 (24 into
    // the second round) is on while 75 is off. The list checks both sides of each change.
    for (const auto& [frameNumber, on] : std::vector<std::pair<int32_t, bool>>{
             {0, true}, {24, true}, {25, false}, {49, false}, {50, true}, {74, true}, {75, false}}) {
        frameCount = frameNumber;
        EXPECT_EQ(one->EmphasisCheck(), on) << frameNumber;
    }
    one->Activated();
    EXPECT_FALSE(overlay->Attention());
    // Frame 0 was a lit frame above, so a false result now comes from the cleared attention and
    // not from the blink phase.
    frameCount = 0;
    EXPECT_FALSE(one->EmphasisCheck());

    overlay.reset();
    Entries().Insert(*rules.viewer, "After", "primary", true, true); // the handler left with the panel
}

TEST_F(OverlayTest, TheDeveloperButtonFollowsTheSessionOptionAndOpensTheDeveloperTab) {
    LobbyOptionState on;
    on.Value = "True";
    manager->GameSetup().GlobalSettings.Options.Set(std::string(MatchInfoPanel::DeveloperOptionKey), on);
    Open(1);
    EXPECT_TRUE(two->IsShown());
    // The overlay is not rebuilt here, so the visibility check has to follow the switch as it
    // changes. The press below still opens the developer tab although the button is hidden.
    ResponsiveLayoutSwitch::Use(true);
    EXPECT_FALSE(two->IsShown()) << "not in the compact layout";
    two->Activated();
    EXPECT_EQ(
        std::any_cast<int32_t>(
            loader.ArgsOf(MenuButtonControl::DefaultMenuId).Get(std::string(MatchMenuPanel::InitialPanelArgument))),
        static_cast<int32_t>(MatchInfoTab::Developer));

    overlay.reset();
    manager->GameSetup().GlobalSettings.Options = {};
    overlay = std::make_unique<Overlay>(*widget, rules.World());
    // The compact layout has to be off again before the check, because it hides the button by
    // itself and would mask the effect of the removed option.
    ResponsiveLayoutSwitch::Use(false);
    EXPECT_FALSE(two->IsShown()) << "without the option";
}

TEST_F(OverlayTest, AMissingRootChildFailsClearlyWhenTheMenuOpensAndIsFoundOnceItIsThere) {
    // A view loaded while the screen is built meets no menu parent yet.
    root.Root().RemoveChild(menuParent.get());
    Open(1);
    // The press must fail before it changes anything: no menu counts as open, no pause is
    // requested and the frame stays visible.
    EXPECT_THROW(one->Activated(), NullReferenceError);
    EXPECT_FALSE(overlay->MenuOpen());
    EXPECT_FALSE(rules.World().PauseRequested());
    EXPECT_TRUE(frame->IsShown());

    // The same overlay now succeeds, which shows that the menu parent is looked up at the press
    // and not kept from construction.
    root.Root().AddChild(menuParent);
    one->Activated();
    EXPECT_TRUE(overlay->MenuOpen());
    EXPECT_EQ(menuParent->Children().size(), 1u);
}

} // namespace MenuOverlayPanelTests
} // namespace Veltor::Common
