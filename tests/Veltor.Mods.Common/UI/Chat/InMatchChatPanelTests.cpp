/*
 * Tests the in-match chat panel from typed line to sent command and from logged message to visible
 * row. The fixture builds a lobby session, a running world and a widget tree with the ids the
 * panel looks up; Open then creates the panel and ticks it once. Outgoing text goes through the
 * input's Enter handler into the command manager, where Sent collects it; incoming text goes
 * through NotificationLog into the scroll area and the overlay log. The log, the mute set, the
 * time base and the key lookup are shared state, so TearDown puts each back.
 */
#include "Veltor.Mods.Common/UI/Chat/InMatchChatPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ChatNotificationComponent.h"
#include "Veltor.Mods.Common/UI/Chat/ChatLogControl.h"
#include "Veltor.Mods.Common/UI/Chat/ChatMuteSet.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "Veltor.Mods.Common/UI/LobbyCallbackFixture.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace InMatchChatPanelTests {

using Panel = InMatchChatPanel;

// A world-entity filter that keeps what it was handed and handles nothing.
class RecordingFilter final : public Object, public ChatNotificationComponent {
public:
    bool HandleChatLine(std::optional<std::string_view> sender, std::string_view text) override {
        lines.emplace_back(sender ? std::string(*sender) : "<none>", std::string(text));
        return false;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RecordingFilter>("ChatPanelRecordingFilter").Interface<ChatNotificationComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::pair<std::string, std::string>> lines;
};

// Does nothing when run: the tests need just a registered name that the command table accepts and
// tab completion can offer.
class NamedCommand final : public TextCommandHandler {
public:
    void HandleCommand(std::string_view, std::string_view) override {}
};

// Chat rows: 200 wide, one line of 10, a message label in the test font.
class ChatRows final : public WidgetLoader {
public:
    // The id is copied to the row but does not change its shape, so SYSTEM_ROW and CHAT_ROW look
    // alike. A null parent leaves the row unattached, which is how the overlay's templates are
    // made.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs&) override {
        auto row = std::make_shared<ContainerWidget>();
        row->Id = std::string(id);
        row->Bounds = IntRect(0, 0, 200, 10);
        auto message = std::make_shared<TextLabelControl>();
        message->Id = std::string(ChatRowIds::Message);
        message->FontName = "Regular";
        message->Bounds = IntRect(0, 0, 200, 10);
        row->AddChild(message);
        if (parent != nullptr) parent->AddChild(row);
        return row;
    }
};

// The general chat on T, team chat on Y.
class ChatKeys final : public KeyBindingLookup {
public:
    // A name other than "general" gives Y, including the "team" name the settings use. The key is
    // captured by value because the chord may be asked for after this call has returned.
    KeyChordRef Get(std::string_view name) const override {
        const Keycode key = name == "general" ? Keycode::T : Keycode::Y;
        return KeyChordRef([key] { return KeyChord(key, ModifierKeys::None); });
    }
};

using KickDialogTesting::AddChildWidget;

TextEntry ChatSetting(std::string key, std::string value) {
    return TextEntry(SharedText(std::move(key)), SharedText(std::move(value)), SharedText());
}

// Clients: 1 (local, team 2, plays the viewer), 2 (the ally, team 2), 3 (a
// human opponent), 4 a bot, 5 a spectator. The world entity has the command
// table and a recording filter.
class ChatPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    // Shared state and the session come first, then the world, the widgets and the settings. The
    // panel is left to Open, so a test can still change any of these before it is built.
    void SetUp() override {
        TextFieldTest::SetUp();
        const std::vector<std::string> files = {"chat.ftl"};
        Localization::Shared().Initialize("en", files, chatTexts);
        root.SetLoader(&rows);
        previousKeys = KeyBindingLookup::SetCurrent(std::make_shared<ChatKeys>());
        CommandNameDispatcher::SetTimeBaseClock(&clock);
        NotificationLog::Reset();
        // A start time of 0 already lies in the past, so chat is open unless a test moves it.
        NotificationLog::SetStartTime(0);
        ChatMuteSet::Clear();
        lobby.AddClient(1, "Me").Slot = "Multi0";
        // back() is the client added on the line above, so this must stay ahead of the next
        // AddClient.
        lobby.Session().Clients.back().SlotValueB = 2;
        lobby.AddClient(2, "Friend").Slot = "Multi1";
        lobby.AddClient(3, "Rival").Slot = "Multi2";
        lobby.AddClient(4, "Bot").Bot = "normal";
        lobby.AddClient(5, "Watcher");
        // Both parts are queued before Start because the lookups below expect to find them on the
        // world entity as soon as it exists.
        world.worldParts.push_back([] { return std::make_unique<TextCommandTable>(); });
        world.worldParts.push_back([] { return std::make_unique<RecordingFilter>(); });
        world.commands = &lobby.manager;
        world.sounds = soundTables.get();
        world.Start();
        world.World().WorldEntity()->GetOrDefault<TextCommandTable>()->Register("shout", command);
        filter = world.World().WorldEntity()->GetOrDefault<RecordingFilter>();

        widget->Id = "CHAT";
        widget->Bounds = IntRect(0, 0, 400, 300);
        panel->AddChild(widget);
        overlay = AddChildWidget<ContainerWidget>(*widget, Panel::OverlayId, {0, 0, 400, 100});
        overlayLog = AddChildWidget<ChatLogControl>(*overlay, Panel::OverlayLogId, {0, 0, 300, 100});
        for (int32_t kind : {0, 3, 4}) overlayLog->RowTemplates[kind] = rows.LoadWidget("CHAT_ROW", nullptr, noArgs);
        chrome = AddChildWidget<ContainerWidget>(*widget, Panel::ChromeId, {0, 100, 400, 200});
        mode = AddChildWidget<ClickableControl>(*chrome, Panel::ModeButtonId, {0, 170, 50, 20});
        // Shift+Tab shares its key with name completion, so the panel has to tell the two apart by
        // the modifier.
        mode->ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::Tab, ModifierKeys::Shift); });
        input = AddChildWidget<TextInputControl>(*chrome, Panel::InputId, {60, 170, 300, 20});
        AddChildWidget<ClickableControl>(*chrome, Panel::CloseButtonId, {370, 0, 20, 20});
        scroll = AddChildWidget<ScrollAreaControl>(*chrome, Panel::ScrollPanelId, {0, 0, 360, 160});
        // A child from before the panel exists, which the panel has to clear. It has no message
        // label, so ScrollTexts cannot read the area until that is done.
        AddChildWidget<ContainerWidget>(*scroll, "old-row", {0, 0, 10, 10});
        chromeKeys = AddChildWidget<KeyHandlerListControl>(*chrome, Panel::ChromeKeysId, {0, 0, 0, 0});
        openKeys = AddChildWidget<KeyHandlerListControl>(*widget, Panel::OpenKeysId, {0, 0, 0, 0});

        // Engine, Chat and Sender lines get a row template and no other kind does, so a kind 5
        // message has nothing to be shown with.
        settings.Set(std::string(Panel::TemplatesSetting),
                     TextNode(SharedText(), std::vector<TextEntry>{ChatSetting("Engine", "SYSTEM_ROW"),
                                                                   ChatSetting("Chat", "CHAT_ROW"),
                                                                   ChatSetting("Sender", "CHAT_ROW")}));
        settings.Set(std::string(Panel::GeneralHotkeySetting), TextNode(SharedText("general")));
        settings.Set(std::string(Panel::TeamHotkeySetting), TextNode(SharedText("team")));
        settings.Set(std::string(Panel::LineSoundSetting), TextNode(SharedText("press")));
    }
    void TearDown() override {
        // The panel listens to NotificationLog and the world, so it goes before the log is reset
        // and the world is torn down.
        chat.reset();
        KeyBindingLookup::SetCurrent(previousKeys);
        CommandNameDispatcher::SetTimeBaseClock(nullptr);
        NotificationLog::Reset();
        ChatMuteSet::Clear();
        root.Reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }

    // The tick after construction brings the widgets in line with the chat state and, in menu
    // mode, gives an enabled input the focus. If the constructor throws, chat keeps its old value.
    Panel& Open(bool menuMode) {
        chat = std::make_unique<Panel>(*widget, lobby.manager, world.World(), menuMode, &settings);
        chat->Tick();
        return *chat;
    }
    // What the chat sent: (text, audience).
    std::vector<std::pair<std::string, uint32_t>> Sent() {
        std::vector<std::pair<std::string, uint32_t>> sent;
        for (const CommandRecord& record : lobby.manager.ImmediateCommands()) {
            EXPECT_EQ(record.Name(), CommandRecord::ChatName);
            sent.emplace_back(record.TargetText().value_or("<none>"), record.ExtraData());
        }
        // Empties the queue so that the next call returns just the lines sent after this one.
        lobby.manager.TakeImmediateCommands();
        return sent;
    }
    // Follows a player's path: the text is placed in the field and the Return key handler sends
    // it.
    void Say(std::string_view text) {
        input->SetText(text);
        input->OnEnterKey(TextFieldTesting::Key(Keycode::Return));
    }
    // The sender's name is the same for every client, so a muted line can be told from others by
    // client number alone.
    static void Log(int32_t client, std::string text) {
        NotificationLog::AddClientMessage(client, "Someone", text, std::nullopt, std::nullopt);
    }
    std::vector<std::string> ScrollTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : scroll->Children())
            texts.push_back(row->GetById<TextLabelControl>(ChatRowIds::Message)->TextSource().value_or(""));
        return texts;
    }

    Veltor::Testing::MemoryFileSystem chatTexts{{"chat.ftl", "button-team-chat = Team\n"
                                                             "button-general-chat = All\n"
                                                             "label-chat-disabled = Chat is off\n"
                                                             "label-chat-availability = Chat in { $seconds } s\n"}};
    ChatRows rows;
    WidgetArgs noArgs;
    std::shared_ptr<const KeyBindingLookup> previousKeys;
    LobbyTesting::LobbyManager lobby;
    Testing::RulesWorld world;
    NamedCommand command;
    RecordingFilter* filter = nullptr;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> overlay;
    std::shared_ptr<ChatLogControl> overlayLog;
    std::shared_ptr<ContainerWidget> chrome;
    std::shared_ptr<ClickableControl> mode;
    std::shared_ptr<TextInputControl> input;
    std::shared_ptr<ScrollAreaControl> scroll;
    std::shared_ptr<KeyHandlerListControl> chromeKeys;
    std::shared_ptr<KeyHandlerListControl> openKeys;
    WidgetLogicSettings settings;
    std::unique_ptr<Panel> chat;
};

TEST_F(ChatPanelTest, LinesLeaveAsChatCommandsWithTheAudienceOfTheMode) {
    Panel& panel = Open(true);
    EXPECT_TRUE(panel.TeamChat()) << "an ally to talk to";
    EXPECT_EQ(mode->LabelTextSource(), "Team");
    EXPECT_EQ(input->MaxLength, 2500);
    Say("  hello team  ");
    mode->Activated();
    EXPECT_EQ(mode->LabelTextSource(), "All");
    Say("hello all");
    Say("");
    // The number sent with a line is its audience: the team number 2 for team chat and 0 for
    // everyone. The empty line leaves no record.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, uint32_t>>{{"hello team", 2u}, {"hello all", 0u}}));

    // A decided player's team chat goes to the spectators.
    mode->Activated();
    // With an outcome set, the same team mode sends 0xFFFFFFFF in place of team 2.
    world.viewer->SetOutcome(2);
    EXPECT_FALSE(mode->IsDisabledNow()) << "decided players may still talk";
    Say("gg");
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, uint32_t>>{{"gg", 0xFFFFFFFFu}}));
}

TEST_F(ChatPanelTest, SentLinesAreTrimmedAndCutToTheLongestLineOnACharacterBoundary) {
    const std::string euro = "\xE2\x82\xAC";     // one UTF-16 unit
    const std::string clef = "\xF0\x9D\x84\x9E"; // two UTF-16 units
    // The limit counts UTF-16 units, not bytes. After 2499 letters a two-unit clef would end at
    // 2501, so it is dropped whole and 2499 remain; after 2498 it ends exactly at 2500 and the "b"
    // behind it is cut. In the last case the blanks go before the cut, so 2499 + 1 fits.
    struct Case {
        std::string typed;
        std::size_t units;
        bool endsWithClef;
    } cases[] = {
        {std::string(2500, 'a'), 2500, false},
        {std::string(2499, 'a') + clef, 2499, false}, // the pair would cross the limit
        {std::string(2498, 'a') + clef + "b", 2500, true},
        {"\t " + std::string(2499, 'a') + euro + " \n", 2500, false},
    };
    for (const Case& c : cases) {
        const std::string text = Panel::ChatLineText(c.typed);
        EXPECT_EQ(Utf16Length(text), c.units) << c.typed.size();
        EXPECT_TRUE(IsValidUtf8(text));
        EXPECT_EQ(text.ends_with(clef), c.endsWithClef);
    }
}

TEST_F(ChatPanelTest, ASlashLineGoesWholeToTheWorldFiltersAndIsNotSent) {
    Open(true);
    Say("/shout loud  ");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(filter->lines, (std::vector<std::pair<std::string, std::string>>{{"Me", "/shout loud"}}));
    EXPECT_EQ(input->Text(), "");
    // The command table handled it: no unknown-command line.
    EXPECT_TRUE(NotificationLog::Messages().empty());
    Say("/nothing");
    ASSERT_EQ(NotificationLog::Messages().size(), 1u) << "the table reports an unknown command";
    // The slash test looks at the line before trimming, so a leading blank makes this ordinary
    // team chat, sent without the blank.
    Say(" /spaced");
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, uint32_t>>{{"/spaced", 2u}})) << "a line, not a command";
}

TEST_F(ChatPanelTest, TabCompletesNamesAndCommandsAndTheModeHotkeyTogglesTheMode) {
    Panel& panel = Open(true);
    // The bot is left out, while the spectator and the player's own name are offered.
    EXPECT_EQ(panel.TabCompleter().Names(),
              (std::optional<std::vector<std::string>>{{"Me", "Friend", "Rival", "Watcher"}}));
    input->SetText("Fr");
    input->OnTabKey(TextFieldTesting::Key(Keycode::Tab));
    EXPECT_EQ(input->Text(), "Friend: ");
    EXPECT_EQ(input->CursorPosition, input->TextLength());
    input->SetText("/sh");
    input->OnTabKey(TextFieldTesting::Key(Keycode::Tab));
    EXPECT_EQ(input->Text(), "/shout");
    EXPECT_TRUE(panel.TeamChat());
    // With Shift held the same Tab handler runs the mode button's shortcut in place of completion
    // and leaves the text alone.
    input->OnTabKey(TextFieldTesting::Key(Keycode::Tab, ModifierKeys::Shift));
    EXPECT_FALSE(panel.TeamChat()) << "the mode button's own hotkey";
    EXPECT_EQ(input->Text(), "/shout");
}

TEST_F(ChatPanelTest, ASingleClientSessionOffersOnlyChatToAll) {
    lobby.Session().Clients.resize(1);
    Panel& panel = Open(true);
    EXPECT_FALSE(panel.TeamChat());
    EXPECT_EQ(mode->LabelTextSource(), "All");
    EXPECT_TRUE(mode->IsDisabledNow());
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // team mode.
    mode->Activated();
    EXPECT_EQ(mode->LabelTextSource(), "All") << "a click cannot turn it on";
    Say("solo");
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, uint32_t>>{{"solo", 0u}}));
}

TEST_F(ChatPanelTest, TheWaitTextCountsWholeSecondsUntilChatOpens) {
    Panel& panel = Open(true);
    // The clock stands at 5000, and the time left is rounded up: 1500 ms gives 2 s and 1 ms gives
    // 1 s. For 2^40 ms the wait is held to 2147483647 ms, the largest signed 32-bit value, which
    // rounds up to 2,147,484 s.
    struct Case {
        int64_t until;
        std::string text;
    } cases[] = {
        {5000 + 1500, "Chat in 2 s"},
        {5000 + 1, "Chat in 1 s"},
        {5000 + 3000, "Chat in 3 s"},
        {Panel::ClosedUntilFurtherNotice, "Chat is off"},
        {5000 + (int64_t{1} << 40), "Chat in 2,147,484 s"}, // clamped, never negative
    };
    for (const Case& c : cases) {
        NotificationLog::SetStartTime(c.until);
        panel.Tick();
        EXPECT_FALSE(panel.ChatEnabled()) << c.text;
        EXPECT_TRUE(input->IsDisabledNow());
        EXPECT_EQ(input->Text(), c.text);
        EXPECT_TRUE(mode->IsDisabledNow());
    }
    NotificationLog::SetStartTime(6000);
    panel.Tick();
    // 1000 ms are left at the first tick; at the second the clock equals the start time, and
    // equality is enough to open chat.
    clock.Advance(1000);
    panel.Tick();
    EXPECT_TRUE(panel.ChatEnabled()) << "the until-time is reached";
    EXPECT_EQ(input->Text(), "") << "the wait text goes";
    EXPECT_FALSE(input->IsDisabledNow());
    EXPECT_TRUE(input->HasKeyboardFocus()) << "nothing else had the focus";
}

TEST_F(ChatPanelTest, MutedClientsNewLinesReachNeitherLogWhileEarlierLinesShow) {
    // These lines are logged before the panel exists and are taken over when it opens. Muting does
    // not filter them, so client 3's "before" stays.
    Log(3, "before");
    NotificationLog::AddLine("engine-line");
    NotificationLog::AddKind5Message("hidden-kind");
    ChatMuteSet::Toggle(3);
    Open(false);
    EXPECT_EQ(ScrollTexts(), (std::vector<std::string>{"before", "engine-line"})) << "old rows removed, kind 5 not";
    EXPECT_TRUE(chrome->Visible == false && overlay->Visible) << "overlay mode starts closed";

    Log(3, "muted");
    Log(2, "heard");
    EXPECT_EQ(ScrollTexts(), (std::vector<std::string>{"before", "engine-line", "heard"}));
    // The earlier lines went to the scroll area alone, so "heard" is the overlay's one row and the
    // cause of the one sound.
    ASSERT_EQ(overlayLog->Children().size(), 1u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"press"}) << "the line sound, once";

    // A second Toggle lifts the mute for later lines; "muted" is not brought back, so the count is
    // "heard" plus "again".
    ChatMuteSet::Toggle(3);
    Log(3, "again");
    EXPECT_EQ(overlayLog->Children().size(), 2u);
}

TEST_F(ChatPanelTest, OverlayModeOpensOnItsHotkeysAndEscapeClosesIt) {
    Panel& panel = Open(false);
    EXPECT_FALSE(chrome->IsShown());
    // Y both opens the chrome and picks team chat, while T further down opens it for everyone. The
    // overlay is hidden as long as the chrome shows.
    EXPECT_TRUE(openKeys->HandleKeyPress(TextFieldTesting::Key(Keycode::Y)));
    EXPECT_TRUE(chrome->IsShown());
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_TRUE(panel.TeamChat());
    EXPECT_TRUE(input->HasKeyboardFocus());
    EXPECT_FALSE(openKeys->HandleKeyPress(TextFieldTesting::Key(Keycode::T))) << "ignored while open";
    EXPECT_TRUE(input->OnEscapeKey(TextFieldTesting::Key(Keycode::Escape)));
    EXPECT_FALSE(chrome->IsShown());
    EXPECT_FALSE(input->HasKeyboardFocus());

    EXPECT_TRUE(openKeys->HandleKeyPress(TextFieldTesting::Key(Keycode::T)));
    EXPECT_FALSE(panel.TeamChat()) << "the general hotkey";
    Say("bye");
    EXPECT_FALSE(chrome->IsShown()) << "sending closes the chat";
    EXPECT_EQ(Sent().size(), 1u);

    // While chat is closed by the host, Enter in the chrome only closes it.
    openKeys->HandleKeyPress(TextFieldTesting::Key(Keycode::T));
    NotificationLog::SetStartTime(Panel::ClosedUntilFurtherNotice);
    panel.Tick();
    EXPECT_FALSE(chromeKeys->HandleKeyPress(TextFieldTesting::Key(Keycode::Return, ModifierKeys::Shift)));
    EXPECT_TRUE(chromeKeys->HandleKeyPress(TextFieldTesting::Key(Keycode::KpEnter)));
    EXPECT_FALSE(chrome->IsShown());
}

TEST_F(ChatPanelTest, MenuModeKeepsTheChromeAndEscapeOnlyDropsTheFocus) {
    // Drops the fixture's own reference and then detaches the widget, since menu mode has to work
    // without an overlay.
    overlay.reset();
    widget->RemoveChild(widget->GetById(Panel::OverlayId));
    Open(true);
    EXPECT_TRUE(chrome->IsShown());
    EXPECT_TRUE(input->HasKeyboardFocus()) << "the first enabled tick";
    EXPECT_TRUE(input->OnEscapeKey(TextFieldTesting::Key(Keycode::Escape)));
    EXPECT_FALSE(input->HasKeyboardFocus());
    EXPECT_TRUE(chrome->IsShown());
    Log(2, "quiet");
    EXPECT_TRUE(Sounds().empty()) << "without an overlay rows are silent";
}

TEST_F(ChatPanelTest, ABadLayoutFailsClearlyAndADisposedPanelHearsNothing) {
    EXPECT_THROW(InMatchChatPanel(*input, lobby.manager, world.World(), true, &settings), InvalidCastError);
    widget->RemoveChild(widget->GetById(Panel::OverlayId));
    EXPECT_THROW(Open(false), NullReferenceError) << "overlay mode needs the overlay";

    const std::size_t gameOver = world.World().GameOverCallback().Count();
    const std::size_t added = NotificationLog::MessageAdded().Count();
    Open(true);
    EXPECT_EQ(world.World().GameOverCallback().Count(), gameOver + 1);
    EXPECT_EQ(NotificationLog::MessageAdded().Count(), added + 1);
    // Dispose gives up both subscriptions while the object still exists. The calls after reset
    // raise the same events again and must not reach the deleted panel.
    chat->Dispose();
    EXPECT_EQ(world.World().GameOverCallback().Count(), gameOver);
    EXPECT_EQ(NotificationLog::MessageAdded().Count(), added);
    chat.reset();
    Log(2, "after");
    world.World().EndGame();
}

TEST_F(ChatPanelTest, AReplayShowsItsChatButTakesLinesOnlyWithTheReplayCommandsSetting) {
    // This test writes to the process-wide settings, so it starts them afresh and clears them
    // again at the end.
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments());
    // Keeps recorded clients' lines off the overlay, while the scroll area still lists them.
    CurrentSettings().Game.HideReplayChat = true;
    // An empty stream is enough: the replay is not advanced here, and its clients come from the
    // session copied into it below.
    MemoryStream noRecords;
    FrameCommandManager replay(
        std::make_unique<ReplayConnection>(noRecords, [](const SessionInfo*) { return 1; }), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    replay.SetGameSetup(std::make_unique<SessionInfo>(lobby.Session()));
    // Built by hand because Open would pass the lobby's manager in place of the replay.
    chat = std::make_unique<Panel>(*widget, replay, world.World(), false, &settings);
    NotificationLog::SetStartTime(Panel::ClosedUntilFurtherNotice);
    chat->Tick();
    EXPECT_TRUE(chat->ChatEnabled()) << "the host's closing does not apply to a recording";
    EXPECT_TRUE(input->IsDisabledNow()) << "without the replay commands setting";
    EXPECT_FALSE(chat->TeamChat());
    EXPECT_TRUE(mode->IsDisabledNow());
    // The disabled state is worked out when asked, so the change shows without another tick.
    CurrentSettings().Debug.ReplayCommands = true;
    EXPECT_FALSE(input->IsDisabledNow());

    // Recorded clients' lines stay out of the overlay and make no sound;
    // engine lines show there.
    Log(3, "recorded");
    NotificationLog::AddLine("engine-line");
    EXPECT_EQ(overlayLog->Children().size(), 1u);
    EXPECT_EQ(ScrollTexts(), (std::vector<std::string>{"recorded", "engine-line"}));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"press"}) << "the engine line's";
    // The panel was given the local replay manager by reference and chat belongs to the fixture,
    // so it must go before replay leaves scope.
    chat.reset();
    ResetSettingsForTesting();
}

} // namespace InMatchChatPanelTests
} // namespace Veltor::Common
