// The main menu built in code over recording engine hooks and a fake map
// cache: its pages, the windows its buttons open with their arguments, what
// it reopens after a game, the start-up prompt, the compact layout, the
// language drop-down, the update notice and its events.

#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/Data/TextDefaults.h"
#include "Veltor.Mods.Common/ServerList/MultiplayerMenuPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentShortcutSection.h"
#include "Veltor.Mods.Common/UI/Layout/MainMenuLayout.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuEngineHooks.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuLaunchCommands.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuNews.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserSource.h"
#include "Veltor.Mods.Common/UI/Browsers/MissionBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"
#include "Veltor.Mods.Common/UI/MainMenu/WebServicesSection.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MainMenuPanelTests {

using P = MainMenuPanel;
using Page = MainMenuPage;

// A map entry with only a status and flags set, which is all the panel's map checks need here. The
// status defaults to available, so a test names it only for a map that must not count.
class ListedMap final : public MapCacheEntry {
public:
    ListedMap(std::string uid, uint32_t flags, int32_t status = MapEntryDetails::AvailableStatus)
        : MapCacheEntry(std::move(uid)) {
        MapEntryDetails details;
        details.Status = status;
        details.Flags = flags;
        SetDetails(std::make_shared<MapEntryDetails>(details));
    }
};

// The listed maps; an id it does not list is an unavailable placeholder.
class FakeMaps final : public MapChooserSource {
public:
    // The pointers stay owned by maps, so they hold only until a test clears or replaces that
    // list.
    std::vector<MapCacheEntry*> Entries() override {
        std::vector<MapCacheEntry*> all;
        for (const auto& map : maps) all.push_back(map.get());
        return all;
    }
    // Never fails: an unlisted id returns the shared placeholder, whose status of 1 makes
    // ChooseInitialMap and the editor start treat it as a map that cannot be played.
    MapCacheEntry& Get(const std::string& uid) override {
        for (const auto& map : maps)
            if (map->Uid() == uid) return *map;
        return unknown;
    }
    // The id when its map is available, else the first available one.
    std::optional<std::string> ChooseInitialMap(const std::optional<std::string>& uid, MtRandom&) override {
        if (uid && Get(*uid).Details()->Status == MapEntryDetails::AvailableStatus) return uid;
        for (const auto& map : maps)
            if (map->Details()->Status == MapEntryDetails::AvailableStatus) return map->Uid();
        return std::nullopt;
    }
    MapChoiceFacts FactsOf(const MapCacheEntry&) override { return {}; }
    bool RemoteSearchAllowed() override { return false; }
    void QueryRemoteDetails(const std::vector<std::string>&) override {}
    void Delete(MapCacheEntry&) override {}
    void LoadPreview(MapCacheEntry&) override {}
    // The action is dropped and never run, so nothing a test checks may depend on a delayed call.
    void RunAfterDelay(int32_t, std::function<void()>) override {}

    std::vector<std::unique_ptr<ListedMap>> maps;
    ListedMap unknown{"unknown", 0, 1};
};

// One window the panel asked for, with the arguments as they were at that call. Tests play the
// window's part by taking callbacks out of Args and calling them.
struct OpenedWindow {
    std::string Id;
    bool GameWindow = false;
    WidgetArgs Args;

    // T must be exactly the type the panel stored, since any_cast does not convert: asking for
    // EndpointList where an optional of it was stored throws. A missing key throws as well, so
    // each use also checks that the argument is present and has the right type.
    template <class T>
    const T& Arg(std::string_view key) const {
        const std::any* value = Args.Find(std::string(key));
        if (value == nullptr) throw std::runtime_error("no argument " + std::string(key));
        return std::any_cast<const T&>(*value);
    }
};

// Stands in for the engine. Most calls only append a line to events, whose order the tests
// compare. Work the engine would finish later is held back instead: queued actions wait for
// RunQueued, and connection results wait until a test calls connected or aborted.
class RecordingHooks final : public MainMenuEngineHooks {
public:
    // The settings start from an empty path and default launch arguments. SaveSettings only
    // records an event, so tests can change the fields freely.
    RecordingHooks() : settings(std::filesystem::path(), LaunchArguments()) {}

    bool IsResponsiveLayoutEnabled() override { return responsive; }
    // Counting the reads lets the compact layout test tell a tick that only compared the screen
    // from one that applied the layout again.
    CurrentScreen ReadScreen() override {
        ++screenReads;
        return screen;
    }
    void QueueForNextTick(Action action) override { queued.push_back(std::move(action)); }
    void AfterWindowChange() override { events.push_back("after window change"); }
    // Each window counts as defined unless a test lists its id in undefined.
    bool DefinesWindow(std::string_view id) override {
        return std::find(undefined.begin(), undefined.end(), id) == undefined.end();
    }
    void OpenWindow(std::string_view id, WidgetArgs& args) override {
        windows.push_back({std::string(id), false, args});
    }
    void OpenGameWindow(std::string_view id, WidgetArgs& args) override {
        windows.push_back({std::string(id), true, args});
    }
    void ReinitializeWithModule(const std::string& moduleId, const LaunchArguments&) override {
        events.push_back("reinitialize " + moduleId);
    }
    void EngineDisconnect() override { events.push_back("disconnect"); }
    EndpointList StartLocalHostedServer(const std::string& mapId) override {
        events.push_back("host " + mapId);
        return EndpointList::CreateSingle("127.0.0.1", 4321);
    }
    void StopLocalHostedServer() override { events.push_back("stop server"); }
    // Neither callback runs here, so a test decides whether and when the connection succeeds. A
    // new call replaces both, so connected and aborted belong to the latest attempt. The password
    // is quoted in the event to make an empty one visible as ''.
    void Connect(const EndpointList& target, const std::string& password, Action onConnect, Action onAbort) override {
        events.push_back("connect " + target.ToString() + " '" + password + "'");
        connected = std::move(onConnect);
        aborted = std::move(onAbort);
    }
    // The event is recorded before onEdit runs, because onEdit may free the menu that made this
    // call.
    void StartMapEditor(const std::string& mapId) override {
        events.push_back("edit " + mapId);
        if (onEdit) onEdit();
    }
    void ReportPresence(PresenceState state) override {
        events.push_back("presence " + std::to_string(static_cast<int32_t>(state)));
    }
    void QuitGame() override { events.push_back("quit"); }
    void StartupCompleted(MainMenuPanel&) override { events.push_back("startup completed"); }
    bool StoredGamesSupported() override { return storedGames; }
    void StartVersionCheck(WebServicesSection&) override { events.push_back("version check"); }
    MtRandom& CosmeticRandom() override { return random; }
    UserSettings& Settings() override { return settings; }
    void SaveSettings() override { events.push_back("save"); }
    // Returning null means the panel has no news object in these tests. Only the event shows that
    // the engine was asked for one.
    std::unique_ptr<MainMenuNews> MakeNews(const WebServicesSection& services) override {
        events.push_back("news from " + services.NewsAddress);
        return nullptr;
    }
    void StartReplay(const std::filesystem::path& path) override { events.push_back("replay " + path.string()); }
    void StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) override {
        events.push_back("local game " + mapId + " with " + std::to_string(commands.size()) + " commands");
    }

    // The list is moved out before anything runs, so an action that queues another one adds it to
    // the next round and does not disturb this loop. The clear is there because a moved-from
    // vector has no guaranteed content.
    void RunQueued() {
        std::vector<Action> now = std::move(queued);
        queued.clear();
        for (Action& action : now) action();
    }
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    bool responsive = false;
    // The windows the content does not define.
    std::vector<std::string_view> undefined;
    bool storedGames = true;
    CurrentScreen screen{{1024, 768}, DisplayMetrics({1024, 768}, {1024, 768}, {})};
    int screenReads = 0;
    std::vector<Action> queued;
    std::vector<std::string> events;
    std::vector<OpenedWindow> windows;
    Action connected, aborted;
    // What the engine does besides: a map start takes the menu down.
    Action onEdit;
    MtRandom random{1};
    UserSettings settings;
};

// Which optional children the window has.
struct Shape {
    bool content = true;
    bool language = true;
    bool extras = true;
    bool news = true;
    bool notice = true;
};

// Opens the panel on a widget tree built by hand. SetUp prepares hooks and maps with usual values,
// a test adjusts them along with definition, preferred or missionFiles, and Open then builds the
// window and the panel from them. Values handed over by copy, such as missionFiles, must be set
// before Open.
class MainMenuPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // The process state outlives a panel and therefore a test. Without the reset, a pending
        // window left by one test would still be set in the next.
        UiProcessState::Reset();
        hooks = std::make_shared<RecordingHooks>();
        // Version 1 counts as already prompted, so Open lands on the main page. Tests of the
        // start-up prompt set it back to 0 first.
        hooks->settings.Game.PromptVersion = 1;
        maps = std::make_shared<FakeMaps>();
        // Flag 1 makes a map count for the lobby and flag 4 for the missions, so both buttons are
        // enabled by default. The order matters too: "skirmish" comes first and is what
        // ChooseInitialMap falls back to.
        maps->maps.push_back(std::make_unique<ListedMap>("skirmish", 1));
        maps->maps.push_back(std::make_unique<ListedMap>("mission", 4));
        const std::vector<std::string> translations = {"menu.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
    }
    void TearDown() override {
        // The panel goes first, while the process state and the widgets it was built over are
        // still there.
        logic.reset();
        UiProcessState::Reset();
        ButtonTest::TearDown();
    }

    template <class T = ClickableControl>
    std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id) {
        auto child = std::make_shared<T>();
        child->Id = std::string(id);
        parent.AddChild(child);
        return child;
    }

    // Builds the children first and the panel last, because the panel looks them up in its
    // constructor and throws when a required one is missing. Shape leaves out only children the
    // panel can do without. Called again in one test, it adds another window to panel, so tests
    // remove the old one first.
    void Open(Shape shape = {}) {
        window = std::make_shared<ContainerWidget>();
        // The offset from zero is deliberate for the compact layout: if the panel forgot to
        // subtract the window's origin, the page bounds would come out wrong and the check would
        // notice.
        window->Bounds = IntRect(10, 20, 1000, 700);
        panel->AddChild(window);
        auto main = Add<ContainerWidget>(*window, P::MainPageId);
        for (std::string_view id :
             {P::SinglePlayerButtonId, P::MultiplayerButtonId, P::SettingsButtonId, P::QuitButtonId})
            Add(*main, id);
        if (shape.content) Add(*main, P::ContentButtonId);
        if (shape.language) Add<ChoiceButtonControl>(*main, P::LanguageDropDownId);
        auto single = Add<ContainerWidget>(*window, P::SinglePlayerPageId);
        for (std::string_view id : {P::MissionsButtonId, P::SkirmishButtonId, P::LoadGameButtonId, P::BackButtonId})
            Add(*single, id);
        if (shape.extras) Add(*single, P::ExtrasButtonId);
        auto editor = Add<ContainerWidget>(*window, P::MapEditorPageId);
        for (std::string_view id : {P::NewMapButtonId, P::LoadMapButtonId, P::EditorBackButtonId}) Add(*editor, id);
        if (shape.news) Add<ContainerWidget>(*window, P::NewsBackgroundId);
        if (shape.notice) Add<ContainerWidget>(*window, P::UpdateNoticeId);

        P::Module module;
        module.ModuleId = "tesk";
        module.Maps = maps;
        // Reads preferred at the time of the call, so a test may set it after Open. The flags of
        // each request are kept to show which kind of map was asked for.
        module.PreferredMapId = [this](uint32_t flags) -> std::optional<std::string> {
            preferredAsked.push_back(flags);
            return preferred;
        };
        module.Languages = {"en", "de"};
        module.ContentDefinition = definition;
        module.MissionFiles = missionFiles;
        module.WebServices = webServices;
        // The new panel is complete before the assignment frees the previous one, so two exist for
        // a moment. Tests that raise events in a loop reset logic themselves before opening again.
        logic = std::make_unique<P>(*window, 7, std::move(module), hooks);
    }

    ClickableControl& Button(std::string_view page, std::string_view id) {
        return window->GetByIdOrFail(page).GetByIdOrFail<ClickableControl>(id);
    }
    // Calls the handler directly and not through mouse input, so a button can be clicked even
    // while its page is hidden. Several tests rely on this to skip the navigation.
    void Click(std::string_view page, std::string_view id) { Button(page, id).Activated(); }
    bool Attached() const {
        const auto& children = panel->Children();
        return std::find(children.begin(), children.end(), window) != children.end();
    }
    bool Shown(std::string_view id) { return window->GetByIdOrFail(id).IsVisible(); }
    // The reference points into hooks->windows and is good only until the next window opens, which
    // may move the list. With no window recorded, the index wraps round and at() throws, which
    // fails the test.
    const OpenedWindow& LastWindow() { return hooks->windows.at(hooks->windows.size() - 1); }
    // Every visible page; at most one.
    std::vector<std::string> ShownPages() {
        std::vector<std::string> shown;
        for (std::string_view id : {P::MainPageId, P::SinglePlayerPageId, P::MapEditorPageId})
            if (Shown(id)) shown.emplace_back(id);
        return shown;
    }

    // Only German has a name here, so a lookup for "en" finds nothing and the caption falls back
    // to the code.
    Veltor::Testing::MemoryFileSystem texts{{"menu.ftl", "settings-language-de = Deutsch\n"}};
    std::shared_ptr<RecordingHooks> hooks;
    std::shared_ptr<FakeMaps> maps;
    std::shared_ptr<const ContentShortcutSection> definition;
    std::shared_ptr<WebServicesSection> webServices = std::make_shared<WebServicesSection>();
    std::optional<std::string> preferred;
    std::vector<uint32_t> preferredAsked;
    std::vector<std::string> missionFiles;
    std::shared_ptr<ContainerWidget> window;
    std::unique_ptr<P> logic;
};

TEST_F(MainMenuPanelTest, PagesSwitchWithPresenceAndOneVisiblePage) {
    Open();
    EXPECT_EQ(logic->Page(), Page::Main);
    EXPECT_EQ(logic->SecondArgument(), 7);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{std::string(P::MainPageId)});
    // Opening the menu records events of its own, and the exact comparison below is about the
    // click alone.
    hooks->events.clear();
    Click(P::MainPageId, P::SinglePlayerButtonId);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{std::string(P::SinglePlayerPageId)});
    // Just the presence is reported inside the click. The notice about the window change is
    // queued, and so it appears only after RunQueued.
    EXPECT_EQ(hooks->events, std::vector<std::string>{"presence 1"});
    hooks->RunQueued();
    EXPECT_TRUE(hooks->Saw("after window change"));
    Click(P::SinglePlayerPageId, P::BackButtonId);
    EXPECT_EQ(logic->Page(), Page::Main);
    logic->SwitchPage(Page::Hidden);
    EXPECT_TRUE(ShownPages().empty());
    Click(P::MainPageId, P::QuitButtonId);
    EXPECT_TRUE(hooks->Saw("quit"));

    // This window has a main page with no buttons in it, so construction itself must fail. A menu
    // with dead or absent buttons is never handed out.
    EXPECT_THROW(
        {
            auto bare = std::make_shared<ContainerWidget>();
            Add<ContainerWidget>(*bare, P::MainPageId);
            (void)P(*bare, 0, P::Module{}, hooks);
        },
        std::exception)
        << "a required button is missing";
}

TEST_F(MainMenuPanelTest, ResponsiveLayoutLeavesOutThreeControls) {
    for (bool responsive : {false, true}) {
        SCOPED_TRACE(responsive);
        hooks->responsive = responsive;
        Open();
        std::vector<std::string> ids;
        for (const ClickableControl* button : logic->MainButtons()) ids.push_back(button->Id.value_or(""));
        // The order is part of the check. The compact layout keeps the first three and assigns its
        // bounds by index, so the drop-down, content and quit buttons have to come after them.
        const std::vector<std::string> full = {"SINGLEPLAYER_BUTTON", "MULTIPLAYER_BUTTON", "SETTINGS_BUTTON",
                                               "LANGUAGE_DROPDOWN",   "CONTENT_BUTTON",     "QUIT_BUTTON"};
        EXPECT_EQ(ids, responsive ? std::vector<std::string>(full.begin(), full.begin() + 3) : full);
        for (std::string_view id : {P::ContentButtonId, P::QuitButtonId, P::LanguageDropDownId})
            EXPECT_EQ(window->GetByIdOrFail(P::MainPageId).GetByIdOrFail(id).IsVisible(), !responsive) << id;
        panel->RemoveChildren();
    }
}

TEST_F(MainMenuPanelTest, CompactLayoutFollowsScreenOriginAndButtons) {
    hooks->responsive = true;
    Open();
    WidgetNode& main = window->GetByIdOrFail(P::MainPageId);
    // Computed afresh on each call from the current screen, so after a test changes the screen the
    // expectation follows. The 3 is the number of buttons the compact page keeps.
    const auto expected = [&] { return MainMenuLayout::Compute(UiMetrics::Create(true, hooks->screen.Geometry), 3); };
    // The layout gives the page in screen coordinates, while Bounds are relative to the parent,
    // hence the subtraction: with an origin of (10, 20), a page computed at (110, 220) is stored
    // as (100, 200). The button bounds are already relative to the page and are compared as they
    // are.
    const auto check = [&](const MainMenuLayout& layout) {
        const Int2Pair origin = window->ChildOrigin();
        const IntRect& page = layout.PanelBounds();
        EXPECT_EQ(main.Bounds, IntRect(page.X - origin.X, page.Y - origin.Y, page.Width, page.Height));
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(logic->MainButtons()[i]->Bounds, layout.ButtonBounds()[i]);
    };
    check(expected());

    // One read per tick while nothing changed; a second one re-applies.
    const auto readsOfTick = [&] {
        const int before = hooks->screenReads;
        logic->Tick();
        return hooks->screenReads - before;
    };
    // The tick reads the screen once to compare it with what was applied last. Any difference in
    // the buttons, the parent's origin or the screen leads to a second read, which applies the
    // layout. The closing check for 1 shows that the panel settles again and does not lay out on
    // every tick.
    EXPECT_EQ(readsOfTick(), 1);
    logic->MainButtons()[1]->Bounds = IntRect(0, 0, 5, 5);
    EXPECT_EQ(readsOfTick(), 2) << "a moved button";
    check(expected());
    window->Bounds = IntRect(40, 50, 1000, 700);
    EXPECT_EQ(readsOfTick(), 2) << "a moved parent";
    check(expected());
    hooks->screen = CurrentScreen{{800, 600}, DisplayMetrics({800, 600}, {800, 600}, {})};
    EXPECT_EQ(readsOfTick(), 2) << "another screen";
    check(expected());
    EXPECT_EQ(readsOfTick(), 1);

    panel->RemoveChildren();
    // The responsive setting stays on, so the missing drop-down is the only reason for the panel
    // to leave the layout alone. The count is taken after Open, so it covers the tick only.
    Open(Shape{.language = false});
    const int before = hooks->screenReads;
    logic->Tick();
    EXPECT_EQ(hooks->screenReads, before) << "without the language drop-down the layout is left to the content";
}

TEST_F(MainMenuPanelTest, MapVisibilityDisablesButtons) {
    struct Case {
        std::vector<std::pair<uint32_t, int32_t>> maps; // flags, status
        bool missions;
        bool lobbyDisabled;
        bool missionDisabled;
    };
    // In order: an available lobby map enables the lobby but not the missions. Flag 2 counts for
    // neither, while flag 4 beside it enables the missions. The same flag with status 1 does not
    // count. A mission file enables the missions even without an available map. With no maps at
    // all, both are disabled.
    const std::vector<Case> cases = {
        {{{1, 0}}, false, false, true}, {{{2, 0}, {4, 0}}, false, true, false},
        {{{4, 1}}, false, true, true},  {{{4, 1}}, true, true, false},
        {{}, false, true, true},
    };
    for (const Case& c : cases) {
        maps->maps.clear();
        int n = 0;
        for (const auto& [flags, status] : c.maps)
            maps->maps.push_back(std::make_unique<ListedMap>("m" + std::to_string(n++), flags, status));
        missionFiles = c.missions ? std::vector<std::string>{"missions.yaml"} : std::vector<std::string>{};
        Open();
        EXPECT_EQ(Button(P::SinglePlayerPageId, P::SkirmishButtonId).IsDisabled(), c.lobbyDisabled);
        // Loading a map in the editor follows the same rule as the skirmish button: it needs an
        // available map with the lobby flag.
        EXPECT_EQ(Button(P::MapEditorPageId, P::LoadMapButtonId).IsDisabled(), c.lobbyDisabled);
        EXPECT_EQ(Button(P::SinglePlayerPageId, P::MissionsButtonId).IsDisabled(), c.missionDisabled);
        panel->RemoveChildren();
    }
    hooks->storedGames = false;
    Open();
    EXPECT_TRUE(Button(P::SinglePlayerPageId, P::LoadGameButtonId).IsDisabled());
    // The panel is not reopened here, so the button has to ask the engine each time and may not
    // keep the answer from construction.
    hooks->storedGames = true;
    EXPECT_FALSE(Button(P::SinglePlayerPageId, P::LoadGameButtonId).IsDisabled());
}

TEST_F(MainMenuPanelTest, WindowsOpenWithTheirArguments) {
    struct Case {
        std::string_view page, button;
        std::string_view window;
        bool game;
        Page exitPage;
        std::optional<PendingMenuPanel> pending; // none: no start argument
    };
    // The exit page is the one the button sits on, so closing a window leads back to where it was
    // opened. The pending value is what the menu reopens after the game. It differs within one
    // page: a stored game brings back the single-player page, a mission the mission browser.
    const std::vector<Case> cases = {
        {P::MainPageId, P::MultiplayerButtonId, MultiplayerMenuPanel::WindowId, false, Page::Main,
         PendingMenuPanel::Multiplayer},
        {P::MainPageId, P::SettingsButtonId, LobbyPanel::SettingsWindowId, true, Page::Main, std::nullopt},
        {P::SinglePlayerPageId, P::LoadGameButtonId, P::StoredGameWindowId, false, Page::SinglePlayer,
         PendingMenuPanel::SinglePlayerPage},
        {P::SinglePlayerPageId, P::ExtrasButtonId, P::ExtrasWindowId, true, Page::SinglePlayer, std::nullopt},
        {P::SinglePlayerPageId, P::MissionsButtonId, P::MissionBrowserWindowId, true, Page::SinglePlayer,
         PendingMenuPanel::MapSelection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Clears what the previous case's start callback recorded, so that the comparison further
        // down cannot pass on an old value.
        UiProcessState::Reset();
        Open();
        hooks->events.clear();
        Click(c.page, c.button);
        EXPECT_EQ(logic->Page(), Page::Hidden);
        const OpenedWindow& opened = LastWindow();
        EXPECT_EQ(opened.Id, c.window);
        EXPECT_EQ(opened.GameWindow, c.game);
        opened.Arg<P::Action>(P::OnExitArgument)();
        EXPECT_EQ(logic->Page(), c.exitPage);
        if (c.pending) {
            // Leaving the window must keep the menu in the tree. Only then does the later check
            // prove that the start callback was what detached it.
            ASSERT_TRUE(Attached());
            opened.Arg<P::Action>(P::OnStartArgument)();
            EXPECT_FALSE(Attached()) << "the menu is detached";
            EXPECT_EQ(UiProcessState::Current().PendingMenu, *c.pending);
        } else {
            EXPECT_EQ(opened.Args.Find(std::string(P::OnStartArgument)), nullptr);
        }
        panel->RemoveChildren();
    }

    Open();
    // Set after Open on purpose: the preferred map is asked for when the browser opens, not when
    // the menu is built.
    preferred = "mission";
    Click(P::SinglePlayerPageId, P::MissionsButtonId);
    EXPECT_EQ(preferredAsked.back(), P::MissionVisibleFlag);
    EXPECT_EQ(LastWindow().Arg<std::optional<std::string>>(MissionBrowserPanel::InitialMapArgument),
              std::optional<std::string>("mission"));
    hooks->events.clear();
    LastWindow().Arg<P::Action>(P::OnExitArgument)();
    EXPECT_EQ(hooks->events.front(), "disconnect") << "the mission browser's exit leaves its game first";
    logic->OpenStoredGamePanel();
    // From the main menu there is no running game to save, so the browser opens for loading and
    // gets a null world. Both arguments must still be present, as Arg throws without them.
    EXPECT_FALSE(LastWindow().Arg<bool>(SavedGameBrowserPanel::SaveModeArgument));
    EXPECT_EQ(LastWindow().Arg<SimulationWorld*>(SavedGameBrowserPanel::WorldArgument), nullptr);
    logic->OpenMultiplayerPanel();
    // The endpoint argument is present but empty. It holds a value only when a direct connection
    // was requested.
    EXPECT_FALSE(LastWindow().Arg<std::optional<EndpointList>>(MultiplayerMenuPanel::EndpointArgument));
    logic->OpenAuxiliaryPanel();
    EXPECT_EQ(LastWindow().Id, P::ReplayBrowserWindowId);
    EXPECT_FALSE(LastWindow().GameWindow);
}

TEST_F(MainMenuPanelTest, LocalGameHostsThePreferredMapAndOpensTheLobby) {
    // No map has this id and preferred is empty, so the panel falls back to the settings' map,
    // finds it unavailable and lets the map source choose another.
    hooks->settings.Server.Map = "gone";
    Open();
    hooks->events.clear();
    Click(P::SinglePlayerPageId, P::SkirmishButtonId);
    EXPECT_EQ(preferredAsked.back(), P::LobbyVisibleFlag);
    EXPECT_EQ(hooks->settings.Server.Map, std::optional<std::string>("skirmish")) << "an unavailable map is replaced";
    // The order is fixed by what each step needs: the chosen map is saved, the server is started
    // on it, and only then is there an endpoint to connect to. The address in the last event is
    // the one StartLocalHostedServer returned.
    EXPECT_EQ(hooks->events, (std::vector<std::string>{
                                 "presence 1", "save", "host skirmish",
                                 "connect " + EndpointList::CreateSingle("127.0.0.1", 4321).ToString() + " ''"}));
    // The lobby opens only once the connection stands, so until this call no window has been
    // recorded for it.
    hooks->connected();
    const OpenedWindow& lobby = LastWindow();
    EXPECT_EQ(lobby.Id, LobbyPanel::WindowId);
    EXPECT_TRUE(lobby.GameWindow);
    EXPECT_TRUE(lobby.Arg<bool>(LobbyPanel::SkirmishArgument));
    lobby.Arg<P::Action>(LobbyPanel::StartArgument)();
    EXPECT_EQ(UiProcessState::Current().PendingMenu, PendingMenuPanel::LocalGame);
    hooks->events.clear();
    lobby.Arg<P::Action>(LobbyPanel::ExitArgument)();
    // The game is left before the page is shown again. The checks on the first event keep that
    // order, here and for the aborted connection below.
    EXPECT_EQ(hooks->events.front(), "disconnect");
    EXPECT_EQ(logic->Page(), Page::SinglePlayer);

    // The settings now hold "skirmish", which is available, so hosting "mission" can only come
    // from the preferred map.
    preferred = "mission";
    logic->StartLocalGame();
    EXPECT_TRUE(hooks->Saw("host mission")) << "the preferred map wins over the settings'";
    hooks->events.clear();
    // The server was started before the connection attempt, so a failed attempt has to stop it.
    // Unlike leaving the lobby, this returns to the main page and not to the single-player page.
    hooks->aborted();
    EXPECT_EQ(hooks->events.front(), "stop server");
    EXPECT_EQ(logic->Page(), Page::Main);
}

TEST_F(MainMenuPanelTest, ReopensThePendingWindowOnce) {
    struct Case {
        PendingMenuPanel pending;
        Page page;
        std::string window; // empty: none
        std::string event;  // empty: none expected
    };
    // A local game starts hosting again and shows no window yet, since its lobby waits for the
    // connection. The two page cases switch pages without opening anything, and with nothing
    // pending the main page shows.
    const std::vector<Case> cases = {
        {PendingMenuPanel::LocalGame, Page::Hidden, "", "host skirmish"},
        {PendingMenuPanel::EditorPage, Page::MapEditor, "", ""},
        {PendingMenuPanel::SinglePlayerPage, Page::SinglePlayer, "", ""},
        {PendingMenuPanel::MapSelection, Page::Hidden, std::string(P::MissionBrowserWindowId), ""},
        {PendingMenuPanel::Multiplayer, Page::Hidden, std::string(MultiplayerMenuPanel::WindowId), ""},
        {PendingMenuPanel::Auxiliary, Page::Hidden, std::string(P::ReplayBrowserWindowId), ""},
        {PendingMenuPanel::None, Page::Main, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pending));
        Open();
        // Each case must see only its own windows. With the list empty, LastWindow throws if
        // nothing was opened and does not return the previous case's window.
        hooks->windows.clear();
        // Set after Open because the panel acts on it when the shell map has loaded, not in its
        // constructor. It is then set back to None, so a later shell map does not open the same
        // window again.
        UiProcessState::Current().PendingMenu = c.pending;
        ShellMapLoadedEvent().Raise();
        EXPECT_EQ(logic->Page(), c.page);
        EXPECT_EQ(UiProcessState::Current().PendingMenu, PendingMenuPanel::None);
        if (c.window.empty())
            EXPECT_TRUE(hooks->windows.empty());
        else
            EXPECT_EQ(LastWindow().Id, c.window);
        if (!c.event.empty()) {
            EXPECT_TRUE(hooks->Saw(c.event));
        }
        // Freed before the next case raises the event, so that only one menu at a time answers it.
        logic.reset();
        panel->RemoveChildren();
    }
}

TEST_F(MainMenuPanelTest, StartupPromptKeepsTheMenuHiddenUntilItCallsBack) {
    hooks->settings.Game.PromptVersion = 0;
    Open();
    EXPECT_EQ(logic->Page(), Page::Startup);
    EXPECT_TRUE(ShownPages().empty());
    EXPECT_FALSE(Shown(P::NewsBackgroundId));
    EXPECT_FALSE(hooks->Saw("startup completed"));
    const OpenedWindow& prompt = LastWindow();
    EXPECT_EQ(prompt.Id, P::IntroductionWindowId);
    // The completion callback is the prompt's only argument. Until it is called the menu stays on
    // the start-up page, shows no news and does not report that start-up is completed.
    EXPECT_EQ(prompt.Args.Count(), 1u);
    prompt.Arg<std::function<void()>>(P::OnCompleteArgument)();
    EXPECT_EQ(logic->Page(), Page::Main);
    EXPECT_TRUE(hooks->Saw("startup completed"));
    EXPECT_TRUE(Shown(P::NewsBackgroundId));
    // The news background asks the setting whenever its visibility is queried, so the change shows
    // without reopening the menu.
    hooks->settings.Game.FetchNews = false;
    EXPECT_FALSE(Shown(P::NewsBackgroundId));

    panel->RemoveChildren();
    hooks->windows.clear();
    hooks->settings.Game.PromptVersion = 1;
    Open();
    EXPECT_EQ(logic->Page(), Page::Main);
    EXPECT_TRUE(hooks->windows.empty());
}

TEST_F(MainMenuPanelTest, ButtonsOfWindowsTheContentLacksAreHiddenAndSoIsTheMissingPrompt) {
    // The prompt is due, but its window is among the undefined ones. Waiting for it would leave
    // the menu on the start-up page for good.
    hooks->settings.Game.PromptVersion = 0;
    hooks->undefined = {P::MultiplayerWindowId, LobbyPanel::SettingsWindowId, LobbyPanel::WindowId,
                        P::MissionBrowserWindowId, P::IntroductionWindowId};
    Open();
    // No prompt to wait for: the main page shows at once.
    EXPECT_EQ(logic->Page(), Page::Main);
    EXPECT_TRUE(hooks->windows.empty());
    // A button without a visibility rule counts as shown. The first test also avoids calling an
    // empty function, which would throw.
    const auto hidden = [this](std::string_view page, std::string_view id) {
        const ClickableControl& button = Button(page, id);
        return button.IsVisible && !button.IsVisible();
    };
    EXPECT_TRUE(hidden(P::MainPageId, P::MultiplayerButtonId));
    EXPECT_TRUE(hidden(P::MainPageId, P::SettingsButtonId));
    EXPECT_TRUE(hidden(P::SinglePlayerPageId, P::SkirmishButtonId));
    EXPECT_TRUE(hidden(P::SinglePlayerPageId, P::MissionsButtonId));
    // The saved games' window is there: the single-player page offers it.
    EXPECT_FALSE(hidden(P::MainPageId, P::SinglePlayerButtonId));
    EXPECT_FALSE(hidden(P::SinglePlayerPageId, P::LoadGameButtonId));
    EXPECT_FALSE(hidden(P::MainPageId, P::QuitButtonId));
}

TEST_F(MainMenuPanelTest, EditorPageStartsTheEditorOnAnAvailableMap) {
    Open();
    Click(P::MainPageId, P::SinglePlayerButtonId);
    logic->SwitchPage(Page::MapEditor);
    Click(P::MapEditorPageId, P::LoadMapButtonId);
    const OpenedWindow& chooser = LastWindow();
    EXPECT_EQ(chooser.Id, LobbyPanel::MapChooserWindowId);
    EXPECT_TRUE(chooser.GameWindow);
    std::vector<std::string> keys;
    for (const auto& [key, value] : chooser.Args) keys.push_back(key);
    // The order is compared as well as the names, so adding, dropping or moving an argument fails
    // here.
    EXPECT_EQ(keys, (std::vector<std::string>{"initialMap", "remoteMapPool", "initialTab", "onExit", "onSelect",
                                              "filter", "mapChooserSource"}));
    EXPECT_EQ(chooser.Arg<int32_t>(MapChooserPanel::InitialTabArgument), 2);
    EXPECT_EQ(chooser.Arg<int32_t>(MapChooserPanel::FilterArgument), 7);
    EXPECT_FALSE(chooser.Arg<std::optional<std::string>>(MapChooserPanel::InitialMapArgument));
    chooser.Arg<MapChooserPanel::ExitAction>(MapChooserPanel::ExitArgument)();
    EXPECT_EQ(logic->Page(), Page::MapEditor);

    hooks->events.clear();
    // The map source answers the unlisted id with its unavailable placeholder, so the editor does
    // not start and the menu returns to the main page instead of staying hidden.
    chooser.Arg<MapChooserPanel::SelectAction>(MapChooserPanel::SelectArgument)(std::string("not-listed"));
    EXPECT_EQ(logic->Page(), Page::Main);
    EXPECT_FALSE(hooks->Saw("edit not-listed"));

    Click(P::MapEditorPageId, P::NewMapButtonId);
    const OpenedWindow& newMap = LastWindow();
    EXPECT_EQ(newMap.Id, P::NewMapWindowId);
    newMap.Arg<std::function<void(const std::string&)>>(P::OnSelectArgument)("skirmish");
    EXPECT_TRUE(hooks->Saw("edit skirmish"));
    EXPECT_TRUE(hooks->Saw("presence " + std::to_string(static_cast<int32_t>(PresenceState::InMissionEditor))));
    // Recorded so that the menu comes back on the editor page once the editor is left.
    EXPECT_EQ(UiProcessState::Current().PendingMenu, PendingMenuPanel::EditorPage);
}

TEST_F(MainMenuPanelTest, LanguageRowsApplyTheCodeAndRestartWhenNeeded) {
    Open();
    auto rowTemplate = std::make_shared<ListRowControl>();
    Add<TextLabelControl>(*rowTemplate, P::LanguageRowLabelId);
    hooks->settings.Game.Language = "EN";
    struct Case {
        std::string code;
        std::string caption;
        bool selected;
        bool restart;
    };
    // Choosing "de" changes the language: the caption comes from the text file and a restart is
    // queued. Choosing "en" while it is already set is saved too but needs no restart, and its
    // caption is the bare code because no text names it.
    for (const Case& c : std::vector<Case>{{"de", "Deutsch", false, true}, {"en", "en", true, false}}) {
        SCOPED_TRACE(c.code);
        hooks->events.clear();
        // Opening the menu may have queued actions, and the size check below must count only what
        // the row adds.
        hooks->queued.clear();
        auto row = std::dynamic_pointer_cast<ListRowControl>(logic->SetupLanguageOption(c.code, *rowTemplate));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetByIdOrFail<TextLabelControl>(P::LanguageRowLabelId).TextSource(),
                  std::optional<std::string>(c.caption));
        EXPECT_EQ(row->SelectedCheck(), c.selected);
        row->Activated();
        EXPECT_EQ(hooks->settings.Game.Language, c.code);
        EXPECT_TRUE(hooks->Saw("save"));
        EXPECT_EQ(hooks->queued.size(), c.restart ? 1u : 0u);
        // The restart runs on the next tick and not inside the row's click. It names the module
        // the menu was opened for, "tesk".
        hooks->RunQueued();
        EXPECT_EQ(hooks->Saw("reinitialize tesk"), c.restart);
        // Put back after the first case stored "de", so that the second one starts with its own
        // code as the current language.
        hooks->settings.Game.Language = "en";
    }
    EXPECT_EQ(window->GetByIdOrFail<ChoiceButtonControl>(P::LanguageDropDownId).LabelTextSource(),
              std::optional<std::string>("en"));

    GameSettings game;
    const P::Action nothing = [] {};
    // Each call leaves out one argument: the settings, then one callback, then the other. All
    // three must fail before the language is written, or settings could change without the
    // callbacks that belong to the change.
    EXPECT_THROW(P::ApplyLanguageCode("de", nullptr, nothing, nothing), ArgumentNullError);
    EXPECT_THROW(P::ApplyLanguageCode("de", &game, nullptr, nothing), ArgumentNullError);
    EXPECT_THROW(P::ApplyLanguageCode("de", &game, nothing, nullptr), ArgumentNullError);
    EXPECT_EQ(game.Language, "en") << "nothing is stored before the arguments are checked";
}

TEST_F(MainMenuPanelTest, ContentButtonSetsTheNamedContentUpNextTick) {
    Open();
    // No content is named yet, so there is nothing to set up and the button stays disabled.
    EXPECT_TRUE(Button(P::MainPageId, P::ContentButtonId).Disabled);
    panel->RemoveChildren();
    auto named = std::make_shared<ContentShortcutSection>();
    named->Module = "campaign";
    // Assigned before the second Open, since the panel receives the definition when it is built.
    definition = named;
    Open();
    EXPECT_FALSE(Button(P::MainPageId, P::ContentButtonId).Disabled);
    EXPECT_EQ(logic->ContentDefinition(), named.get());
    // Drops what opening the menu queued, so the reinitialization seen below can only come from
    // the click.
    hooks->queued.clear();
    Click(P::MainPageId, P::ContentButtonId);
    EXPECT_FALSE(hooks->Saw("reinitialize campaign")) << "not inside the click";
    hooks->RunQueued();
    EXPECT_TRUE(hooks->Saw("reinitialize campaign"));
}

TEST_F(MainMenuPanelTest, UpdateNoticeShowsForAnAvailableUpdate) {
    hooks->settings.Debug.CheckContentVersion = true;
    Open();
    EXPECT_TRUE(hooks->Saw("version check"));
    EXPECT_FALSE(Shown(P::UpdateNoticeId));
    // Takes the place of the answer to the version check, which the hooks only record. The notice
    // has to follow the status by itself, as the panel is not told about the change.
    webServices->VersionCheck()->SetRevision(P::UpdateAvailableStatus);
    EXPECT_TRUE(Shown(P::UpdateNoticeId));
    logic->SetNewsOpen(true);
    EXPECT_FALSE(Shown(P::UpdateNoticeId)) << "hidden behind the open news";
    // The news is closed again before the page is hidden, so the next check depends on the page
    // alone.
    logic->SetNewsOpen(false);
    logic->SwitchPage(Page::Hidden);
    EXPECT_FALSE(Shown(P::UpdateNoticeId));
    // Any status other than the available update will do. The page is shown again and the news is
    // closed, so only the status can keep the notice hidden now.
    webServices->VersionCheck()->SetRevision(3);
    logic->SwitchPage(Page::Main);
    EXPECT_FALSE(Shown(P::UpdateNoticeId));
}

// The panel and the multiplayer window each declare these keys. Arguments are found by key, so if
// the two drifted apart the window would no longer find what the menu passes. It needs no menu,
// hence no fixture.
TEST(MainMenuPanelKeysTest, MultiplayerWindowKeysAreThatWindowsOwn) {
    EXPECT_EQ(P::MultiplayerWindowId, MultiplayerMenuPanel::WindowId);
    EXPECT_EQ(P::OnStartArgument, MultiplayerMenuPanel::StartArgument);
    EXPECT_EQ(P::OnExitArgument, MultiplayerMenuPanel::ExitArgument);
    EXPECT_EQ(P::EndpointArgument, MultiplayerMenuPanel::EndpointArgument);
}

// The window owns its panel, as a loaded layout does: once taken out of the
// tree and let go, both are freed, also when that happens inside a click.
// The new map dialog starts the editor (which takes the menu down) before it
// hands the map on, and the editor page still comes back afterwards.
TEST_F(MainMenuPanelTest, TheWindowOwnsItsMenuAndAnEditorStartFreesBoth) {
    Open();
    std::vector<std::unique_ptr<WidgetLogic>> owned;
    // The logic moves into the window, and then the fixture lets go of the window. From here the
    // tree's child list is the only owner, and removing the window from it frees both.
    owned.push_back(std::move(logic));
    window->SetLogicObjects(std::move(owned));
    const std::weak_ptr<WidgetNode> watched = window;
    window.reset();
    // Raised from within StartMapEditor, so the menu is freed while its own select callback is
    // still running. That callback may not touch the panel once the editor has started.
    hooks->onEdit = [] { ApplicationCore::MapStarting().Raise(); };

    // The pointer from lock() lasts until the end of this statement, so the window stays alive
    // during the click, and the check after it sees the tree's ownership alone.
    watched.lock()->GetByIdOrFail(P::MapEditorPageId).GetByIdOrFail<ClickableControl>(P::NewMapButtonId).Activated();
    ASSERT_FALSE(watched.expired()) << "the click opened the dialog only";
    // Taken as a copy that outlives the menu. The window must still expire while this copy exists,
    // so the callback may not own it.
    const auto pick = LastWindow().Arg<std::function<void(const std::string&)>>(P::OnSelectArgument);
    pick("skirmish");
    EXPECT_TRUE(watched.expired()) << "the editor's start took the menu down, and nothing keeps it";
    EXPECT_TRUE(hooks->Saw("edit skirmish"));
    EXPECT_EQ(UiProcessState::Current().PendingMenu, PendingMenuPanel::EditorPage);
    // The freed panel has removed its handler. One left behind would be called on a menu that no
    // longer exists.
    EXPECT_EQ(DirectConnectRequestEvent().Count(), 0u);
}

TEST_F(MainMenuPanelTest, EventsReachTheMenuUntilItIsDisposed) {
    Open();
    const EndpointList target = EndpointList::CreateSingle("127.0.0.1", 1234);
    DirectConnectRequestEvent().Raise(target);
    const OpenedWindow& opened = LastWindow();
    EXPECT_EQ(opened.Id, MultiplayerMenuPanel::WindowId);
    // The requested endpoint is passed through to the window, where opening it from the button
    // leaves this argument empty.
    EXPECT_EQ(opened.Arg<std::optional<EndpointList>>(MultiplayerMenuPanel::EndpointArgument)->ToString(),
              target.ToString());
    opened.Arg<P::Action>(MultiplayerMenuPanel::StartArgument)();
    EXPECT_FALSE(Attached());
    EXPECT_EQ(UiProcessState::Current().PendingMenu, PendingMenuPanel::None) << "a direct join records nothing";
    // Put back by hand, so that the next event has an attached menu to detach. The same is done
    // again before the panel is disposed.
    panel->AddChild(window);
    ApplicationCore::MapStarting().Raise();
    EXPECT_FALSE(Attached()) << "a starting game detaches the menu";
    panel->AddChild(window);

    logic->Dispose();
    const std::size_t windows = hooks->windows.size();
    DirectConnectRequestEvent().Raise(target);
    ApplicationCore::MapStarting().Raise();
    // A menu still listening would take this value and set it back to None. That it stays
    // EditorPage shows the shell map event no longer arrives.
    UiProcessState::Current().PendingMenu = PendingMenuPanel::EditorPage;
    ShellMapLoadedEvent().Raise();
    EXPECT_EQ(hooks->windows.size(), windows);
    EXPECT_TRUE(Attached());
    EXPECT_EQ(UiProcessState::Current().PendingMenu, PendingMenuPanel::EditorPage);
    EXPECT_EQ(DirectConnectRequestEvent().Count(), 0u);
}

TEST_F(MainMenuPanelTest, TheNewsComesFromTheEngineOnlyWithANewsBackground) {
    Shape bare;
    bare.news = false;
    Open(bare);
    // Without a background there is nowhere to show news, so the engine is not even asked to make
    // it.
    EXPECT_FALSE(hooks->Saw("news from " + webServices->NewsAddress));
    EXPECT_EQ(logic->News(), nullptr);
    // The first menu is taken down completely and its events cleared, so the request seen after
    // the second Open can only be the new menu's.
    logic->Dispose();
    panel->RemoveChildren();
    hooks->events.clear();
    Open();
    EXPECT_TRUE(hooks->Saw("news from " + webServices->NewsAddress));
}

TEST_F(MainMenuPanelTest, LaunchCommandsDriveThePanel) {
    Open();
    MainMenuLaunchCommands::Context context;
    context.Settings = &hooks->settings;
    // Points at the settings' own field, so the command runner can empty it. That makes a command
    // run once, and run() checks it after every command.
    context.LaunchCommand = &hooks->settings.Game.LaunchCommand;
    context.SecondArgument = logic->SecondArgument();
    MainMenuLaunchCommands commands(*logic, context);
    auto run = [&](const std::string& text) {
        hooks->settings.Game.LaunchCommand = text;
        commands.RunLaunchCommand();
        EXPECT_TRUE(hooks->settings.Game.LaunchCommand.empty()) << text;
    };

    run("replay last.vreplay");
    EXPECT_TRUE(hooks->Saw("replay last.vreplay"));

    run("join 127.0.0.1:2345");
    // The menu hides as soon as the attempt starts. The lobby follows only when the connection is
    // reported.
    EXPECT_EQ(logic->Page(), Page::Hidden);
    EXPECT_TRUE(hooks->Saw("connect " + EndpointList::CreateSingle("127.0.0.1", 2345).ToString() + " ''"));
    hooks->connected();
    const OpenedWindow& lobby = LastWindow();
    EXPECT_EQ(lobby.Id, LobbyPanel::WindowId);
    EXPECT_TRUE(lobby.GameWindow);
    EXPECT_FALSE(lobby.Arg<bool>(LobbyPanel::SkirmishArgument)) << "a joined lobby does not host";
    lobby.Arg<std::function<void()>>(LobbyPanel::ExitArgument)();
    // Leaving a joined lobby leads to the main page, while leaving a hosted one leads to the
    // single-player page.
    EXPECT_EQ(logic->Page(), Page::Main);

    run("viewer");
    const OpenedWindow& viewer = LastWindow();
    // The 7 given to the panel in Open arrives unchanged in the viewer's arguments.
    EXPECT_EQ(viewer.Arg<int32_t>(P::SecondArgumentKey), 7);
    viewer.Arg<std::function<void()>>(P::OnExitArgument)();
    EXPECT_EQ(logic->Page(), Page::Main);

    // A callback handed out before the panel went does nothing after.
    run("join 127.0.0.1:2346");
    // Copied before the panel is freed, as the network might still hold it then. The call must
    // notice that the panel is gone and open no lobby.
    std::function<void()> late = hooks->connected;
    const std::size_t windows = hooks->windows.size();
    logic.reset();
    late();
    EXPECT_EQ(hooks->windows.size(), windows);
}

} // namespace MainMenuPanelTests
} // namespace Veltor::Common
