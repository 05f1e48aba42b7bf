/*
 * Runs a lobby panel over a hand-built window, fake lobby content and a test session, and checks
 * what the panel shows, sends and leaves behind. The usual path is to edit lobby.Session(), raise
 * the manager event through SessionChanged, then read the panel's accessors, its controls or the
 * commands in lobby.Sent(). Reading Sent() also empties it, so an expected list covers just the
 * commands since the last read. The fixtures build on one another: the first owns the panel and
 * its lifetime, and the derived ones fill the session for start requests, slot rows or controls.
 * Settings, notifications, delayed actions and presence are shared by the whole process, so set-up
 * and tear-down put them back between tests.
 */
#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/JoinableConnection.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/Keycode.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Session/BooleanLobbyOption.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/Layout/LobbyLayout.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/MenuOption.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "LobbyPanelFixture.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace LobbyPanelTests {

using LobbyTesting::LobbyMapEntry;

using LobbyTesting::FakeLobbyContent;

// Appends each presence it is given to a vector that the test owns. The presence service owns this
// client and may drop it at any time, so the record lives outside it and must outlive the service.
class RecordingPresence final : public RichPresenceClient {
public:
    explicit RecordingPresence(std::vector<Presence>& sent) : sent_(&sent) {}
    void SetPresence(const Presence& presence) override { sent_->push_back(presence); }
    void Dispose() override {}

private:
    std::vector<Presence>* sent_;
};

// Owns one panel at a time together with the objects the panel is built on. A derived fixture
// calls this SetUp first, adds its session data and then opens the panel, so that the panel meets
// a finished window.
class LobbyPanelLogicTest : public LobbyTesting::LobbyPanelTest {
protected:
    // The base set-up comes first because the sound tables and the parent panel used below belong
    // to it. The chat list, slot list, input and other controls have to be in the window before
    // Open, which builds the panel over that window.
    void SetUp() override {
        LobbyPanelTest::SetUp();
        fake = std::make_shared<FakeLobbyContent>();
        fake->sounds = soundTables.get();
        window->Bounds = IntRect(0, 0, 400, 300);
        panel->AddChild(window);
        chat = LobbyTesting::LobbyChild<ScrollAreaControl>(*window, LobbyPanel::ChatListId, {0, 200, 300, 100});
        LobbyTesting::AddSlotList(*window);
        input = LobbyTesting::LobbyChild<TextInputControl>(*window, LobbyPanel::ChatInputId, {0, 300, 300, 20});
        Veltor::Testing::AddLobbyControls(*window);
        NotificationLog::Reset();
        // Time 0 has already passed, so unless a test sets a later or negative start time, the
        // first Tick opens the chat.
        NotificationLog::SetStartTime(0);
        // A new queue keeps a time-out left by an earlier test from running in this one.
        ReplaceSharedDelayedActionQueue();
        ResetSettingsForTesting();
        // The settings file is placed in the temporary folder, so tests that change settings, such
        // as the kept map, work on a file of their own.
        InitializeSettings(LaunchArguments(
            {std::string(UserSettings::PathLaunchKey) + "=" + (folder.Path() / "settings.yaml").string()}));
        // The event is shared by the process and may already have subscribers, so tests compare
        // against this count and not against zero.
        handlersBefore = ApplicationCore::ManagerEvent().Count();
    }
    // The panel goes first, while the window, the session and the shared services it uses still
    // exist. Only then are the services reset, and the base fixture goes last.
    void TearDown() override {
        logic.reset();
        RichPresenceService::InstallShared(nullptr);
        ResetSettingsForTesting();
        ReplaceSharedDelayedActionQueue();
        NotificationLog::Reset();
        LobbyPanelTest::TearDown();
    }

    // Builds the panel from optional settings text, where each top-level entry becomes one setting
    // and empty text gives none. The new panel is constructed before the assignment releases an
    // old one, so a caller that replaces a panel drops the old one first, as Fresh does. The
    // returned reference is good until the next Open or reset.
    LobbyPanel& Open(bool skirmish = false, const std::string& settingsText = "", WorldRenderer* presenter = nullptr) {
        settings = WidgetLogicSettings();
        for (const TextEntry& entry : ParseTextString(settingsText, SharedText("logic"), true))
            settings.Add(std::string(entry.Key().View()), entry.Node());
        // Both callbacks write a word into events, which lets a test check that leaving or
        // starting happened, how often and in what order.
        logic = std::make_unique<LobbyPanel>(
            *window, fake, presenter, CurrentSettings(), lobby.manager, [this] { events.push_back("exit"); },
            [this] { events.push_back("start"); }, skirmish, &settings);
        return *logic;
    }
    // A window's slot list gives its templates to one panel: each panel
    // here gets a new list.
    void NewSlotList() {
        window->RemoveChild(window->GetById(LobbyPanel::PageContainerId));
        LobbyTesting::AddSlotList(*window);
    }
    // The order matters: the old panel is dropped before its slot list is removed, and the new
    // list is in place before the next panel is built. Two panels are therefore never subscribed
    // at once.
    LobbyPanel& Fresh(bool skirmish = false) {
        logic.reset();
        NewSlotList();
        return Open(skirmish);
    }
    // Edits to lobby.Session() are plain field writes that tell nobody. What the panel caches,
    // such as its map or its rows, follows them only after this event.
    void SessionChanged() { ApplicationCore::ManagerEvent().Raise(&lobby.manager); }
    // Assigning to an id that is already present destroys the old entry. A test must not do that
    // while the panel still holds the entry; it moves the session to another map first or uses
    // SetStatus.
    void Map(const std::string& id, int32_t status) {
        fake->maps[id] = std::make_unique<LobbyMapEntry>(id, status, "", "Title of " + id);
    }
    // Installs a presence service that reports to the presence member. It has to run before the
    // panel is opened. The party id and the time are constants, so the recorded values don't vary
    // from run to run.
    std::vector<Presence> RecordPresence() {
        RichPresenceOptions options;
        options.Enabled = true;
        options.CreateClient = [this](const std::string&) { return std::make_unique<RecordingPresence>(presence); };
        options.NewPartyId = [] { return std::string("party"); };
        options.Now = [] { return int64_t{1}; };
        RichPresenceService::InstallShared(std::make_shared<RichPresenceService>(nullptr, options));
        // Anything sent while the service was installed is dropped, so index 0 is the first
        // presence the lobby causes.
        presence.clear();
        return {};
    }

    std::shared_ptr<FakeLobbyContent> fake;
    std::shared_ptr<WidgetNode> window = std::make_shared<ContainerWidget>();
    std::shared_ptr<ScrollAreaControl> chat;
    std::shared_ptr<TextInputControl> input;
    // The panel is given a pointer to this object, so it is a member that outlives the call to
    // Open.
    WidgetLogicSettings settings;
    std::unique_ptr<LobbyPanel> logic;
    // Holds "exit" and "start" in the order in which the panel ran its two callbacks.
    std::vector<std::string> events;
    std::vector<Presence> presence;
    Veltor::Testing::TempDirectory folder;
    std::size_t handlersBefore = 0;
};

TEST_F(LobbyPanelLogicTest, TheSessionsMapIsLookedUpOnChangeAndQueriedOnlyWhenTheCacheLacksIt) {
    struct Case {
        int32_t status;
        bool queried;
    };
    // Statuses 1, 2 and 5 cause one query for the id, while 0 and 3 cause none. For status 1 the
    // session names "map-1" and the expected list is {"map-1"}; for status 3 the list stays empty.
    const Case cases[] = {{0, false}, {3, false}, {1, true}, {2, true}, {5, true}};
    LobbyPanel& panel = Open();
    for (const Case& c : cases) {
        const std::string id = "map-" + std::to_string(c.status);
        Map(id, c.status);
        // Cleared for each case, so that the list compared below holds the queries of this map
        // alone.
        fake->queries.clear();
        lobby.Session().GlobalSettings.MapId = id;
        lobby.Session().GlobalSettings.StateFlags = 2;
        SessionChanged();
        EXPECT_EQ(panel.CurrentMap().Uid(), id);
        EXPECT_EQ(panel.MapStatusFlags(), 2);
        EXPECT_EQ(fake->queries, c.queried ? std::vector<std::string>{id} : std::vector<std::string>{}) << c.status;
    }
    // The same id keeps its entry and asks nothing again.
    const int lookups = fake->lookups;
    lobby.Session().GlobalSettings.StateFlags = 0;
    SessionChanged();
    EXPECT_EQ(fake->lookups, lookups);
    EXPECT_EQ(panel.MapStatusFlags(), 0);

    // Without the user's consent to map lookups nothing is asked.
    CurrentSettings().Game.AllowDownloading = false;
    fake->queries.clear();
    // The id has to be a new one: a change that keeps the id skips the lookup, as shown above, and
    // would leave the list empty whatever the setting says.
    lobby.Session().GlobalSettings.MapId = "unknown";
    SessionChanged();
    EXPECT_TRUE(fake->queries.empty());
}

TEST_F(LobbyPanelLogicTest, TheChatCooldownShowsWholeSecondsRoundedUp) {
    // The texts are added before Initialize, which is then given both file names. Without them the
    // input could not show the translated lines that the cases compare.
    lobbyTexts.Set("chat.ftl", "label-chat-cooldown = Wait { $seconds } s\nlabel-chat-unavailable = No chat\n");
    const std::vector<std::string> files = {"lobby.ftl", "chat.ftl"};
    Localization::Shared().Initialize("en", files, lobbyTexts);
    LobbyPanel& panel = Open();
    // The cases turn on single milliseconds, so they need a clock that stands still from here
    // until the ticks.
    const int64_t now = clock.NowMilliseconds();
    struct Case {
        int64_t until;
        const char* shown;
    };
    // The remaining time is rounded up to whole seconds: 1 ms and 1000 ms both give 1, and 1001 ms
    // gives 2. Zero seconds is thus not shown while the chat is still closed. A start time of -1
    // is no time at all and gives the text for unavailable chat.
    const Case cases[] = {{now + 1, "Wait 1 s"}, {now + 1000, "Wait 1 s"}, {now + 1001, "Wait 2 s"}, {-1, "No chat"}};
    for (const Case& c : cases) {
        NotificationLog::SetStartTime(c.until);
        panel.Tick();
        EXPECT_FALSE(panel.ChatAvailable());
        EXPECT_EQ(input->Text(), c.shown) << c.until - now;
    }
    // Once the time has come chat opens: the input is emptied and takes the focus.
    NotificationLog::SetStartTime(now);
    panel.Tick();
    EXPECT_TRUE(panel.ChatAvailable());
    EXPECT_EQ(input->Text(), "");
    EXPECT_TRUE(input->HasKeyboardFocus());
    // The input is emptied once, on the change from closed to open. If every tick did it, a line
    // being typed would vanish on the next one.
    input->SetText("typed");
    panel.Tick();
    EXPECT_EQ(input->Text(), "typed");
}

// A connection that plays a recorded game back.
class PlaybackConnection final : public FrameConnection {
public:
    int32_t LocalClientIndex() const override { return 0; }
    // This answer makes the connection a playback. The other methods do nothing, as the test sends
    // and receives no commands.
    bool IsReplay() const override { return true; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t, int32_t, int64_t) override {}
    void Receive(FrameCommandManager&) override {}
    void Dispose() override {}
};

TEST_F(LobbyPanelLogicTest, WhileAReplayIsShownChatIsAlwaysAvailable) {
    Veltor::Testing::PresentationFixture shown;
    // The manager is declared before the renderer whose world takes a pointer to it, so it is
    // destroyed after that world.
    FrameCommandManager playback(
        std::make_unique<PlaybackConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    WorldRenderer replay(
        std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*shown.content, 8, 8, "0,0,8,8"), &playback,
                                          WorldKind::Match),
        shown.target, shown.viewportSettings, shown.graphics);
    LobbyPanel& panel = Open(false, "", &replay);
    // With -1 the chat is unavailable in an ordinary lobby, as the cooldown test shows, so the
    // availability checked below can come only from the replay.
    NotificationLog::SetStartTime(-1);
    panel.Tick();
    EXPECT_TRUE(panel.ChatAvailable());
}

TEST_F(LobbyPanelLogicTest, ChatLinesTakeTheirKindsRowAndSoundAndAKindWithoutOneIsSkipped) {
    LobbyPanel& panel = Open(false, "ChatTemplates:\n"
                                    "    Chat: CHAT_LINE_TEMPLATE\n"
                                    "    Engine: CHAT_LINE_TEMPLATE\n"
                                    "ChatLineSound: press\n"
                                    "SystemMessageSound: refused\n");
    // The first name comes from the ChatLineSound setting. The second has no setting here and
    // keeps its default, so giving one sound leaves the others as they were.
    EXPECT_EQ(panel.NotificationNames()[0], "press");
    EXPECT_EQ(panel.NotificationNames()[1], "PlayerJoined");
    NotificationLog::AddClientMessage(2, "Ann", "hello", std::nullopt, std::nullopt);
    NotificationLog::AddLine("server-restarting");
    // The client message and the plain line each get a row, and their sounds follow in the same
    // order: "press" for the chat line, "refused" for the system line.
    ASSERT_EQ(chat->Children().size(), 2u);
    EXPECT_EQ(chat->Children()[0]->GetByIdOrFail<TextLabelControl>("MESSAGE").TextSource(), "hello");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"press", "refused"}));

    // Kind 4 has no row: logged once, never raised out of the event.
    EXPECT_NO_THROW(NotificationLog::AddSenderMessage("Bot", "hi", std::nullopt));
    EXPECT_NO_THROW(NotificationLog::AddSenderMessage("Bot", "again", std::nullopt));
    EXPECT_EQ(chat->Children().size(), 2u);

    logic.reset();
    // Counted after the panel is gone, so this is the number of handlers the failed construction
    // below has to come back to.
    const std::size_t chatHandlers = NotificationLog::MessageAdded().Count();
    NewSlotList();
    // A kind name that isn't known makes the constructor throw. The destructor of a half-built
    // panel doesn't run, so subscriptions made before the throw must be undone by the members that
    // hold them. The two counts below check this.
    EXPECT_THROW(Open(false, "ChatTemplates:\n    Shouting: CHAT_LINE_TEMPLATE\n"), ContentError);
    EXPECT_EQ(ApplicationCore::ManagerEvent().Count(), handlersBefore) << "a failed window leaves no handler";
    EXPECT_EQ(NotificationLog::MessageAdded().Count(), chatHandlers);
}

TEST_F(LobbyPanelLogicTest, NothingReachesADisposedOrDestroyedPanel) {
    Map("first", 1);
    LobbyPanel& panel = Open();
    // A live panel adds six handlers to this event. The number has to change with the panel's
    // subscriptions; its purpose is to show that Dispose really has something to remove.
    EXPECT_EQ(ApplicationCore::ManagerEvent().Count(), handlersBefore + 6);
    panel.Dispose();
    EXPECT_EQ(ApplicationCore::ManagerEvent().Count(), handlersBefore);
    lobby.Session().GlobalSettings.MapId = "first";
    SessionChanged();
    NotificationLog::AddClientMessage(2, "Ann", "hello", std::nullopt, std::nullopt);
    // On a live panel this event runs the start callback, so the empty events list below shows
    // that disposal cut this subscription too.
    ApplicationCore::MapStarting().Raise();
    EXPECT_EQ(panel.CurrentMap().Uid(), "");
    EXPECT_TRUE(events.empty());

    // A panel dropped without being disposed leaves no handler either.
    Fresh();
    logic.reset();
    EXPECT_EQ(ApplicationCore::ManagerEvent().Count(), handlersBefore);
    // Raised with the panel already destroyed: a handler left behind would run on freed memory
    // here.
    SessionChanged();
}

TEST_F(LobbyPanelLogicTest, PresenceCountsTheOpenSlotsAndOneMoreForSpectators) {
    RecordPresence();
    Map("duel", 0);
    lobby.Session().GlobalSettings.MapId = "duel";
    lobby.Session().GlobalSettings.ServerName = "Friday";
    // Three slots, the third of them closed, leave two open ones. With one place more for
    // spectators the party limit is 2 + 1 = 3, while its size is the two players added below.
    for (const char* key : {"Multi0", "Multi1", "Multi2"}) {
        SessionSlot slot;
        slot.Key = key;
        slot.Closed = std::string(key) == "Multi2";
        lobby.Session().Slots.Add(key, slot);
    }
    Player(1, "a", "Multi0");
    Player(2, "b", "Multi1");
    LobbyPanel& panel = Open();
    SessionChanged();
    ASSERT_EQ(presence.size(), 1u);
    EXPECT_EQ(presence[0].State, RichPresenceService::StateText(PresenceState::InLobby));
    EXPECT_EQ(presence[0].Details, "Title of duel - Friday");
    ASSERT_TRUE(presence[0].Party);
    EXPECT_EQ(presence[0].Party->Size, 2);
    EXPECT_EQ(presence[0].Party->Max, 3) << "full open slots with spectators allowed";
    EXPECT_EQ(presence[0].JoinSecret, "") << "the lobby hands out no join secret";

    // Later changes send the party size and the details only.
    lobby.Session().GlobalSettings.AllowsSpectators = false;
    lobby.Session().Clients.pop_back();
    SessionChanged();
    // The change added two calls to the first one, 1 + 2 = 3. The party is now the one remaining
    // client, and without spectators the limit is just the two open slots.
    ASSERT_EQ(presence.size(), 3u);
    EXPECT_EQ(presence[1].Party->Size, 1);
    EXPECT_EQ(presence[1].Party->Max, 2);

    // The start of the map sends one more presence and runs the start callback once.
    ApplicationCore::MapStarting().Raise();
    ASSERT_EQ(presence.size(), 4u);
    EXPECT_EQ(presence[3].State, RichPresenceService::StateText(PresenceState::InMatch));
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    (void)panel;
}

TEST_F(LobbyPanelLogicTest, SpawnOccupantsAndChangedOptionsFollowTheSession) {
    LobbyPanel& panel = Open();
    // The value has its top bit set and doesn't fit a positive int32_t, so the cast carries the
    // same 32 bits over and the panel reads them back as a colour. Point 2 is given to the next
    // player as well, while the third has no point and must not appear among the occupants.
    Player(1, "a", "Multi0", 2).AssignedValue = static_cast<int32_t>(0xFF112233u);
    Player(2, "b", "Multi1", 2);
    Player(3, "c", "Multi2");
    SessionChanged();
    ASSERT_EQ(panel.SpawnOccupants().size(), 1u);
    EXPECT_EQ(panel.SpawnOccupants().at(2).Name, "a") << "two on one point show the first";
    EXPECT_EQ(panel.SpawnOccupants().at(2).Colour, ArgbColor(0xFF112233u));

    // Without the map's rules the flag stays; with them it tells whether a
    // shown option differs from its default.
    lobby.Session().GlobalSettings.Options.Add("crates", LobbyOptionState{});
    // The value already differs from the default, but the fake offers no options to compare with
    // yet, so the flag can't turn true at the next change.
    lobby.Session().GlobalSettings.Options.Find("crates")->Value = "False";
    SessionChanged();
    EXPECT_FALSE(panel.OptionsChanged());
    const Localization& texts = Localization::Shared();
    // The option's default is true. "False" in the session therefore counts as changed, and "True"
    // further down brings the flag back to false.
    auto crates = std::make_shared<BooleanLobbyOption>(&texts, "crates", "Crates", std::nullopt, true, 0, true, false);
    fake->options = std::vector<std::shared_ptr<const LobbyOption>>{crates};
    SessionChanged();
    EXPECT_TRUE(panel.OptionsChanged());
    lobby.Session().GlobalSettings.Options.Find("crates")->Value = "True";
    SessionChanged();
    EXPECT_FALSE(panel.OptionsChanged());
}

// A connection whose state the test sets.
class LostConnection final : public FrameConnection, public JoinableConnection {
public:
    ConnectionState State() const noexcept override { return state; }
    const EndpointList& Endpoints() const noexcept override { return endpoints; }
    std::optional<std::string> ErrorText() const override { return std::nullopt; }
    int32_t LocalClientIndex() const override { return 1; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t, int32_t, int64_t) override {}
    void Receive(FrameCommandManager&) override {}
    void Dispose() override {}

    // Starts out connected, so that the first report in the test can show that such a state leaves
    // the lobby open.
    ConnectionState state = ConnectionState::Connected;
    EndpointList endpoints = EndpointList::CreateSingle("127.0.0.1", 9);
};

TEST_F(LobbyPanelLogicTest, ALostConnectionClosesTheLobbyAndOffersARetry) {
    LostConnection connection;
    WidgetArgs none;
    // The fixture's window is a child of another widget and was not opened through root. This
    // gives root an open window that the panel can close.
    root.OpenWindow("CHAT_LINE_TEMPLATE", none);
    Open();
    auto report = [&] { ApplicationCore::ConnectionStateChanged().Raise(&lobby.manager, "secret", &connection); };
    report();
    EXPECT_EQ(root.WindowCount(), 1u) << "a connected state changes nothing";

    connection.state = ConnectionState::NotConnected;
    report();
    ASSERT_EQ(windows.opened.back(), "CONNECTIONFAILED_PANEL");
    // One window closed and one opened leave the count at 1. Opening the failure window without
    // closing the lobby's would give 2, and closing after opening would shut the wrong one.
    EXPECT_EQ(root.WindowCount(), 1u) << "the lobby's window closed first";
    const WidgetArgs& args = windows.openedWith.back();
    EXPECT_EQ(std::any_cast<FrameCommandManager*>(args.Get("orderManager")), &lobby.manager);
    // any_cast wants the exact stored type, so the argument must be stored as a FrameConnection
    // pointer. A pointer to the derived connection would make this cast throw.
    EXPECT_EQ(std::any_cast<FrameConnection*>(args.Get("connection")), &connection);
    EXPECT_EQ(std::any_cast<std::string>(args.Get("password")), "secret");
    EXPECT_FALSE(std::any_cast<JoinAction>(args.Get("onQuit")));
    EXPECT_TRUE(std::any_cast<JoinRetryAction>(args.Get("onRetry")));
    // Giving up in the failure window runs the lobby's own exit callback, which writes "exit"
    // once. There is no quit action, while the retry action is set.
    std::any_cast<JoinAction>(args.Get("onAbort"))();
    EXPECT_EQ(events, std::vector<std::string>{"exit"});
}

// A lobby of two ready players and an admin with the map; the local
// client is the admin.
class StartRequestTest : public LobbyPanelLogicTest {
protected:
    // Puts the session in a state where nothing holds the start back, which gives status code 0.
    // Each test then spoils one thing at a time and watches the code change.
    void SetUp() override {
        LobbyPanelLogicTest::SetUp();
        Map("duel", 0);
        SessionInfo& session = lobby.Session();
        session.GlobalSettings.MapId = "duel";
        session.GlobalSettings.StateFlags = 2;
        for (const char* key : {"Multi0", "Multi1"}) {
            SessionSlot slot;
            slot.Key = key;
            session.Slots.Add(key, slot);
        }
        for (int32_t i = 1; i <= 2; ++i) {
            SessionClient& client = Player(i, i == 1 ? "Ann" : "Bob", i == 1 ? "Multi0" : "Multi1");
            // The client's map id and both of its status values have to agree with the session's
            // map. The next test changes StatusA alone, and that is enough to turn the code into
            // 8.
            client.IdentityText = "duel";
            client.StatusA = SessionClient::IdentityStatusA;
            client.StatusB = SessionClient::IdentityStatusB;
            client.State = ClientState::Ready;
        }
        session.Clients[0].IsAdmin = true;
        // The panel is opened before the event is raised, because the event is what makes it take
        // over the session's map.
        Open();
        SessionChanged();
    }
    // Passes a time in the future in place of waiting. Requests made up to now have fallen due by
    // then, so their time-outs run within this call.
    void RunTimeouts() { SharedDelayedActionQueue()->RunDue(NowMilliseconds() + LobbyPanel::StartTimeoutMs); }
};

TEST_F(StartRequestTest, TheStatusIsComputedOnceUntilSomethingChanges) {
    EXPECT_EQ(logic->CurrentStartStatus().Code, 0);
    EXPECT_EQ(logic->StartButtonText(500, regular, "Start"), "Start");
    lobby.Session().Clients[1].StatusA = 1;
    // The field was written without an event, so the cached result still stands. After it is
    // marked stale the check runs again and names client 2, by its index and not by its position
    // in the list.
    EXPECT_EQ(logic->CurrentStartStatus().Code, 0) << "no change was told";
    logic->MarkStartStatusStale();
    EXPECT_EQ(logic->CurrentStartStatus().Code, 8);
    EXPECT_EQ(logic->CurrentStartStatus().ClientIndex, 2);
    EXPECT_EQ(logic->StartButtonText(500, regular, "Start"), "lobby-start-map-not-ready");
    // Five units can't hold the long text, so the button falls back to the text that gives a count
    // in place of a name.
    EXPECT_EQ(logic->StartButtonText(5, regular, "Start"), "lobby-start-map-not-ready-count") << "too narrow";
    // A map this machine does not have holds the start back.
    lobby.Session().Clients[1].StatusA = SessionClient::IdentityStatusA;
    // The session leaves "duel" before its entry is replaced, for two reasons: the assignment
    // destroys the entry the panel holds, and an unchanged id would not be looked up again, so the
    // new status 1 would go unseen.
    lobby.Session().GlobalSettings.MapId = "other";
    SessionChanged();
    fake->maps["duel"] = std::make_unique<LobbyMapEntry>("duel", 1);
    lobby.Session().GlobalSettings.MapId = "duel";
    SessionChanged();
    EXPECT_EQ(logic->CurrentStartStatus().Code, 6);
}

TEST_F(StartRequestTest, AStartRequestWaitsForItsAnswerOrItsTimeOut) {
    logic->RequestStart();
    // The command carries the map id and a running request number. The answer is matched against
    // them.
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"startgame_map duel 1"});
    EXPECT_TRUE(logic->StartTracker().Pending());
    logic->RequestStart();
    EXPECT_TRUE(lobby.Sent().empty()) << "one request at a time";
    EXPECT_EQ(logic->StartButtonText(500, regular, "Start"), "lobby-start-waiting");

    // The host's answer becomes the status until a notice drops it.
    lobby.manager.RaiseStartReplyEvent(StartCheckReport(16, -1, 0, -1, "other", 1));
    EXPECT_TRUE(logic->StartTracker().Pending()) << "an answer for another map is not this request's";
    // The same code, now with the right map and request number, ends the wait, and 16 becomes the
    // status.
    lobby.manager.RaiseStartReplyEvent(StartCheckReport(16, -1, 0, -1, "duel", 1));
    EXPECT_FALSE(logic->StartTracker().Pending());
    EXPECT_EQ(logic->CurrentStartStatus().Code, 16);
    logic->RequestStart();
    EXPECT_TRUE(lobby.Sent().empty()) << "the match may not start";
    // This notice discards the host's answer, so the status is worked out from the session again
    // and is back at 0.
    lobby.manager.RaiseClientIndexEvent(-1);
    EXPECT_EQ(logic->CurrentStartStatus().Code, 0);

    // A new map drops the pending request; the time-out of the dropped one
    // leaves the newer request pending, and the newer one's clears it.
    logic->RequestStart();
    // The number is 2, although RequestStart has been called four times: the call during the wait
    // and the one blocked by code 16 sent nothing and used up no number.
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"startgame_map duel 2"});
    // Read after request 2 was made, so that request's time-out is due no later than this time
    // plus StartTimeoutMs.
    const int64_t second = NowMilliseconds();
    lobby.Session().GlobalSettings.MapId = "other";
    SessionChanged();
    EXPECT_FALSE(logic->StartTracker().Pending());
    lobby.Session().GlobalSettings.MapId = "duel";
    SessionChanged();
    while (NowMilliseconds() <= second) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above makes sure that request 3 is made in a later millisecond than the time in
    // second. Made in the same one, its time-out would also be due in the first RunDue below, and
    // the two could not be told apart.
    logic->RequestStart();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"startgame_map duel 3"});
    const int32_t version = logic->StatusVersion();
    // Runs the time-out of request 2 but not that of request 3. It has to notice that its request
    // is no longer the pending one, so it leaves both the tracker and the status version alone.
    SharedDelayedActionQueue()->RunDue(second + LobbyPanel::StartTimeoutMs);
    EXPECT_TRUE(logic->StartTracker().Pending());
    EXPECT_EQ(logic->StatusVersion(), version);
    RunTimeouts();
    EXPECT_FALSE(logic->StartTracker().Pending()) << "request 3 timed out";
    // The time-out of the pending request raises the version by exactly one, which marks the
    // status as changed.
    EXPECT_EQ(logic->StatusVersion(), version + 1);

    logic->RequestStart();
    logic->Dispose();
    // The time-out of the last request is still queued when the panel is disposed, so it runs here
    // on a panel that has already let go. The queue is run once more after the panel is destroyed,
    // when nothing in it may reach the panel.
    RunTimeouts();
    EXPECT_FALSE(logic->StartTracker().Pending()) << "disposal reset the tracker";
    logic.reset();
    RunTimeouts();
}

TEST(LobbyStartStatusText, TheKindsTextsNameTheClientAndCountTheOthers) {
    UiTesting::FakeFace font;
    // With an advance of 1 the width of a text is its number of characters, so the widths passed
    // below can be read as character limits.
    font.Advance = 1;
    const LobbyPanel::ClientNameFunction nameOf = [](int32_t index) {
        return index == 4 ? std::string("Ann") : std::string();
    };
    // Returns the key followed by each argument's name and value, separated by bars. A result such
    // as "lobby-start-map-not-ready|player|Ann" shows both which text was picked and what was put
    // into it.
    const LobbyPanel::TranslateFunction translate = [](std::string_view key, std::span<const MessageArgument> args) {
        std::string text(key);
        for (const MessageArgument& a : args) {
            text += "|";
            if (const std::string* s = a.Text())
                text += *s;
            else if (const auto* i = std::get_if<int32_t>(&a.Get()))
                text += std::to_string(*i);
        }
        return text;
    };
    // The default width of 1000 has room for every long form here, so a case that doesn't give a
    // width tests the wording alone.
    auto text = [&](StartCheckResult status, int32_t width = 1000) {
        return LobbyPanel::StartStatusText(status, width, font, nameOf, translate);
    };
    EXPECT_EQ(text(StartCheckResult::Ok()), "");
    EXPECT_EQ(text(StartCheckResult::ForCode(2)), "lobby-start-waiting");
    // Code 40 gets the same waiting text as code 2, so a code without a text of its own still
    // shows something sensible.
    EXPECT_EQ(text(StartCheckResult::ForCode(40)), "lobby-start-waiting");
    EXPECT_EQ(text(StartCheckResult::ForCode(5)), "lobby-start-not-prepared");
    EXPECT_EQ(text(StartCheckResult::ForCode(16)), "lobby-start-too-few-players");
    EXPECT_EQ(text(StartCheckResult(7, 4, 0, -1, 0)), "lobby-start-map-not-ready|player|Ann");
    EXPECT_EQ(text(StartCheckResult(10, 4, 3, -1, 0)), text(StartCheckResult(7, 4, 3, -1, 0)))
        << "a download without progress reads as kind 7";
    EXPECT_EQ(text(StartCheckResult(10, 4, 3, 40, 0)), "lobby-start-downloading|player|Ann|progress|40");
    // A width of 5 is too small for the form with the name, so the counting form is taken. That
    // form is longer than 5 characters too: it is the last resort and is used whether it fits or
    // not.
    EXPECT_EQ(text(StartCheckResult(10, 4, 3, 40, 0), 5), "lobby-start-downloading-count|count|1|progress|40");
    // The text for one client is translated first and then handed to the outer text as its "text"
    // argument, which is why "player|Ann" stands in the middle. The trailing 2 is the number of
    // other clients.
    EXPECT_EQ(text(StartCheckResult(12, 4, 0, -1, 2)),
              "lobby-start-and-others|text|lobby-start-map-unusable|player|Ann|count|2");
    // In the short form the named client is counted along with the others, 1 + 2 = 3.
    EXPECT_EQ(text(StartCheckResult(12, 4, 0, -1, 2), 20), "lobby-start-clients-count|count|3");
    // A negative width leaves no room for a name, and index -1 has none to give. The count is 1
    // for the client itself plus 0 others.
    EXPECT_EQ(text(StartCheckResult(8, -1, 0, -1, 0), -5), "lobby-start-map-not-ready-count|count|1");
}

// The slot list ---------------------------------------------------------------------

class LobbySlotListTest : public LobbyPanelLogicTest {
protected:
    // Leaves the panel closed, so that a test can change the session before it calls Fresh. The
    // five slots should give five rows, and the client without a slot gets none.
    void SetUp() override {
        LobbyPanelLogicTest::SetUp();
        // Player returns a reference to a client in this list. With room for 16, adding clients
        // later doesn't move those already there.
        lobby.Session().Clients.reserve(16);
        for (const char* key : {"Multi0", "Multi1", "Multi2", "Multi3", "Multi4"}) {
            SessionSlot slot;
            slot.Key = key;
            slot.AllowsBots = true;
            slot.Closed = std::string(key) == "Multi4";
            lobby.Session().Slots.Add(slot.Key, slot);
        }
        // Me (the admin), a bot, another human, an open and a closed slot,
        // and a spectator.
        Player(1, "Me", "Multi0").IsAdmin = true;
        Player(2, "bot-easy", "Multi1").Bot = "easy";
        Player(3, "Ann", "Multi2");
        Player(4, "Watcher", std::nullopt);
    }
    // The switch is shared by the process, so it is turned off here even for tests that didn't use
    // it. Left on, it would lay out the windows of later tests.
    void TearDown() override {
        ResponsiveLayoutSwitch::Use(false);
        LobbyPanelLogicTest::TearDown();
    }
    std::vector<std::string> RowIds(LobbyPanel& panel) {
        std::vector<std::string> ids;
        for (const auto& row : panel.SlotList().Children()) ids.push_back(row->Id.value_or("?"));
        return ids;
    }
    // The pointers serve as identities and are only compared. A row that has been replaced may no
    // longer exist, so a pointer from an older list must not be followed.
    std::vector<WidgetNode*> Rows(LobbyPanel& panel) {
        std::vector<WidgetNode*> rows;
        for (const auto& row : panel.SlotList().Children()) rows.push_back(row.get());
        return rows;
    }
    // A visibility function on the widget outranks its plain flag, so the flag is read only where
    // no function is set.
    static bool Shown(WidgetNode& row, std::string_view id) {
        WidgetNode& child = row.GetByIdOrFail(id);
        return child.IsVisible ? child.IsVisible() : child.Visible;
    }

    const std::string editable{LobbyPanel::EditableSlotTemplateId};
    const std::string readOnly{LobbyPanel::ReadOnlySlotTemplateId};
    const std::string empty{LobbyPanel::EmptySlotTemplateId};
};

TEST_F(LobbySlotListTest, RowsFollowTheSlotsAndAreReusedInPlace) {
    LobbyPanel& panel = Fresh();
    EXPECT_EQ(RowIds(panel), (std::vector<std::string>{editable, editable, readOnly, empty, empty}))
        << "the admin edits its bot; the templates left the list";
    WidgetNode& open = *panel.SlotList().Children()[3];
    EXPECT_TRUE(Shown(open, LobbyPanel::JoinButtonId));
    EXPECT_FALSE(Shown(*panel.SlotList().Children()[4], LobbyPanel::JoinButtonId)) << "closed";
    open.GetByIdOrFail<ClickableControl>(LobbyPanel::JoinButtonId).Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"slot Multi3"});
    ASSERT_TRUE(panel.TabCompleter().Names());
    // The names for completion leave out the bot but include the watcher, who has no row: they
    // come from the clients and not from the slots.
    EXPECT_EQ(*panel.TabCompleter().Names(), (std::vector<std::string>{"Me", "Ann", "Watcher"}));
    // The lookup runs through the whole list and stops at the first name field, which is in the
    // local player's row.
    EXPECT_EQ(panel.SlotList().GetByIdOrFail<TextInputControl>(LobbyHelpers::NameId).Text(), "Me");

    // An unchanged session replaces and adds nothing.
    const std::vector<WidgetNode*> before = Rows(panel);
    SessionChanged();
    EXPECT_EQ(Rows(panel), before);

    // Ann leaves: her row becomes an empty one at its place; a slot less
    // drops the last row.
    lobby.Session().Clients.erase(lobby.Session().Clients.begin() + 2);
    lobby.Session().Slots.Remove("Multi4");
    SessionChanged();
    EXPECT_EQ(RowIds(panel), (std::vector<std::string>{editable, editable, empty, empty}));
    // Only the row whose kind changed is a new widget. Keeping the others matters because a
    // rebuilt row would lose state such as the focus or a half-typed name.
    const std::vector<WidgetNode*> after = Rows(panel);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_NE(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);

    // Another player sees the bot's row read-only, and empty slots as labels.
    lobby.Session().Clients[0].IsAdmin = false;
    SessionChanged();
    EXPECT_EQ(RowIds(panel), (std::vector<std::string>{editable, readOnly, empty, empty}));
    EXPECT_FALSE(Shown(*panel.SlotList().Children()[2], LobbyHelpers::SlotMenuButtonId));
}

TEST_F(LobbySlotListTest, ASkirmishSetsUpNoHandicapOrReadyCells) {
    for (const bool skirmish : {false, true}) {
        LobbyPanel& panel = Fresh(skirmish);
        WidgetNode& mine = *panel.SlotList().Children()[0];
        WidgetNode& bot = *panel.SlotList().Children()[1];
        WidgetNode& other = *panel.SlotList().Children()[2];
        // The handicap label is set up in a network game and left alone in a skirmish, so the
        // comparison with "0%" has to come out as the opposite of the skirmish flag.
        EXPECT_EQ(mine.GetByIdOrFail<ChoiceButtonControl>(LobbyHelpers::HandicapButtonId).LabelTextSource() ==
                      std::optional<std::string>("0%"),
                  !skirmish);
        auto& ready = bot.GetByIdOrFail<ToggleBoxControl>(LobbyHelpers::ReadyCheckboxId);
        EXPECT_EQ(ready.CheckedSource(), !skirmish) << "a bot is always ready";
        // In a skirmish the checkbox isn't set up, so its disabled state means nothing there and
        // is not checked.
        EXPECT_TRUE(skirmish || ready.IsDisabledNow());
        // In a network game the indicator is tied to Ann's state and hides, as she is not ready.
        // In a skirmish nothing is tied to it and it stays as its template has it, which is
        // visible.
        EXPECT_EQ(Shown(other, LobbyHelpers::ReadyIndicatorId), skirmish) << "Ann is not ready";
        // The admin changes the other client's team, not its name.
        EXPECT_TRUE(Shown(other, LobbyHelpers::TeamButtonId));
        EXPECT_TRUE(Shown(other, LobbyHelpers::PlayerMenuButtonId));
        EXPECT_FALSE(Shown(other, LobbyHelpers::NameId));
        logic.reset();
    }
}

TEST_F(LobbySlotListTest, TeamChatReachAndTheSpawnShortage) {
    struct Case {
        const char* name;
        std::optional<std::string> mySlot;
        int32_t myTeam;
        int32_t otherTeam;
        bool otherIsBot;
        bool unavailable;
    };
    // Team chat needs a human who would read it: someone on the same team other than 0, or another
    // spectator when the local player has no slot. A bot on the team doesn't count.
    const Case cases[] = {
        {"no team", "Multi0", 0, 0, false, true},
        {"a human teammate", "Multi0", 2, 2, false, false},
        {"only a bot teammate", "Multi0", 2, 2, true, true},
        {"no teammate", "Multi0", 2, 1, false, true},
        {"another spectator", std::nullopt, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SessionClient& me = lobby.Session().Clients[0];
        me.Slot = c.mySlot;
        me.SlotValueB = c.myTeam;
        SessionClient& ann = lobby.Session().Clients[2];
        ann.SlotValueB = c.otherTeam;
        ann.Bot = c.otherIsBot ? std::optional<std::string>("easy") : std::nullopt;
        LobbyPanel& panel = Fresh();
        // Team chat is switched on before the event, so the change has to switch it off again
        // wherever it would reach nobody. In the other cases it must stay on.
        panel.SetTeamChat(true);
        SessionChanged();
        EXPECT_EQ(panel.TeamChatUnavailable(), c.unavailable) << c.name;
        EXPECT_EQ(panel.TeamChat(), !c.unavailable) << c.name;
        logic.reset();
    }
    // Alone without a slot, team chat reaches nobody.
    lobby.Session().Clients[3].Slot = "Multi3";
    LobbyPanel& panel = Fresh();
    // The last case left the local player without a slot. The watcher has just taken Multi3, so
    // there is no other spectator left.
    EXPECT_TRUE(panel.TeamChatUnavailable());

    // Three slotted clients on a map of two spawn points.
    fake->maps["duel"] = std::make_unique<LobbyMapEntry>("duel", 0, "2,2,4,2", "Duel");
    // The map text gives two points, (2,2) and (4,2). The bot, Ann and the watcher hold slots, and
    // three players on two points are one too many.
    lobby.Session().GlobalSettings.MapId = "duel";
    SessionChanged();
    EXPECT_TRUE(panel.SpawnPointsShort());
}

TEST_F(LobbySlotListTest, WithoutALocalClientNothingIsBuilt) {
    // Removes the client whose index is the local one. Five slots and three clients remain, yet no
    // rows are built, since what a row allows depends on who is looking at it.
    lobby.Session().Clients.erase(lobby.Session().Clients.begin());
    LobbyPanel& panel = Fresh();
    EXPECT_TRUE(panel.SlotList().Children().empty());
}

// The responsive layout ---------------------------------------------------------------

TEST_F(LobbySlotListTest, TheResponsiveLayoutPlacesTheWindowAndFollowsTheScreen) {
    // Off, the window keeps the positions of its definition.
    LobbyPanel& off = Fresh();
    off.Tick();
    EXPECT_EQ(window->Bounds, IntRect(0, 0, 400, 300));
    EXPECT_FALSE(off.LayoutNeeded());
    EXPECT_EQ(off.Layout(), nullptr);
    logic.reset();

    ResponsiveLayoutSwitch::Use(true);
    // The safe area is zero, so the margins checked below come from the layout alone.
    DisplayState::SetViewMetrics({0, 0}, SafeAreaInsets::Zero);
    // Here the chat mode button sits in the chat area.
    for (std::string_view id : {LobbyPanel::ChatModeButtonId, LobbyPanel::NetworkPageBarId})
        window->RemoveChild(window->GetById(id));
    auto chatArea = LobbyTesting::LobbyChild<ContainerWidget>(*window, LobbyPanel::ChatAreaId, {0, 0, 10, 10});
    auto mode = LobbyTesting::LobbyChild<ClickableControl>(*chatArea, LobbyPanel::ChatModeButtonId, {0, 0, 10, 10});
    auto bar = LobbyTesting::LobbyChild<ContainerWidget>(*window, LobbyPanel::NetworkPageBarId, {0, 0, 10, 10});
    for (std::string_view tab :
         {LobbyPanel::SlotsTabId, LobbyPanel::OptionsTabId, LobbyPanel::MusicTabId, LobbyPanel::ServersTabId})
        LobbyTesting::LobbyChild<ClickableControl>(*bar, tab, {0, 0, 10, 10});
    LobbyPanel& panel = Fresh();
    ASSERT_NE(panel.Layout(), nullptr);
    const UiMetrics metrics = UiMetrics::CreateForSize(true, 1000, 700);
    // The expected rectangles come from the same layout class that the panel uses. This test
    // therefore checks that each widget is given the right rectangle, not how the rectangles are
    // worked out.
    const LobbyLayout expected = LobbyLayout::Create(968, 676, metrics, false);
    // On a screen of 1000 x 700 a margin of 16 on the left and right and 12 above and below leaves
    // 968 x 676.
    EXPECT_EQ(window->Bounds, IntRect(16, 12, 968, 676));
    EXPECT_EQ(chatArea->Bounds, expected.ChatArea());
    EXPECT_EQ(bar->Bounds, expected.PageBar());
    // The bar's width is divided by four in whole numbers before it is multiplied, so the fourth
    // tab starts at three equal tab widths.
    EXPECT_EQ(bar->Children()[3]->Bounds.X, 3 * (expected.PageBar().Width / 4));
    EXPECT_EQ(mode->Bounds, IntRect(0, expected.ChatRow().Y, 96, 48));
    EXPECT_EQ(window->GetByIdOrFail(LobbyPanel::PageContainerId).Bounds, expected.PageContainer());
    EXPECT_EQ(panel.SlotList().Bounds.Y, expected.ListY());
    EXPECT_TRUE(chatArea->IsVisible());
    panel.SetPage(LobbyPanel::LobbyPage::Servers);
    EXPECT_FALSE(chatArea->IsVisible()) << "the server page takes the chat's place";
    // Goes back to the slot page, whose rows are measured next.
    panel.SetPage(LobbyPanel::LobbyPage::Slots);

    // Every cell of every row lies inside its row; the flag is 40 x 20,
    // centred.
    for (const auto& row : panel.SlotList().Children()) {
        EXPECT_EQ(row->Bounds.Width, expected.RowWidth());
        EXPECT_EQ(row->Bounds.Height, 48);
        for (const auto& cell : row->Children())
            EXPECT_TRUE(cell->Bounds.X >= 0 && cell->Bounds.Y >= 0 && cell->Bounds.Width >= 0 &&
                        cell->Bounds.Right() <= row->Bounds.Width && cell->Bounds.Bottom() <= row->Bounds.Height)
                << *row->Id << " " << cell->Id.value_or("?");
    }
    WidgetNode& mine = *panel.SlotList().Children()[0];
    // The row is 48 high and the flag 20, so it starts at (48 - 20) / 2 = 14.
    EXPECT_EQ(mine.GetByIdOrFail(LobbyHelpers::FactionFlagId).Bounds, IntRect(0, 14, 40, 20));
    EXPECT_TRUE(mine.GetByIdOrFail<PictureControl>(LobbyHelpers::FactionFlagId).Stretch);
    const IntRect faction = expected.ColumnRect(LobbyLayout::FactionColumn);
    EXPECT_EQ(mine.GetByIdOrFail(LobbyHelpers::FactionNameId).Bounds,
              IntRect(52, 0, faction.Width - faction.Height - 52, 48))
        << "the name leaves the button's arrow free";

    // A new row after a refresh takes the columns too.
    Player(5, "Late", "Multi3");
    // The client takes the open slot Multi3, so its empty row is replaced by a new widget. That
    // widget didn't exist at the first layout and has to be given its width now.
    SessionChanged();
    EXPECT_EQ(panel.SlotList().Children()[3]->Bounds.Width, expected.RowWidth());

    // The same screen lays nothing out again; a new one does, on the next tick.
    window->Bounds = IntRect(1, 2, 3, 4);
    // The bounds set by hand act as a marker: if this tick laid the window out again, they would
    // be overwritten.
    panel.Tick();
    EXPECT_EQ(window->Bounds, IntRect(1, 2, 3, 4));
    Window().pixelSize = {700, 1000};
    EXPECT_TRUE(panel.LayoutNeeded());
    panel.Tick();
    // The same margins on the new screen: 700 - 32 = 668 and 1000 - 24 = 976.
    EXPECT_EQ(window->Bounds, IntRect(16, 12, 668, 976));
    EXPECT_FALSE(panel.LayoutNeeded());
}

TEST_F(LobbySlotListTest, ColumnsChatRowAndSkirmishCells) {
    auto container = std::make_shared<ContainerWidget>();
    for (int i = 0; i < 3; ++i) LobbyTesting::LobbyChild<ContainerWidget>(*container, "C", {});
    // A width of 100 doesn't divide by 3, so the columns are 33, 33 and 34 wide. The last one
    // takes the rest and no gap is left at the right edge. The children are placed relative to the
    // container, hence X starts at 0 and not at 5.
    LobbyPanel::SplitIntoColumns(*container, IntRect(5, 6, 100, 20), 3);
    EXPECT_EQ(container->Bounds, IntRect(5, 6, 100, 20));
    std::vector<IntRect> columns;
    for (const auto& child : container->Children()) columns.push_back(child->Bounds);
    EXPECT_EQ(columns, (std::vector<IntRect>{{0, 0, 33, 20}, {33, 0, 33, 20}, {66, 0, 34, 20}}));

    // A chat row narrower than two controls is all mode button.
    const UiMetrics metrics = UiMetrics::CreateForSize(true, 1000, 700);
    const LobbyLayout narrow = LobbyLayout::Create(100, 700, metrics, false);
    ASSERT_LT(narrow.ChatRow().Width, 2 * metrics.ControlSize());
    auto chatArea = std::make_shared<ContainerWidget>();
    auto mode = LobbyTesting::LobbyChild<ClickableControl>(*chatArea, LobbyPanel::ChatModeButtonId, {});
    auto field = LobbyTesting::LobbyChild<TextInputControl>(*chatArea, LobbyPanel::ChatInputId, {});
    auto list = LobbyTesting::LobbyChild<ScrollAreaControl>(*chatArea, LobbyPanel::ChatListId, {});
    LobbyPanel::ApplyChatLayout(*chatArea, narrow, metrics);
    EXPECT_EQ(mode->Bounds.Width, narrow.ChatRow().Width);
    EXPECT_EQ(field->Bounds.Width, 0);
    // The input isn't removed but given no width and put at the right end of the row, so it stays
    // in the tree without covering the button.
    EXPECT_EQ(field->Bounds.X, narrow.ChatRow().X + narrow.ChatRow().Width);
    EXPECT_EQ(list->ScrollbarWidth, 48);
    EXPECT_EQ(list->ScrollbarPlacement, ScrollAreaControl::ScrollbarRight);
    // Applied a second time to the same widgets, with metrics that have no scroll bar. The width
    // and placement from the first call must be taken back and not merely left unset.
    LobbyPanel::ApplyChatLayout(*chatArea, narrow, UiMetrics::CreateForSize(true, 500, 400));
    EXPECT_EQ(list->ScrollbarWidth, 0);
    EXPECT_EQ(list->ScrollbarPlacement, ScrollAreaControl::ScrollbarNone);

    // In a skirmish the handicap and readiness cells and headings hide.
    ResponsiveLayoutSwitch::Use(true);
    DisplayState::SetViewMetrics({0, 0}, SafeAreaInsets::Zero);
    LobbyPanel& panel = Fresh(true);
    WidgetNode& mine = *panel.SlotList().Children()[0];
    EXPECT_FALSE(Shown(mine, LobbyHelpers::HandicapButtonId));
    EXPECT_FALSE(Shown(mine, LobbyHelpers::ReadyCheckboxId));
    EXPECT_FALSE(Shown(window->GetByIdOrFail(LobbyPanel::SlotHeaderId), LobbyPanel::HandicapHeadingId));
    EXPECT_TRUE(Shown(mine, LobbyHelpers::TeamButtonId));
    const IntRect colour = panel.Layout()->ColumnRect(LobbyLayout::ColourColumn);
    const IntRect spawn = panel.Layout()->ColumnRect(LobbyLayout::SpawnColumn);
    // The fourth slot is open, so its row has the join button. The button runs from the left edge
    // of the colour column to the right edge of the spawn column, which gives the width spawn.X +
    // spawn.Width - colour.X.
    EXPECT_EQ(panel.SlotList().Children()[3]->GetByIdOrFail(LobbyPanel::JoinButtonId).Bounds,
              IntRect(colour.X, 0, spawn.X + spawn.Width - colour.X, 48))
        << "the join button spans the shown setting columns";
}

// The lobby's controls: a map that is here, options ready, the local admin
// (Me) in the first of four slots that allow bots, Ann in the second.
class LobbyControlsTest : public LobbyPanelLogicTest {
protected:
    // The panel isn't opened here. The tests first add players or maps and then call Open or Fresh
    // themselves.
    void SetUp() override {
        LobbyPanelLogicTest::SetUp();
        Map("duel", 0);
        SessionInfo& session = lobby.Session();
        session.GlobalSettings.MapId = "duel";
        session.GlobalSettings.StateFlags = 2;
        session.GlobalSettings.ServerName = "Friday";
        // The room for 16 keeps references to clients valid while the tests add more of them.
        session.Clients.reserve(16);
        for (const char* key : {"Multi0", "Multi1", "Multi2", "Multi3"}) {
            SessionSlot slot;
            slot.Key = key;
            slot.AllowsBots = true;
            session.Slots.Add(slot.Key, slot);
        }
        Player(1, "Me", "Multi0").IsAdmin = true;
        Player(2, "Ann", "Multi1").State = ClientState::Ready;
    }
    template <class T = ClickableControl>
    T& Control(std::string_view id) {
        return window->GetByIdOrFail<T>(id);
    }
    static bool Shown(const WidgetNode& node) { return node.IsVisible ? node.IsVisible() : node.Visible; }
    // The entry stays the one the panel holds.
    void SetStatus(const std::string& id, int32_t status) {
        // The details are copied, changed and set as a whole, so the entry object itself remains.
        // The panel asks the entry when it needs the status, so a test sees the effect without
        // raising an event.
        auto details = std::make_shared<MapEntryDetails>(*fake->maps.at(id)->Details());
        details->Status = status;
        fake->maps.at(id)->SetDetails(details);
    }
    WidgetNode& Page(std::string_view id) {
        return window->GetByIdOrFail(LobbyPanel::PageContainerId).GetByIdOrFail(id);
    }
    // The titles of the slot menu, group by group.
    static std::vector<std::string> Titles(const LobbyPanel& panel) {
        std::vector<std::string> titles;
        for (const auto& [group, options] : panel.SlotMenuGroups()) {
            // The brackets tell a group's heading from the titles of its options in the flat list.
            titles.push_back("[" + group + "]");
            for (const auto& option : options) titles.push_back(option->Title);
        }
        return titles;
    }
};

TEST_F(LobbyControlsTest, ThePageBarShowsOnePageAtATimeAndASkirmishHasNoServerPage) {
    LobbyPanel& panel = Open();
    EXPECT_EQ(Control<TextLabelControl>(LobbyPanel::ServerNameId).TextSource(), "Friday");
    WidgetNode& bar = window->GetByIdOrFail(LobbyPanel::NetworkPageBarId);
    struct Step {
        std::string_view tab;
        LobbyPanel::LobbyPage page;
        std::string_view shownPage;
        bool previewShown;
    };
    // The steps end on the slot page, so the server page is visited once in the loop and the first
    // click after it counts as a new visit.
    const Step steps[] = {
        {LobbyPanel::OptionsTabId, LobbyPanel::LobbyPage::Options, LobbyPanel::OptionsPageTemplateId, true},
        {LobbyPanel::MusicTabId, LobbyPanel::LobbyPage::Music, LobbyPanel::MusicPageTemplateId, true},
        {LobbyPanel::ServersTabId, LobbyPanel::LobbyPage::Servers, LobbyPanel::ServerPageId, false},
        {LobbyPanel::SlotsTabId, LobbyPanel::LobbyPage::Slots, LobbyPanel::SlotPageTemplateId, true},
    };
    for (const Step& step : steps) {
        auto& tab = bar.GetByIdOrFail<ClickableControl>(step.tab);
        EXPECT_FALSE(tab.IsDisabledNow()) << step.tab;
        tab.Activated();
        EXPECT_EQ(panel.Page(), step.page) << step.tab;
        EXPECT_TRUE(tab.EmphasisCheck()) << step.tab;
        for (std::string_view id : {LobbyPanel::SlotPageTemplateId, LobbyPanel::OptionsPageTemplateId,
                                    LobbyPanel::MusicPageTemplateId, LobbyPanel::ServerPageId})
            EXPECT_EQ(Shown(Page(id)), id == step.shownPage) << step.tab << " " << id;
        EXPECT_EQ(Shown(*window->GetByIdOrFail(LobbyPanel::MapAreaId).Children().at(0)), step.previewShown);
    }
    ASSERT_NE(windows.serverList, nullptr);
    EXPECT_EQ(panel.ServerList(), windows.serverList);
    // The search starts when the server page is entered. One visit in the loop gives 1; of the two
    // clicks that follow, the first enters the page and gives 2, and the second finds it already
    // shown.
    EXPECT_EQ(windows.serverList->refreshes, 1);
    bar.GetByIdOrFail<ClickableControl>(LobbyPanel::ServersTabId).Activated();
    bar.GetByIdOrFail<ClickableControl>(LobbyPanel::ServersTabId).Activated();
    EXPECT_EQ(windows.serverList->refreshes, 2) << "a second click on the shown list does not search again";

    panel.SetPage(LobbyPanel::LobbyPage::ForceStartConfirmation);
    // While the forced start waits for a yes or no, the tabs can't be used, so the page is left
    // through its own buttons.
    for (std::string_view tab : {LobbyPanel::OptionsTabId, LobbyPanel::SlotsTabId, LobbyPanel::MusicTabId})
        EXPECT_TRUE(bar.GetByIdOrFail<ClickableControl>(tab).IsDisabledNow()) << tab;
    EXPECT_NE(Control(LobbyPanel::LeaveButtonId).LabelTextSource, nullptr);

    // The network panel opened above did load the server page, so only what is loaded from this
    // point on tells something about the skirmish.
    const std::size_t loads = windows.opened.size();
    Fresh(true);
    const std::vector<std::string> loaded(windows.opened.begin() + static_cast<std::ptrdiff_t>(loads),
                                          windows.opened.end());
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), std::string(LobbyPanel::ServerPageId)), 0);
    EXPECT_EQ(logic->ServerList(), nullptr);
    EXPECT_EQ(Control(LobbyPanel::LeaveButtonId).LabelTextSource(), "button-leave-skirmish");
    window->GetByIdOrFail(LobbyPanel::SkirmishPageBarId)
        .GetByIdOrFail<ClickableControl>(LobbyPanel::MusicTabId)
        .Activated();
    EXPECT_EQ(logic->Page(), LobbyPanel::LobbyPage::Music);
    // Both bars share their place; only the skirmish's shows.
    EXPECT_TRUE(Shown(window->GetByIdOrFail(LobbyPanel::SkirmishPageBarId)));
    EXPECT_FALSE(Shown(window->GetByIdOrFail(LobbyPanel::NetworkPageBarId)));
}

TEST_F(LobbyControlsTest, EscapeLeavesTheLobbyUnlessTheChatLineHoldsText) {
    // Leaving plays the left sound, which the fixture's sounds lack.
    fake->sounds = nullptr;
    Open(true);
    // Escape is bound to the leave button as a shortcut, but a focused chat line sees the key
    // first. Both ways have to end the same for a player who has typed nothing.
    EXPECT_TRUE(Control(LobbyPanel::LeaveButtonId).ShortcutBinding.GetValue() == KeyChord(Keycode::Escape));
    auto& chat = Control<TextInputControl>(LobbyPanel::ChatInputId);
    KeyboardInput escape;
    escape.KeyCode = Keycode::Escape;
    chat.SetText("hello");
    EXPECT_TRUE(chat.OnEscapeKey(escape));
    EXPECT_TRUE(events.empty()) << "a line being written only gives the keyboard back";
    chat.SetText("");
    EXPECT_TRUE(chat.OnEscapeKey(escape));
    EXPECT_EQ(events, std::vector<std::string>{"exit"});
}

TEST_F(LobbyControlsTest, TheChosenMapIsSentAndKeptOnlyWhenItIsNewAndUsable) {
    Map("arena", 0);
    Map("remote", 3);
    Map("missing", 1);
    Open();
    SessionChanged();
    Control(LobbyPanel::ChangeMapButtonId).Activated();
    ASSERT_EQ(windows.opened.back(), LobbyPanel::MapChooserWindowId);
    // Opening the chooser reads the map folders once, and leaving it reads them again, which gives
    // 2 at the end.
    EXPECT_EQ(fake->refreshes, 1);
    // A reference into the list of opened windows. No further window may be opened while it is in
    // use, as the list could move its elements.
    const WidgetArgs& args = windows.openedWith.back();
    EXPECT_EQ(std::any_cast<std::optional<std::string>>(args.Get(std::string(MapChooserPanel::InitialMapArgument))),
              "duel");
    const auto select =
        std::any_cast<MapChooserPanel::SelectAction>(args.Get(std::string(MapChooserPanel::SelectArgument)));
    ASSERT_TRUE(select) << "the admin may choose";
    struct Case {
        std::string id;
        std::vector<std::string> sent;
    };
    // The current map is not sent again and one with status 1 is not sent at all, while statuses 3
    // and 0 are sent. The usable new map comes last, so it is the one found in the settings
    // afterwards.
    const Case cases[] = {{"duel", {}}, {"missing", {}}, {"remote", {"map remote"}}, {"arena", {"map arena"}}};
    for (const Case& c : cases) {
        select(c.id);
        EXPECT_EQ(lobby.Sent(), c.sent) << c.id;
    }
    EXPECT_EQ(CurrentSettings().Server.Map, "arena");
    std::any_cast<MapChooserPanel::ExitAction>(args.Get(std::string(MapChooserPanel::ExitArgument)))();
    EXPECT_EQ(fake->refreshes, 2);

    lobby.Session().Clients[0].State = ClientState::Ready;
    // No event was raised after the edit: the button asks for the client's state each time it is
    // checked.
    EXPECT_TRUE(Control(LobbyPanel::ChangeMapButtonId).IsDisabledNow()) << "a ready player keeps the map";
}

// The chooser opens on a map installed since it last opened, else on the
// current one, and lists the host's map pool once the host has sent one.
TEST_F(LobbyControlsTest, TheMapChooserOpensOnANewlyInstalledMapWithTheHostsMapPool) {
    Map("arena", 0);
    Open();
    SessionChanged();
    const auto openChooser = [this] {
        Control(LobbyPanel::ChangeMapButtonId).Activated();
        EXPECT_EQ(windows.opened.back(), LobbyPanel::MapChooserWindowId);
        // Returns a copy, so the arguments of one opening stay valid when the next opening adds to
        // the list.
        return windows.openedWith.back();
    };
    const auto initialMap = [](const WidgetArgs& args) {
        return std::any_cast<std::optional<std::string>>(args.Get(std::string(MapChooserPanel::InitialMapArgument)));
    };
    const auto pool = [](const WidgetArgs& args) {
        return std::any_cast<MapChooserPanel::Pool>(args.Get(std::string(MapChooserPanel::PoolArgument)));
    };

    WidgetArgs args = openChooser();
    EXPECT_EQ(initialMap(args), "duel");
    EXPECT_EQ(pool(args), nullptr) << "no pool before the host sends one";

    fake->preferred = "arena";
    lobby.manager.SetRemoteMapPool(
        std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"arena", "duel"}));
    args = openChooser();
    EXPECT_EQ(initialMap(args), "arena");
    ASSERT_NE(pool(args), nullptr);
    EXPECT_EQ(*pool(args), (std::vector<std::string>{"arena", "duel"}));
    // The third opening falls back to the current map although nothing was chosen in between: it
    // is being offered, not being picked, that uses up the new map.
    EXPECT_EQ(initialMap(openChooser()), "duel") << "a new map is offered once";
    EXPECT_EQ(fake->preferredFlags,
              (std::vector<uint32_t>{LobbyPanel::LobbyMapFlag, LobbyPanel::LobbyMapFlag, LobbyPanel::LobbyMapFlag}));
}

TEST_F(LobbyControlsTest, TheSlotMenuOffersBotsAndTeamCountsForTheTakenSlots) {
    struct Case {
        int32_t players;
        bool withBot;
        bool botsAllowed;
        std::vector<std::string> titles;
    };
    // The expected team counts run from 2 up to half the players, rounded up: 5 players give 2 and
    // 3, so two entries, and 2 players give none. The whole bot group and the entry for humans
    // against bots go away where the slots allow no bots, even when a bot is present.
    const Case cases[] = {
        {2,
         false,
         true,
         {"[label-slot-menu-bots]", "label-slot-menu-add-bots", "[label-slot-menu-teams]",
          "label-slot-menu-humans-vs-bots", "label-slot-menu-own-teams"}},
        {2, true, false, {"[label-slot-menu-teams]", "label-slot-menu-own-teams"}},
        {5,
         true,
         true,
         {"[label-slot-menu-bots]", "label-slot-menu-add-bots", "label-slot-menu-remove-bots",
          "[label-slot-menu-teams]", "label-slot-menu-team-count", "label-slot-menu-team-count",
          "label-slot-menu-humans-vs-bots", "label-slot-menu-own-teams"}},
    };
    for (const Case& c : cases) {
        SessionInfo& session = lobby.Session();
        session.Slots = OrderedMap<std::string, SessionSlot>();
        session.Clients.clear();
        for (int32_t i = 0; i < 6; ++i) {
            SessionSlot slot;
            slot.Key = "Multi" + std::to_string(i);
            slot.AllowsBots = c.botsAllowed;
            slot.LockTeam = i == 5;
            session.Slots.Add(slot.Key, slot);
        }
        Player(1, "Me", "Multi0").IsAdmin = true;
        for (int32_t i = 1; i < c.players; ++i) {
            SessionClient& other = Player(i + 1, "P" + std::to_string(i), "Multi" + std::to_string(i));
            if (c.withBot && i == 1) other.Bot = "easy";
        }
        // Sits in the slot with the locked team and must not be counted. Counted, it would make
        // three players of the first case's two and so add an entry for two teams.
        Player(9, "Locked", "Multi5");
        EXPECT_EQ(Titles(Fresh()), c.titles) << c.players << " players";
        EXPECT_FALSE(Control<ChoiceButtonControl>(LobbyPanel::SlotMenuButtonId).IsDisabledNow());
    }
}

TEST_F(LobbyControlsTest, BotsAreAddedToFreeAndBotSlotsOnlyWhenTheMapHasBotTypes) {
    Player(3, "bot", "Multi2").Bot = "easy";
    LobbyPanel& panel = Open();
    panel.AddBots();
    EXPECT_TRUE(lobby.Sent().empty()) << "no bot types: nothing to pick from";

    // The first type is the normal opponent: never one of the others.
    fake->bots = std::vector<MapBot>{{"hard", "Hard"}, {"idle", "Idle"}, {"easy", "Easy"}};
    // Repeated, because a pick that varied from call to call could hit the first type once by
    // chance. The sent commands don't change the test's session, so each round finds the same bot
    // slot and the same free slot.
    for (int32_t round = 0; round < 8; ++round) {
        panel.AddBots();
        EXPECT_EQ(lobby.Sent(), (std::vector<std::string>{"slot_bot Multi2 1 hard", "slot_bot Multi3 1 hard"}));
    }
    // The session still has its one bot, as the commands above were only recorded, so a single
    // slot is opened.
    panel.RemoveBots();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"slot_open Multi2"});
    const auto groups = panel.SlotMenuGroups();
    const auto* teams = groups.Find("label-slot-menu-teams");
    ASSERT_NE(teams, nullptr);
    // Runs the entries in menu order: 2 for the one possible team count, 1 for humans against bots
    // and 0 for teams of their own.
    for (const auto& option : *teams) option->OnClick();
    EXPECT_EQ(lobby.Sent(), (std::vector<std::string>{"assignteams 2", "assignteams 1", "assignteams 0"}))
        << "three players in unlocked slots make two teams at most";

    lobby.Session().Clients[0].IsAdmin = false;
    EXPECT_TRUE(Control<ChoiceButtonControl>(LobbyPanel::SlotMenuButtonId).IsDisabledNow()) << "admin only";
}

TEST_F(LobbyControlsTest, StartGoesThroughTheForceStartPageWhileAPlayerIsNotReady) {
    lobby.Session().Clients[1].State = ClientState::NotReady;
    LobbyPanel& panel = Open();
    SessionChanged();
    auto& start = Control(LobbyPanel::StartButtonId);
    EXPECT_FALSE(start.IsDisabledNow());
    // With a player not ready, the click only changes the page. The command goes out after the
    // confirmation, so Sent() is still empty here.
    start.Activated();
    EXPECT_EQ(panel.Page(), LobbyPanel::LobbyPage::ForceStartConfirmation);
    EXPECT_TRUE(lobby.Sent().empty());
    WidgetNode& force = Page(LobbyPanel::ForceStartPageTemplateId);
    EXPECT_TRUE(Shown(force));
    EXPECT_TRUE(Shown(force.GetByIdOrFail(LobbyPanel::ForceStartNoticeId)));
    force.GetByIdOrFail<ClickableControl>(LobbyPanel::ForceStartCancelId).Activated();
    EXPECT_EQ(panel.Page(), LobbyPanel::LobbyPage::Slots);

    // The map went away meanwhile: the step only reads the map folders again.
    SetStatus("duel", 1);
    EXPECT_TRUE(force.GetByIdOrFail<ClickableControl>(LobbyPanel::ForceStartAcceptId).IsDisabledNow());
    // Called directly because the accept button is disabled by now. It shows that the step checks
    // the map itself and doesn't rely on the button: the folders are read again and nothing is
    // sent or marked as starting.
    panel.RunStartStep();
    EXPECT_TRUE(lobby.Sent().empty());
    EXPECT_EQ(fake->refreshes, 1);
    EXPECT_FALSE(panel.Starting());

    SetStatus("duel", 0);
    force.GetByIdOrFail<ClickableControl>(LobbyPanel::ForceStartAcceptId).Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"startgame"});
    EXPECT_TRUE(panel.Starting());
    // Once the start has been sent, the lobby is locked, so the configuration can't change under a
    // match that is about to begin and the start can't be clicked twice.
    EXPECT_TRUE(panel.ConfigurationDisabled());
    EXPECT_TRUE(start.IsDisabledNow());

    // Everyone ready: the click starts at once.
    lobby.Session().Clients[1].State = ClientState::Ready;
    // A new panel is needed, because the old one is still starting and its start button is
    // disabled.
    Fresh();
    SessionChanged();
    Control(LobbyPanel::StartButtonId).Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"startgame"});
}

TEST_F(LobbyControlsTest, ResetOptionsShowsOnTheOptionsPageWhileSomeOptionDiffers) {
    LobbyPanel& panel = Open();
    auto& reset = Control(LobbyPanel::ResetOptionsButtonId);
    auto& slotMenu = Control<ChoiceButtonControl>(LobbyPanel::SlotMenuButtonId);
    EXPECT_FALSE(Shown(reset));
    EXPECT_TRUE(Shown(slotMenu));
    panel.SetPage(LobbyPanel::LobbyPage::Options);
    EXPECT_TRUE(Shown(reset));
    EXPECT_FALSE(Shown(slotMenu));
    EXPECT_TRUE(reset.IsDisabledNow()) << "nothing differs from its default";
    // Calls the button's action directly, which passes by its disabled state, so the command can
    // be checked without making an option differ first.
    reset.Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"reset_options"});
}

TEST_F(LobbyControlsTest, ChatSendsToTheChosenAudienceAndCompletesNames) {
    NotificationLog::SetStartTime(0);
    Player(3, "Watcher", std::nullopt);
    LobbyPanel& panel = Open();
    SessionChanged();
    panel.Tick();
    ASSERT_TRUE(panel.ChatAvailable());
    EXPECT_EQ(input->MaxLength, LobbyPanel::ChatLengthLimit);
    // Takes the waiting chat commands as pairs of text and audience number and then empties the
    // list, so each check sees the lines sent since the last one.
    const auto sentChat = [&] {
        std::vector<std::pair<std::string, uint32_t>> lines;
        for (const CommandRecord& record : lobby.manager.ImmediateCommands())
            lines.emplace_back(record.TargetText().value_or(""), record.ExtraData());
        lobby.manager.TakeImmediateCommands();
        return lines;
    };
    using Lines = std::vector<std::pair<std::string, uint32_t>>;

    // The key counts as handled even for an empty line, so it isn't passed on to anything else.
    EXPECT_TRUE(input->OnEnterKey(TextFieldTesting::Key(Keycode::Return)));
    EXPECT_TRUE(sentChat().empty()) << "an empty line sends nothing";

    auto& mode = Control(LobbyPanel::ChatModeButtonId);
    EXPECT_EQ(mode.LabelTextSource(), "label-chat-all");
    lobby.Session().Clients[0].SlotValueB = 2;
    Player(4, "Mate", "Multi2").SlotValueB = 2;
    SessionChanged();
    ASSERT_FALSE(mode.IsDisabledNow());
    mode.Activated();
    EXPECT_EQ(mode.LabelTextSource(), "label-chat-team");
    input->SetText("hi team");
    EXPECT_TRUE(input->OnEnterKey(TextFieldTesting::Key(Keycode::Return)));
    EXPECT_EQ(input->Text(), "");
    // The second number says who may read the line. It is the sender's team here, 0xFFFFFFFF for
    // spectators and 0 for everyone in the checks below.
    EXPECT_EQ(sentChat(), (Lines{{"hi team", 2u}}));

    // The watcher's team line goes to the spectators.
    lobby.Session().Clients[0].Slot = std::nullopt;
    // The slot was cleared without an event and the line still goes to the spectators, so the
    // audience is worked out from the session at the moment of sending.
    input->SetText("psst");
    input->OnEnterKey(TextFieldTesting::Key(Keycode::Return));
    EXPECT_EQ(sentChat(), (Lines{{"psst", 0xFFFFFFFFu}}));
    panel.SetTeamChat(false);
    input->SetText("all");
    input->OnEnterKey(TextFieldTesting::Key(Keycode::Return));
    EXPECT_EQ(sentChat(), (Lines{{"all", 0u}}));

    input->SetText("An");
    EXPECT_TRUE(input->OnTabKey(TextFieldTesting::Key(Keycode::Tab)));
    // Checks only how the text begins, which leaves room for something after the completed name.
    // The cursor has to be behind all of it, so that typing goes on after the name.
    EXPECT_EQ(input->Text().rfind("Ann", 0), 0u) << input->Text();
    EXPECT_EQ(input->CursorPosition, input->TextLength());
}

TEST_F(LobbyControlsTest, TypingAndCompletingStopAtTheChatLimit) {
    Player(3, "Annabel", "Multi2");
    LobbyPanel& panel = Open();
    SessionChanged();
    panel.Tick();
    ASSERT_TRUE(input->TakeKeyboardFocus());
    // Three characters short of the limit, so that " An" fills it exactly and one more character
    // would be too many.
    const std::string almost(static_cast<std::size_t>(LobbyPanel::ChatLengthLimit) - 3, 'x');
    EXPECT_TRUE(Type(almost + " An"));
    EXPECT_EQ(input->TextLength(), LobbyPanel::ChatLengthLimit);
    // "Annabel" would not fit: the text stays as typed.
    EXPECT_TRUE(input->OnTabKey(TextFieldTesting::Key(Keycode::Tab)));
    EXPECT_EQ(input->Text(), almost + " An");
    // The typing is accepted as handled but adds nothing, so surplus keys don't end up as
    // shortcuts elsewhere.
    EXPECT_TRUE(Type("more"));
    EXPECT_EQ(input->TextLength(), LobbyPanel::ChatLengthLimit);
    input->OnEnterKey(TextFieldTesting::Key(Keycode::Return));
    // A line of exactly the limit is sent whole, with nothing cut off.
    ASSERT_EQ(lobby.manager.ImmediateCommands().size(), 1u);
    EXPECT_EQ(lobby.manager.ImmediateCommands()[0].TargetText(), almost + " An");
}

} // namespace LobbyPanelTests
} // namespace Veltor::Common
