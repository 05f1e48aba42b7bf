/*
 * Opens the match menu over a widget tree built in code and checks which buttons it makes, where
 * they land and what a press leads to. Presses end in dialogs or windows, which the loader
 * records, or in a leave, whose steps wait in the shared delayed queue until the test runs it. The
 * outcome is then read from the current command manager and the menu's own flags. Editor tests use
 * the same fixture on a map-editing world with an edit history. Tests that open several menus in
 * turn drop the old one and rebuild the button column in between.
 */
#include "Veltor.Mods.Common/Screens/MatchMenuPanel.h"

#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransition.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransitionConfig.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/History/EditHistoryConfig.h"
#include "Veltor.Mods.Common/Editor/Dialogs/EditorMapTargets.h"
#include "Veltor.Mods.Common/Editor/Dialogs/SaveMapPanel.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Match/MatchExitConfig.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MatchInfoPanel.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include "../Editor/MapEntityWorld.h"
#include "MatchMenuFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MatchMenuPanelTests {

using namespace MatchMenuTesting;
using Panel = MatchMenuPanel;

// A map cache that knows only the statuses a test puts in, by map id.
class FakeMaps final : public ContentMapCache {
public:
    Entry Get(std::string_view mapId) override {
        Entry entry;
        // An id without a status reads as 1 here, while StatusSnapshot reports it as nullopt. A
        // stored 0 stays 0 in both.
        entry.Status = StatusSnapshot(mapId).value_or(1);
        return entry;
    }
    std::optional<int32_t> StatusSnapshot(std::string_view mapId) const override {
        auto found = statuses.find(std::string(mapId));
        if (found == statuses.end()) return std::nullopt;
        return found->second;
    }
    std::shared_ptr<CompletionTask> QueuePreviewLoad() override { return nullptr; }
    void Dispose() override {}

    std::map<std::string, int32_t> statuses;
};

// The menu's widget: the root with the button column and its template at
// (10, 100), and the information window's parent.
class MenuTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        panel->AddChild(widget);
        auto menuRoot = AddChildWidget<ContainerWidget>(*widget, Panel::RootId);
        // The bounds are x, y, width and height. The stride test measures growth from these values
        // and sets them again for each case.
        column = AddChildWidget<ContainerWidget>(*menuRoot, Panel::ContainerId, {200, 100, 120, 30});
        AddChildWidget<ClickableControl>(*column, Panel::TemplateId, {10, 100, 100, 25});
        AddChildWidget<ContainerWidget>(*widget, Panel::InfoParentId);
    }
    // The menu goes first, while the root, the loader and the widgets it was built on are still in
    // place.
    void TearDown() override {
        menu.reset();
        ScreenTest::TearDown();
    }
    void Open(std::string buttons, std::optional<std::string> stride = std::nullopt) {
        // Starts the world once. A test that needs its own rule configs adds them and calls Start
        // itself, and a second Open reuses the running world.
        if (!rules.built) rules.Start();
        OpenOn(rules.World(), std::move(buttons), std::move(stride));
    }
    void OpenOn(SimulationWorld& world, std::string buttons, std::optional<std::string> stride = std::nullopt) {
        // The id under which the editor tests store the map's status in maps.
        world.Map()->Uid = "map-1";
        WidgetLogicSettings settings;
        // An empty string leaves the key out of the settings altogether, as does a missing stride
        // below.
        if (!buttons.empty()) settings.Set(std::string(Panel::ButtonsKey), TextNode(SharedText(buttons)));
        if (stride) settings.Set(std::string(Panel::StrideKey), TextNode(SharedText(*stride)));
        // Reads loadable at the time of the call and counts the calls, so a test can tell a fresh
        // question from a remembered answer.
        Panel::ContentParts parts{&maps, targets, [this] {
                                      ++loadableAsked;
                                      return loadable;
                                  }};
        menu = std::make_unique<Panel>(
            *widget, std::move(parts), world, [this] { ++exits; }, std::any(), 2, &settings);
    }
    // The ids in the menu's own order. A button without an id gives "?", which fails the
    // comparison and does not throw.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const ClickableControl* button : menu->Buttons()) ids.push_back(button->Id.value_or("?"));
        return ids;
    }
    ClickableControl& Button(std::string_view id) { return column->GetByIdOrFail<ClickableControl>(id); }

    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> column;
    FakeMaps maps;
    WidgetLogicSettings emptySettings;
    std::shared_ptr<EditorMapTargets> targets;
    bool loadable = false;
    int32_t loadableAsked = 0;
    std::unique_ptr<Panel> menu;
    int32_t exits = 0;
};

TEST_F(MenuTest, TheColumnGrowsByTheStrideAndStaysCentred) {
    struct Case {
        std::string buttons;
        std::optional<std::string> stride;
        UiRect bounds;
        std::vector<int32_t> buttonYs;
    };
    // Each button after the first adds one stride, and the column moves back by half the growth.
    // Three buttons at 30 add 60: the height goes from 30 to 90 and y from 100 to 70. One extra
    // button at -5 makes the width 115, and half of -5, cut to -2, moves x to 202. An unknown name
    // takes no place, a repeated name makes a second button, and without a stride the buttons lie
    // on top of each other.
    const std::vector<Case> cases = {
        {"", "0, 30", {200, 100, 120, 30}, {}},
        {"NOT_A_BUTTON", "0, 30", {200, 100, 120, 30}, {}},
        {"RESUME, MUSIC, SETTINGS", "0, 30", {200, 70, 120, 90}, {100, 130, 160}},
        {"RESUME, NOT_A_BUTTON, RESUME", "-5, 0", {202, 100, 115, 30}, {100, 100}},
        {"RESUME, MUSIC", std::nullopt, {200, 100, 120, 30}, {100, 100}},
    };
    for (const Case& c : cases) {
        // The menu of the previous case moved and resized the column.
        column->Bounds = {200, 100, 120, 30};
        Open(c.buttons, c.stride);
        EXPECT_EQ(column->Bounds, c.bounds) << c.buttons;
        std::vector<int32_t> ys;
        for (const ClickableControl* button : menu->Buttons()) ys.push_back(button->Bounds.Y);
        EXPECT_EQ(ys, c.buttonYs) << c.buttons;
        // The menu is dropped before the buttons it lists. RemoveChildren takes the template too,
        // and opening a menu without a template throws, so it is put back.
        menu.reset();
        column->RemoveChildren();
        AddChildWidget<ClickableControl>(*column, Panel::TemplateId, {10, 100, 100, 25});
    }
}

TEST_F(MenuTest, BadSettingsFailClearly) {
    // Caught by hand because the message matters: it has to name the stride key.
    try {
        Open("RESUME", "3");
        FAIL() << "a stride of one number";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(Panel::StrideKey), std::string::npos) << error.what();
    }
    // Leaving the settings out entirely is an error, unlike settings that name no buttons.
    EXPECT_THROW(Panel(*widget, {}, rules.World(), {}, std::any(), 0, nullptr), NullReferenceError);
    column->RemoveChildren();
    EXPECT_THROW(Open("RESUME"), NullReferenceError) << "no template";
}

// Both rounds ask for the full list, so what is missing shows the rule. The map buttons need an
// editor world, and BACK_TO_EDITOR needs ReturnOffered, which SetUp turned off.
TEST_F(MenuTest, ButtonsFollowTheWorldKindAndTheSession) {
    const std::string all = "LEAVE_MATCH, BACK_TO_EDITOR, QUIT_GAME, SURRENDER, LOAD_GAME, SAVE_GAME, MUSIC, SETTINGS, "
                            "RESUME, SAVE_MAP, PLAY_MAP, EXIT_EDITOR";
    AddClient(1);
    manager->GameSetup().GlobalSettings.SingleHumanGame = true;
    Open(all);
    EXPECT_TRUE(menu->SingleClient());
    // One client in a single-human game gets quit, load and save but no surrender. With two
    // clients and the setting off, surrender appears and those three go. The order of the list is
    // kept.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"LEAVE_MATCH", "QUIT_GAME", "LOAD_GAME", "SAVE_GAME", "MUSIC",
                                               "SETTINGS", "RESUME"}));
    ASSERT_NE(menu->InfoWidget(), nullptr);
    // The menu loads the information window itself and passes the tab to open on as an argument.
    const WidgetArgs& info = loader.ArgsOf(Panel::InfoWidgetId);
    EXPECT_EQ(std::any_cast<MatchInfoTab>(info.Get(std::string(MatchInfoPanel::InitialTabArgument))),
              MatchInfoTab::Objectives);
    menu.reset();
    column->RemoveChildren();
    AddChildWidget<ClickableControl>(*column, Panel::TemplateId, {10, 100, 100, 25});

    AddClient(2);
    manager->GameSetup().GlobalSettings.SingleHumanGame = false;
    Open(all);
    EXPECT_FALSE(menu->SingleClient());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"LEAVE_MATCH", "SURRENDER", "MUSIC", "SETTINGS", "RESUME"}));
}

TEST_F(MenuTest, ALeaveHidesTheMenuUntilCancelledAndOnceConfirmedDisablesEveryButton) {
    AddClient(1);
    Open("LEAVE_MATCH, RESUME");
    // The press only opens the confirmation. The menu hides behind it and comes back on Cancel,
    // with nothing started.
    Button("LEAVE_MATCH").Activated();
    EXPECT_TRUE(menu->MenuHidden());
    EXPECT_FALSE(column->IsShown());
    PressDialog(StandardDialogIds::Cancel);
    EXPECT_FALSE(menu->MenuHidden());
    EXPECT_FALSE(menu->Leaving());

    // Needed before the confirmed leave: the delayed steps act only while this world is the one
    // being run.
    RunWorld();
    Button("LEAVE_MATCH").Activated();
    PressDialog(StandardDialogIds::Confirm);
    EXPECT_TRUE(menu->Leaving());
    // With the buttons disabled, no second action can start while the leave waits in the queue.
    for (const ClickableControl* button : menu->Buttons()) EXPECT_TRUE(button->IsDisabledNow()) << *button->Id;
    EXPECT_EQ(CurrentFrameCommandManager(), manager.get()) << "the leave waits for its delay";
    RunDelayed();
    EXPECT_NE(CurrentFrameCommandManager(), manager.get()) << "a local game replaced the match";
}

TEST_F(MenuTest, TheLeaveFadesTheScreenEffectAndADelayedStepOfAGoneWorldDoesNothing) {
    auto fade = std::make_shared<ShaderValueTransitionConfig>();
    fade->TransitionTicks = 5;
    fade->MenuValue = 7;
    // Rule configs are added before Start. Open then finds the world built and does not start it
    // again.
    rules.worldRuleConfigs.push_back(fade);
    auto exit = std::make_shared<MatchExitConfig>();
    exit->LeaveDelay = 300;
    rules.worldRuleConfigs.push_back(exit);
    rules.Start();
    auto* effect = rules.World().WorldEntity()->GetOrDefault<ShaderValueTransition>();
    ASSERT_NE(effect, nullptr);
    Open("RESUME");
    EXPECT_EQ(effect->ToValue(), 7) << "the menu's state";

    RunWorld();
    Panel::LeaveMatch(rules.World());
    // The leave queues two steps: the effect change at 300 ms and the exit at 300 + 5 x 40 = 500
    // ms. At 250 neither is due, and at 350 only the first is.
    SharedDelayedActionQueue()->RunDue(NowMilliseconds() + 250);
    EXPECT_EQ(effect->ToValue(), 7) << "before the delay";
    SharedDelayedActionQueue()->RunDue(NowMilliseconds() + 350);
    EXPECT_EQ(effect->ToValue(), Panel::LeftEffectValue);
    EXPECT_EQ(CurrentFrameCommandManager(), manager.get()) << "the fade (5 x 40 ms) comes on top";
    RunDelayed();
    EXPECT_NE(CurrentFrameCommandManager(), manager.get());

    // A world that stops being the one run before its steps are due: they
    // do nothing.
    effect->Advance(0);
    // Needed again, because the first leave made another manager the current one.
    RunWorld();
    Panel::LeaveMatch(rules.World());
    // The manager stays current but no longer runs this world, which is what the steps have to
    // notice.
    manager->SetWorld(nullptr);
    // The effect change and the exit. The count is exact because SetUp installed an empty queue
    // and the first leave's steps have already run.
    ASSERT_EQ(SharedDelayedActionQueue()->Count(), 2u);
    RunDelayed();
    // Still the 0 set by Advance above; a step that ran would have put LeftEffectValue here.
    EXPECT_EQ(effect->ToValue(), 0);
    EXPECT_EQ(CurrentFrameCommandManager(), manager.get()) << "the delayed steps checked the world";
}

TEST_F(MenuTest, TheReturnButtonShowsOnlyAfterAMapRunUntilTheWorldIsLeft) {
    AddClient(1);
    Open("BACK_TO_EDITOR, RESUME");
    // Without the offer the button is left out, not merely disabled.
    EXPECT_EQ(Ids(), std::vector<std::string>{"RESUME"});
    menu.reset();
    column->RemoveChildren();
    AddChildWidget<ClickableControl>(*column, Panel::TemplateId, {10, 100, 100, 25});

    // A static flag, so it outlives the menu and the world. SetUp and TearDown both clear it to
    // keep tests apart.
    Panel::ReturnOffered = true;
    Open("BACK_TO_EDITOR, RESUME");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"BACK_TO_EDITOR", "RESUME"}));
    RunWorld();
    Panel::LeaveMatch(rules.World());
    // Cleared by the call itself; no delayed step has run yet.
    EXPECT_FALSE(Panel::ReturnOffered) << "left through the fade";
}

TEST_F(MenuTest, TheLoadButtonAsksForASavedGameAgainOnlyWhenTheMenuComesBack) {
    AddClient(1);
    manager->GameSetup().GlobalSettings.SingleHumanGame = true;
    Open("LOAD_GAME, MUSIC");
    EXPECT_TRUE(Button("LOAD_GAME").IsDisabledNow()) << "no saved game";
    // Changed under an open menu, which keeps the answer it got when it was built.
    loadable = true;
    EXPECT_TRUE(Button("LOAD_GAME").IsDisabledNow()) << "not asked at every frame";
    EXPECT_EQ(loadableAsked, 1);

    Button("MUSIC").Activated();
    EXPECT_TRUE(menu->MenuHidden());
    // Calls the exit argument as the window would on closing. That shows the menu again and asks
    // the second time.
    std::any_cast<Panel::MenuAction>(loader.ArgsOf(Panel::WorldWindow).Get(std::string(Panel::OnExitArgument)))();
    EXPECT_FALSE(menu->MenuHidden());
    EXPECT_EQ(loadableAsked, 2);
    EXPECT_FALSE(Button("LOAD_GAME").IsDisabledNow());

    menu.reset();
    column->RemoveChildren();
    AddChildWidget<ClickableControl>(*column, Panel::TemplateId, {10, 100, 100, 25});
    // Empty settings name no buttons, so the one checked comes from the direct call below. Empty
    // content parts hold no callback to ask.
    menu = std::make_unique<Panel>(
        *widget, Panel::ContentParts{}, rules.World(), [] {}, std::any(), 0, &emptySettings);
    EXPECT_TRUE(menu->AddLoadGameButton()->IsDisabledNow()) << "without content there is nothing to load";
}

// The map editor's world: its history and entity registry on the world
// entity, and the map's four players as the registry's owners.
class EditorMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        editor.Show();
        // A raw pointer to a part the world entity owns; editor has to outlive its use.
        history = &editor.World().WorldEntity()->Get<EditHistory>();
        targets = std::make_shared<NoTargets>();
    }
    void OpenEditor(std::string buttons) { OpenOn(editor.World(), std::move(buttons)); }
    // As after an edit: the opening marker is no longer the current change.
    void Edit(bool edited) {
        // Passing false resets only the flag: a stack cleared by an earlier edit is not filled
        // again.
        history->Modified = edited;
        if (edited) history->UndoStack.clear();
    }

    // Targets without folders or maps. The save test only checks that the menu hands this object
    // on to the save window.
    class NoTargets final : public EditorMapTargets {
    public:
        std::vector<Folder> MapFolders() const override { return {}; }
        bool HasAvailableMapAt(std::string_view) const override { return false; }
        std::optional<std::string> CurrentMapId(std::string_view) const override { return std::nullopt; }
        bool IsAvailable(std::string_view) const override { return false; }
        std::string ContentId() const override { return "test-content"; }
    };

    // One placed entity, which is the count the save test expects, and the config behind the
    // history that SetUp fetches.
    Testing::MapEntityWorld editor{"Actor0: tree\n\tOwner: Neutral\n\tLocation: 2,2\n",
                                   Testing::EditorPlayers,
                                   WorldKind::MapEditing,
                                   20,
                                   {std::make_shared<EditHistoryConfig>()}};
    EditHistory* history = nullptr;
};

TEST_F(EditorMenuTest, TheEditorShowsItsOwnButtonsAndNoInformationWindow) {
    OpenEditor("LEAVE_MATCH, SURRENDER, RESUME, SAVE_MAP, PLAY_MAP, EXIT_EDITOR");
    // RESUME is offered in both kinds of world; leaving and surrendering belong to a match and are
    // dropped here.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"RESUME", "SAVE_MAP", "PLAY_MAP", "EXIT_EDITOR"}));
    EXPECT_EQ(menu->InfoWidget(), nullptr);
    EXPECT_FALSE(loader.Loaded(Panel::InfoWidgetId));
}

TEST_F(EditorMenuTest, MapSaveOpensTheSaveWindowWithTheRegistrysOwnersUntilTheyPassTheLimit) {
    OpenEditor("SAVE_MAP");
    // Sets only the flag, so the save below has something to clear.
    history->Modified = true;
    Button("SAVE_MAP").Activated();
    ASSERT_TRUE(loader.Loaded(Panel::MapSaveWindow));
    const WidgetArgs& args = loader.ArgsOf(Panel::MapSaveWindow);
    // any_cast matches the stored type exactly, so these reads also fix what the menu passes: raw
    // base pointers for the targets and the map, optional lists for players and entities.
    EXPECT_EQ(std::any_cast<EditorMapTargets*>(args.Get(std::string(EditorMapTargets::ArgumentName))), targets.get());
    EXPECT_EQ(std::any_cast<GridMap*>(args.Get(std::string(Panel::MapArgument))), &editor.Map());
    const auto players =
        std::any_cast<std::optional<TextEntryList>>(args.Get(std::string(SaveMapPanel::PlayersArgument)));
    ASSERT_TRUE(players.has_value());
    EXPECT_EQ(players->Entries().size(), 4u);
    const auto entities =
        std::any_cast<std::optional<TextEntryList>>(args.Get(std::string(SaveMapPanel::EntitiesArgument)));
    ASSERT_TRUE(entities.has_value());
    EXPECT_EQ(entities->Entries().size(), 1u) << "the placed tree";
    EXPECT_TRUE(menu->MenuHidden());
    // Runs the save callback in place of the window. A finished save clears the change flag and
    // brings the menu back.
    std::any_cast<SaveMapPanel::SaveCallback>(args.Get(std::string(SaveMapPanel::OnSaveArgument)))("map-1");
    EXPECT_FALSE(history->Modified);
    EXPECT_FALSE(menu->MenuHidden());

    // One owner past the limit: a notice naming both numbers, no window.
    MapPlayerSet many;
    // Owner0 to Owner63, which makes 64 against a limit of 63.
    for (int32_t i = 0; i < 64; ++i) {
        PlayerReference owner;
        owner.Name = "Owner" + std::to_string(i);
        many.Add(owner);
    }
    editor.registry->SetOwners(many);
    // Makes Loaded report only what comes after this point. The argument list is not cleared and
    // ArgsOf pairs the two by index, so ArgsOf is of no use in the rest of this test.
    loader.loads.clear();
    const std::vector<std::string> translations = {"menu.ftl"};
    Veltor::Testing::MemoryFileSystem texts{
        {"menu.ftl", "dialog-too-many-owners-prompt = { $count } owners, at most { $limit }\n"}};
    // With a real text loaded, the dialog shows both numbers; other tests here see the bare
    // message key.
    Localization::Shared().Initialize("en", translations, texts);
    Button("SAVE_MAP").Activated();
    EXPECT_FALSE(loader.Loaded(Panel::MapSaveWindow));
    EXPECT_EQ(DialogText(), "64 owners, at most 63");
    // The localization is shared by the whole process, so the text is removed again before other
    // tests compare keys.
    Localization::Shared().Initialize("en", {}, texts);
    PressDialog(StandardDialogIds::Confirm);
    EXPECT_FALSE(menu->MenuHidden());
}

TEST_F(EditorMenuTest, LeavingTheEditorAsksFirstWhenTheMapHasUnsavedChanges) {
    struct Case {
        bool modified;
        bool known;
        std::string prompt;
    };
    // Unsaved edits ask about discarding them. An unedited map that the cache does not know asks
    // because it was never saved. An unedited, known map leaves without asking.
    for (const Case& c : {Case{true, true, "dialog-discard-edits-prompt"},
                          Case{false, false, "dialog-unsaved-map-prompt"}, Case{false, true, ""}}) {
        // Keeps a status stored by an earlier case from making this map known.
        maps.statuses.clear();
        if (c.known) maps.statuses["map-1"] = 0;
        Edit(c.modified);
        OpenEditor("EXIT_EDITOR");
        Button("EXIT_EDITOR").Activated();
        if (!c.prompt.empty()) {
            EXPECT_EQ(DialogText(), c.prompt);
            EXPECT_FALSE(menu->Leaving());
            // Goes through the refusal first: after Cancel the menu is usable again and the same
            // button asks anew, this time to be confirmed.
            PressDialog(StandardDialogIds::Cancel);
            EXPECT_FALSE(menu->MenuHidden());
            EXPECT_FALSE(menu->Leaving()) << "stayed";
            Button("EXIT_EDITOR").Activated();
            PressDialog(StandardDialogIds::Confirm);
        }
        EXPECT_TRUE(menu->Leaving()) << c.prompt;
        for (const ClickableControl* button : menu->Buttons()) EXPECT_TRUE(button->IsDisabledNow());
        // Same order as elsewhere: first the menu, then its buttons, then a new template for the
        // next case.
        menu.reset();
        column->RemoveChildren();
        AddChildWidget<ClickableControl>(*column, Panel::TemplateId, {10, 100, 100, 25});
    }
}

TEST_F(EditorMenuTest, AMapRunOpensTheMapWindowOnlyForAMapTheContentShows) {
    OpenEditor("PLAY_MAP");
    // No status is stored yet, so the snapshot is empty and the menu answers with a notice, not
    // the map window.
    Button("PLAY_MAP").Activated();
    EXPECT_EQ(DialogText(), "dialog-map-not-ready-prompt") << "a map the cache does not know";
    PressDialog(StandardDialogIds::Confirm);
    EXPECT_FALSE(menu->MenuHidden());

    // The menu stays open from the first press, so this also shows that the status is looked up at
    // each press.
    maps.statuses["map-1"] = Panel::MapWindowStatus;
    // Edits put the discard question in front of the map window, which opens only after Confirm.
    Edit(true);
    Button("PLAY_MAP").Activated();
    EXPECT_EQ(DialogText(), "dialog-discard-edits-prompt");
    EXPECT_FALSE(loader.Loaded(Panel::MapWindow));
    PressDialog(StandardDialogIds::Confirm);
    ASSERT_TRUE(loader.Loaded(Panel::MapWindow));
    // Set on the way into the map run; it is what makes a later match menu offer BACK_TO_EDITOR.
    EXPECT_TRUE(Panel::ReturnOffered);
    EXPECT_TRUE(menu->Leaving());
    const WidgetArgs& args = loader.ArgsOf(Panel::MapWindow);
    EXPECT_EQ(std::any_cast<std::string>(args.Get(std::string(Panel::MapUidArgument))), "map-1");
    // Calls the exit argument in place of the map window; the counter shows that it reaches the
    // callback OpenOn gave the menu.
    std::any_cast<Panel::MenuAction>(args.Get(std::string(Panel::OnExitArgument)))();
    EXPECT_EQ(exits, 1) << "back to the editor runs the menu's exit";
}

} // namespace MatchMenuPanelTests
} // namespace Veltor::Common
