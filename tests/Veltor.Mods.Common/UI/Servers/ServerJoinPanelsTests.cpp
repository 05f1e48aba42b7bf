/*
 * Runs the windows a player meets on the way into a game: connecting, failed, switching to other
 * content, and connecting directly. JoinWindows builds them in code and starts the real panel
 * logic by name; ConnectingPanel starts the connection, and a raised ConnectionStateChanged event
 * then closes it or leads to the next window. In most tests that event carries a fake connection
 * whose state the test sets first, while the current manager holds a real NetworkConnection. The
 * last two tests use loopback hosts instead. Core state, current manager, external content,
 * settings and switch hook are shared by the whole process, so the fixtures set them up and put
 * them back.
 */
#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/ExternalContentReference.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/JoinableConnection.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectionFailedPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ContentSwitchPanel.h"
#include "Veltor.Mods.Common/UI/Servers/DirectConnectPanel.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Network/LoopbackTestHost.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "TestSupport/Widgets/WidgetParts.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace ServerJoinPanelsTests {

using Ids = ServerJoinIds;

// A connection whose state the test sets, as the network thread would.
class FakeJoinConnection final : public FrameConnection, public JoinableConnection {
public:
    explicit FakeJoinConnection(EndpointList endpoints) : endpoints_(std::move(endpoints)) {}
    // The release store pairs with the acquire load in State: a thread that sees the new state
    // also sees what was written before it.
    void Set(ConnectionState state) { state_.store(static_cast<int32_t>(state), std::memory_order_release); }

    ConnectionState State() const noexcept override {
        return static_cast<ConnectionState>(state_.load(std::memory_order_acquire));
    }
    const EndpointList& Endpoints() const noexcept override { return endpoints_; }
    std::optional<std::string> ErrorText() const override { return error; }

    int32_t LocalClientIndex() const override { return 0; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t, int32_t, int64_t) override {}
    void Receive(FrameCommandManager&) override {}
    void Dispose() override {}

    // Plain data without a lock. The tests write it before they report the connection, on the same
    // thread that reads it.
    std::optional<std::string> error;

private:
    EndpointList endpoints_;
    // Starts as Connecting, so a report without a prior Set neither joins nor fails.
    std::atomic<int32_t> state_{static_cast<int32_t>(ConnectionState::Connecting)};
};

// The builders below return these class names as text, and the registry is how the names become
// objects. A panel missing here could not be started by its window.
void RegisterJoinPanels(TypeRegistry& registry) {
    registry.Add<ConnectingPanel>();
    registry.Add<ConnectionFailedPanel>();
    registry.Add<ContentSwitchPanel>();
    registry.Add<DirectConnectPanel>();
}

// Builds the join windows in code under their ids, with their logic, and
// keeps the arguments each was opened with.
class JoinWindows final : public WidgetLoader {
public:
    // Each builder fills an empty window with the parts its panel looks up and returns the name of
    // the panel's class. The bounds matter: the layout tests calculate with them.
    explicit JoinWindows(LayoutContent& content) : content_(content) {
        builders_[std::string(Ids::ConnectingWindow)] = [](WidgetNode& w) {
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(w, Ids::AbortButton, {10, 80, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(w, Ids::DescriptionLabel, {10, 30, 200, 10});
            return "ConnectingPanel";
        };
        builders_[std::string(Ids::ConnectionFailedWindow)] = [](WidgetNode& w) {
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(w, Ids::AbortButton, {10, 80, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(w, ConnectionFailedPanel::QuitButtonId,
                                                                    {80, 80, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(w, ConnectionFailedPanel::RetryButtonId,
                                                                    {150, 80, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(w, Ids::TitleLabel, {10, 5, 200, 10});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(w, Ids::DescriptionLabel, {10, 30, 200, 10});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(w, ConnectionFailedPanel::PasswordPromptId,
                                                                    {10, 45, 200, 10});
            // Its y of 30 equals that of the reason label, so showing the password row changes no
            // size until a test moves the input.
            Veltor::Testing::AddRegularWidgetPart<TextInputControl>(w, ConnectionFailedPanel::PasswordInputId,
                                                                    {10, 30, 100, 20});
            Veltor::Testing::AddRegularWidgetPart<WidgetNode>(w, ConnectionFailedPanel::PasswordCaptionId,
                                                              {10, 30, 40, 20});
            Veltor::Testing::AddRegularWidgetPart<WidgetNode>(w, ConnectionFailedPanel::BackgroundId, {0, 0, 300, 120});
            return "ConnectionFailedPanel";
        };
        builders_[std::string(Ids::ContentSwitchWindow)] = [](WidgetNode& w) {
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(w, Ids::AbortButton, {10, 80, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(w, ContentSwitchPanel::SwitchButtonId,
                                                                    {80, 80, 60, 20});
            // The icon and both labels lie inside this box, so their x counts from its left edge.
            // The icon is 30 wide, the title starts at 40 and the version at 37.
            auto box = Veltor::Testing::AddRegularWidgetPart<WidgetNode>(w, ContentSwitchPanel::ContainerId,
                                                                         {20, 10, 130, 40});
            Veltor::Testing::AddRegularWidgetPart<PictureControl>(*box, ContentSwitchPanel::IconId, {0, 0, 30, 30});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*box, ContentSwitchPanel::TitleLabelId,
                                                                    {40, 0, 100, 10});
            Veltor::Testing::AddRegularWidgetPart<TextLabelControl>(*box, ContentSwitchPanel::VersionLabelId,
                                                                    {37, 15, 100, 10});
            return "ContentSwitchPanel";
        };
        builders_["DIRECTCONNECT_PANEL"] = [](WidgetNode& w) {
            Veltor::Testing::AddRegularWidgetPart<TextInputControl>(w, DirectConnectPanel::HostInputId,
                                                                    {10, 10, 150, 20});
            Veltor::Testing::AddRegularWidgetPart<TextInputControl>(w, DirectConnectPanel::PortInputId,
                                                                    {170, 10, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(w, DirectConnectPanel::JoinButtonId,
                                                                    {10, 80, 60, 20});
            Veltor::Testing::AddRegularWidgetPart<ClickableControl>(w, Ids::BackButton, {80, 80, 60, 20});
            return "DirectConnectPanel";
        };
    }

    // Builds the window, records it, adds it to its parent and then starts its logic. The order
    // matters: the logic looks its parts up by id, so the builder must have run before
    // InitializeLogic.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        auto window = std::make_shared<WidgetNode>();
        window->Id = std::string(id);
        window->Bounds = IntRect(50, 100, 300, 120);
        // An id without a builder throws std::out_of_range here, so a panel that opens an
        // unexpected window makes the test fail.
        window->LogicNames = {builders_.at(std::string(id))(*window)};
        opened.emplace_back(id);
        // Copied before the content is added below, so the recorded arguments are just those the
        // opener passed. The join loop test compares their exact keys.
        openedWith.push_back(args);
        if (parent != nullptr) parent->AddChild(window);
        // The content is an extra argument of this loader for the panel's logic, held by an object
        // that lives until the function returns.
        WidgetArgScope content(args, WidgetArgKeys::Content, static_cast<LayoutContent*>(&content_));
        window->InitializeLogic(args);
        return window;
    }

    std::vector<std::string> opened;
    std::vector<WidgetArgs> openedWith;

private:
    LayoutContent& content_;
    std::map<std::string, std::function<const char*(WidgetNode&)>> builders_;
};

class ServerJoinTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        const std::vector<std::string> files = {"join.ftl"};
        // Texts come from the in-memory file below, so the expected sentences are the real result
        // of key and variables.
        Localization::Shared().Initialize("en", files, translations);
        // Saved before the first change, so TearDown puts back the state the test found.
        saved_ = CoreState();
        CoreState().ReplayFolder = folder.Path() / "Replays";
        // Other handlers may be registered already, so the tests compare with this number and not
        // with zero.
        handlersBefore = ApplicationCore::ConnectionStateChanged().Count();
        root.SetLoader(&windows);
    }
    void TearDown() override {
        // The windows go first, while the manager and the hooks their logic may use are still
        // there. What follows clears the state shared with later tests, so that none of them
        // starts with an old manager, external content, switch hook or queued action.
        root.Reset();
        root.SetLoader(nullptr);
        SetCurrentFrameCommandManager(nullptr);
        CurrentExternalContent().reset();
        SetExternalContentSwitchHook(nullptr);
        ReplaceSharedDelayedActionQueue();
        CoreState() = saved_;
        TextFieldTest::TearDown();
    }

    // Needs an open window. After a panel opens another one this is the new window, so a reference
    // taken earlier must not be used for the new one.
    WidgetNode& Top() { return *root.TopWindow(); }
    template <class T = ClickableControl>
    T& Part(std::string_view id) {
        return Top().GetByIdOrFail<T>(id);
    }
    std::string TextOf(std::string_view id) { return Part<TextLabelControl>(id).TextSource().value_or("<none>"); }
    FrameCommandManager& Manager() { return *CurrentFrameCommandManager(); }
    // Raises the event for the current manager but with the given connection, on the calling
    // thread, so the result can be checked on the next line. The connection is passed by address
    // and must live through the call.
    void Report(FrameConnection& connection, std::optional<std::string> password = std::nullopt) {
        ApplicationCore::ConnectionStateChanged().Raise(CurrentFrameCommandManager(), password, &connection);
    }
    // Opens the failure window over the fake connection from a connecting window.
    void FailJoin(const std::string& password = "first") {
        ConnectingPanel::OpenPanelWithCallback(
            target, password, [this] { events.push_back("connect"); }, [this] { events.push_back("abort"); });
        // The state is set before the report, because the panel reads it from the connection it is
        // handed. With external content present, the same steps end in the content switch window.
        fake.Set(ConnectionState::NotConnected);
        Report(fake, password);
    }

    // Just the keys these tests read. The two titles take the target and the connecting line takes
    // the endpoint, which shows that the variables are passed on.
    Veltor::Testing::MemoryFileSystem translations{{"join.ftl",
                                                    "label-connecting-to-endpoint = Connecting to { $endpoint }\n"
                                                    "label-connection-failed-title = No game at { $target }\n"
                                                    "label-connection-failed-default = Unknown failure\n"
                                                    "label-connection-lost-title = Lost { $target }\n"
                                                    "label-connection-lost-host-left = The host left\n"
                                                    "label-connection-password-not-required = No password\n"
                                                    "server-full = The server is full\n"
                                                    "notification-mod-switch-failed = The switch failed\n"}};
    Veltor::Testing::TestLayoutContent content{{}, &RegisterJoinPanels};
    JoinWindows windows{content};
    Veltor::Testing::TempDirectory folder;
    // No game host listens on port 9 of the loopback address.
    EndpointList target = EndpointList::CreateSingle("127.0.0.1", 9);
    // Has the same endpoints as the real connection, so titles and retries show the same address
    // whichever of the two they read.
    FakeJoinConnection fake{target};
    std::vector<std::string> events;
    // Set in SetUp; a listening connecting window makes the count one higher.
    std::size_t handlersBefore = 0;
    ApplicationCoreState saved_;
};

// Goes once around the loop: connecting, failed, retried with a new password, connected. Then it
// fails and retries again, to see that the abort action passed at the start survives the change of
// windows.
TEST_F(ServerJoinTest, TheJoinLoopRetriesWithTheNewPasswordAndKeepsTargetAndActions) {
    ConnectingPanel::OpenPanelWithCallback(
        target, "first", [this] { events.push_back("connect"); }, [this] { events.push_back("abort"); });
    ASSERT_EQ(windows.opened, std::vector<std::string>{std::string(Ids::ConnectingWindow)});
    EXPECT_EQ(TextOf(Ids::DescriptionLabel), "Connecting to 127.0.0.1:9");
    // Opening the window starts a real connection to the target and makes it the current
    // manager's. The reports below still carry the fake one, so the outcome does not depend on the
    // network.
    auto* network = dynamic_cast<NetworkConnection*>(&Manager().Connection());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->Endpoints(), target);
    EXPECT_EQ(CoreState().LastPassword, "first");
    EXPECT_EQ(ApplicationCore::ConnectionStateChanged().Count(), handlersBefore + 1);

    // Neither value stands for joined or failed, so the window keeps waiting.
    for (int32_t state : {0, 2}) {
        fake.Set(static_cast<ConnectionState>(state));
        Report(fake);
        EXPECT_EQ(root.WindowCount(), 1u) << state;
    }
    fake.Set(ConnectionState::NotConnected);
    Report(fake, "first");
    ASSERT_EQ(windows.opened.back(), Ids::ConnectionFailedWindow);
    EXPECT_EQ(root.WindowCount(), 1u) << "the connecting window closed first";
    // The connecting window took its handler away, so a further report cannot open a second
    // failure window.
    EXPECT_EQ(ApplicationCore::ConnectionStateChanged().Count(), handlersBefore);
    const WidgetArgs& failure = windows.openedWith.back();
    // The exact keys in the order the arguments are walked. The quit key is there although nothing
    // was given for it.
    std::vector<std::string> keys;
    for (const auto& [key, value] : failure) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{std::string(Ids::Manager), std::string(Ids::Connection),
                                              std::string(Ids::Password), std::string(Ids::OnAbort),
                                              std::string(Ids::OnQuit), std::string(Ids::OnRetry)}));
    // The cast succeeds, since the value has the action's type, and gives an empty action. The
    // panel hides the quit button for that.
    EXPECT_FALSE(std::any_cast<JoinAction>(failure.Get(std::string(Ids::OnQuit)))) << "the quit key holds no action";
    EXPECT_EQ(std::any_cast<std::string>(failure.Get(std::string(Ids::Password))), "first");

    // The password row counts only when the server rejected the password, so this comes before the
    // retry; otherwise the typed text would be ignored.
    Manager().SetPasswordRejected(true);
    Part<TextInputControl>(ConnectionFailedPanel::PasswordInputId).SetText("second");
    Part(ConnectionFailedPanel::RetryButtonId).Activated();
    ASSERT_EQ(windows.opened.back(), Ids::ConnectingWindow);
    EXPECT_EQ(CoreState().LastPassword, "second");
    // Retrying starts a new connection, and its endpoints must be those of the first call.
    EXPECT_EQ(dynamic_cast<NetworkConnection&>(Manager().Connection()).Endpoints(), target);

    fake.Set(ConnectionState::Connected);
    Report(fake);
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    EXPECT_EQ(root.WindowCount(), 0u);
    // The same report once more. The handler left with the window, so the connect action does not
    // run a second time.
    Report(fake);
    EXPECT_EQ(events, std::vector<std::string>{"connect"}) << "a closed panel hears nothing more";

    // The retried window still aborts with the first call's action.
    FailJoin();
    Part(ConnectionFailedPanel::RetryButtonId).Activated();
    Part(Ids::AbortButton).Activated();
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "abort"}));
}

// A connection can still report after the player has given up. Abort runs its action once, closes
// the window and removes the handler, so the late Connected finds nobody listening.
TEST_F(ServerJoinTest, AfterAbortTheOldConnectionFindsNoHandler) {
    ConnectingPanel::OpenPanelWithCallback(
        target, "", [this] { events.push_back("connect"); }, [this] { events.push_back("abort"); });
    Part(Ids::AbortButton).Activated();
    EXPECT_EQ(events, std::vector<std::string>{"abort"});
    EXPECT_EQ(root.WindowCount(), 0u);
    EXPECT_EQ(ApplicationCore::ConnectionStateChanged().Count(), handlersBefore);
    fake.Set(ConnectionState::Connected);
    Report(fake);
    EXPECT_EQ(events, std::vector<std::string>{"abort"});

    // A window closed with all the others leaves no handler either.
    ConnectingPanel::OpenPanelWithCallback(
        target, "", [this] { events.push_back("connect"); }, nullptr);
    // This way no button runs, so the handler's removal cannot hang on the abort action, which is
    // null here.
    root.CloseAllWindows();
    EXPECT_EQ(ApplicationCore::ConnectionStateChanged().Count(), handlersBefore);
    // The window is opened inside the macro so that a handler is listening. A report without a
    // connection then raises the error instead of passing unnoticed.
    EXPECT_THROW(ConnectingPanel::OpenPanelWithCallback(target, "", nullptr, nullptr);
                 ApplicationCore::ConnectionStateChanged().Raise(CurrentFrameCommandManager(), std::nullopt, nullptr),
                 NullReferenceError);
}

// The server's own error comes first, then the connection's, then the default text. The first is a
// key and is translated, "server-full" to "The server is full"; "refused" is shown as it stands.
TEST_F(ServerJoinTest, TheFailureWindowsReasonTitleAndButtons) {
    struct Case {
        std::optional<std::string> serverError;
        std::optional<std::string> connectionError;
        std::string reason;
    };
    const Case cases[] = {
        {"server-full", "refused", "The server is full"},
        {std::nullopt, "refused", "refused"},
        {std::nullopt, std::nullopt, "Unknown failure"},
    };
    for (const Case& c : cases) {
        fake.error = c.connectionError;
        ConnectingPanel::OpenPanelWithCallback(target, "first", nullptr, nullptr);
        // Set after the window has opened, because opening puts this join's manager in place, and
        // before the report, which makes the failure window read it.
        Manager().SetServerError(c.serverError);
        fake.Set(ConnectionState::NotConnected);
        Report(fake, "first");
        EXPECT_EQ(TextOf(Ids::DescriptionLabel), c.reason);
        EXPECT_EQ(TextOf(Ids::TitleLabel), "No game at 127.0.0.1:9");
        root.CloseAllWindows();
    }

    FailJoin();
    EXPECT_TRUE(Part(Ids::AbortButton).IsVisible());
    EXPECT_FALSE(Part(ConnectionFailedPanel::QuitButtonId).IsVisible()) << "no quit action, no quit button";
    EXPECT_FALSE(Part<TextInputControl>(ConnectionFailedPanel::PasswordInputId).IsVisible());
    EXPECT_FALSE(Part<WidgetNode>(ConnectionFailedPanel::PasswordCaptionId).IsVisible());
    // Focus is given only together with a visible password row.
    EXPECT_FALSE(Part<TextInputControl>(ConnectionFailedPanel::PasswordInputId).HasKeyboardFocus())
        << "a hidden field would take every key";
    // The hidden input's text is not used: the opening password is.
    Part<TextInputControl>(ConnectionFailedPanel::PasswordInputId).SetText("typed");
    Part(ConnectionFailedPanel::RetryButtonId).Activated();
    ASSERT_EQ(windows.opened.back(), Ids::ConnectingWindow);
    EXPECT_EQ(CoreState().LastPassword, "first");

    // With the password row: Enter retries with what was typed, Escape aborts.
    for (Keycode key : {Keycode::Return, Keycode::Escape}) {
        fake.Set(ConnectionState::NotConnected);
        // Set before the report, so the failure window already opens with its password row and
        // gives the input the focus the key press needs.
        Manager().SetPasswordRejected(true);
        Report(fake, CoreState().LastPassword);
        auto& input = Part<TextInputControl>(ConnectionFailedPanel::PasswordInputId);
        EXPECT_TRUE(input.HasKeyboardFocus());
        input.SetText("typed");
        // In the first round Return retries and leaves a connecting window, which the second
        // round's report turns into a failure window again. Escape then ends the loop with the
        // abort action.
        EXPECT_TRUE(Press(key));
    }
    // Both rounds type the same word, but only the retry passes it on; Escape starts no
    // connection. One abort and no window left show that each key did just its own work.
    EXPECT_EQ(CoreState().LastPassword, "typed");
    EXPECT_EQ(events, std::vector<std::string>{"abort"});
    EXPECT_EQ(root.WindowCount(), 0u);
}

// A connection that ends while its game runs was no failed join: the window
// says it was lost, that the host left when the host closed it, and nothing
// about passwords.
TEST_F(ServerJoinTest, TheWindowOfAGameWhoseConnectionEndedSaysItWasLost) {
    // What counts as running is the network frame: 120 for a running game, 0 for one that has not
    // begun. The plain text for an ended connection becomes "The host left" only in a running
    // game; before that it is shown as it is. A server error wins in both.
    struct Case {
        bool running;
        std::optional<std::string> serverError;
        std::optional<std::string> connectionError;
        std::string title;
        std::string reason;
    };
    const std::string ended(NetworkConnection::ConnectionEndedText);
    const Case cases[] = {
        {true, std::nullopt, ended, "Lost 127.0.0.1:9", "The host left"},
        {true, std::nullopt, std::nullopt, "Lost 127.0.0.1:9", "The host left"},
        {true, std::nullopt, "A packet from the host could not be handled", "Lost 127.0.0.1:9",
         "A packet from the host could not be handled"},
        {true, "server-full", ended, "Lost 127.0.0.1:9", "The server is full"},
        {false, std::nullopt, ended, "No game at 127.0.0.1:9", ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        fake.error = c.connectionError;
        fake.Set(ConnectionState::NotConnected);
        // The failure window is opened directly here, without a connecting window before it, so
        // the manager must be started by hand and the frame set before the panel reads it.
        FrameCommandManager& manager = StartNetworkGame(target, std::string(), false);
        manager.SetNetworkFrame(c.running ? 120 : 0);
        manager.SetServerError(c.serverError);
        // The six keys a failed join would pass. The empty abort and retry actions still have
        // their exact types, since the values are read back by type.
        WidgetArgs args;
        args.Set(std::string(Ids::Manager), &manager);
        args.Set(std::string(Ids::Connection), static_cast<FrameConnection*>(&fake));
        args.Set(std::string(Ids::Password), std::string());
        args.Set(std::string(Ids::OnAbort), JoinAction());
        args.Set(std::string(Ids::OnQuit), JoinAction([this] { events.push_back("quit"); }));
        args.Set(std::string(Ids::OnRetry), JoinRetryAction());
        root.OpenWindow(Ids::ConnectionFailedWindow, args);
        EXPECT_EQ(TextOf(Ids::TitleLabel), c.title);
        EXPECT_EQ(TextOf(Ids::DescriptionLabel), c.reason);
        // The prompt is hidden and empty for a game that was running. Otherwise it says that no
        // password was required, as none was rejected.
        EXPECT_EQ(Part<TextLabelControl>(ConnectionFailedPanel::PasswordPromptId).IsVisible(), !c.running);
        EXPECT_EQ(TextOf(ConnectionFailedPanel::PasswordPromptId), c.running ? "" : "No password");
        root.CloseAllWindows();
    }
}

// The first part presses quit, the second checks how the window makes room for the password row.
// Both open the window with the same arguments.
TEST_F(ServerJoinTest, QuitDisablesEveryButtonAndThePasswordRowGrowsThePanelOnce) {
    auto* connection = &fake;
    WidgetArgs args;
    args.Set(std::string(Ids::Manager), &StartNetworkGame(target, std::string(), false));
    args.Set(std::string(Ids::Connection), static_cast<FrameConnection*>(connection));
    args.Set(std::string(Ids::Password), std::string());
    args.Set(std::string(Ids::OnAbort), JoinAction([this] { events.push_back("abort"); }));
    args.Set(std::string(Ids::OnQuit), JoinAction([this] { events.push_back("quit"); }));
    args.Set(std::string(Ids::OnRetry), JoinRetryAction());
    root.OpenWindow(Ids::ConnectionFailedWindow, args);
    ClickableControl& quit = Part(ConnectionFailedPanel::QuitButtonId);
    EXPECT_TRUE(quit.IsVisible());
    // The retry action is empty, so its button is hidden, just as the quit button is without a
    // quit action.
    EXPECT_FALSE(Part(ConnectionFailedPanel::RetryButtonId).IsVisible());
    quit.Activated();
    EXPECT_EQ(events, std::vector<std::string>{"quit"});
    // The hidden retry button is included: after quit, neither a click nor a key tied to a button
    // can start a second action.
    for (std::string_view id :
         {Ids::AbortButton, ConnectionFailedPanel::QuitButtonId, ConnectionFailedPanel::RetryButtonId})
        EXPECT_TRUE(Part(id).IsDisabledNow()) << id;
    root.CloseAllWindows();

    // The panel changes by the input's y minus the label's. An input at 33 gives 3: height 120 + 3
    // = 123, buttons 80 + 3 = 83, and the panel moves up by half, 3 / 2 = 1, to 99. An input at 27
    // gives -3: height 117, buttons 77, and -3 / 2 = -1 moves it down to 101, since integer
    // division cuts towards zero.
    struct Case {
        int32_t inputY;
        int32_t panelY;
        int32_t panelHeight;
        int32_t buttonY;
    };
    // The reason label sits at y 30, the panel at y 100 with height 120.
    const Case cases[] = {{27, 101, 117, 77}, {33, 99, 123, 83}, {30, 100, 120, 80}};
    for (const Case& c : cases) {
        Manager().SetPasswordRejected(false);
        root.OpenWindow(Ids::ConnectionFailedWindow, args);
        // Moved after opening and before the first tick, so the layout step meets the changed
        // position.
        Part<TextInputControl>(ConnectionFailedPanel::PasswordInputId).Bounds.Y = c.inputY;
        root.TickAll();
        EXPECT_EQ(Top().Bounds.Y, 100) << "no password row, no change";
        Manager().SetPasswordRejected(true);
        // The row appears with the first tick and the second must change nothing. Growing on both
        // would make the height 126 for an input at 33.
        root.TickAll();
        root.TickAll();
        EXPECT_EQ(Top().Bounds.Y, c.panelY) << c.inputY;
        EXPECT_EQ(Top().Bounds.Height, c.panelHeight) << c.inputY;
        EXPECT_EQ(Part(Ids::AbortButton).Bounds.Y, c.buttonY) << c.inputY;
        EXPECT_EQ(Part(ConnectionFailedPanel::RetryButtonId).Bounds.Y, c.buttonY) << c.inputY;
        // Abort and retry move with the row while the hidden quit button stays at its built place.
        EXPECT_EQ(Part(ConnectionFailedPanel::QuitButtonId).Bounds.Y, 80);
        EXPECT_EQ(Part<WidgetNode>(ConnectionFailedPanel::BackgroundId).Bounds.Height, c.panelHeight);
        EXPECT_TRUE(Part<WidgetNode>(ConnectionFailedPanel::PasswordCaptionId).IsVisible());
        root.CloseAllWindows();
    }
}

// Goes through icon choice, layout, a version too wide for its label, the launch, a launch that
// fails and a host name that must not reach one.
TEST_F(ServerJoinTest, TheContentSwitchShowsTheOtherContentAndRelaunchesIntoIt) {
    auto sheet = UiTesting::PlainSheet();
    // The sizes 8, 16 and 24 belong to the scales 1, 2 and 3. The sprites are compared by pointer,
    // so the test sees which one was picked.
    auto icon1 = UiTesting::MakeSprite(sheet, {0, 0, 8, 8});
    auto icon2 = UiTesting::MakeSprite(sheet, {8, 0, 16, 16});
    auto icon3 = UiTesting::MakeSprite(sheet, {24, 0, 24, 24});
    struct IconCase {
        float scale;
        bool has2;
        bool has3;
        std::shared_ptr<const SpriteFrame> shown;
    };
    // Above scale 1 the second icon is used and above 2 the third: 2.0 still takes the second, 2.5
    // the third. A missing icon falls back to a smaller one, so 1.5 without the second takes the
    // first although the third exists.
    const IconCase icons[] = {{1.0f, true, true, icon1}, {1.5f, true, true, icon2},  {2.0f, true, true, icon2},
                              {2.5f, true, true, icon3}, {2.5f, true, false, icon2}, {2.5f, false, false, icon1},
                              {1.5f, false, true, icon1}};
    for (const IconCase& c : icons) {
        ExternalContentReference reference{
            "other", "T", "V", icon1, c.has2 ? icon2 : nullptr, c.has3 ? icon3 : nullptr};
        EXPECT_EQ(ContentSwitchPanel::IconForScale(reference, c.scale), c.shown) << c.scale;
    }

    // The e in the notes below is the right edge of the longer text. "Other" has 5 characters, 40
    // + 50 = 90; "1.0" ends at 37 + 30 = 67, so 90 counts. "1234567" ends at 37 + 70 = 107. The
    // box stays centred by moving half the difference: (130 - 120) / 2 = 5 to the right, (130 -
    // 137) / 2 = -3 to the left.
    struct LayoutCase {
        std::string version;
        bool hasIcon1;
        int32_t titleX;
        int32_t versionX;
        int32_t containerWidth;
        int32_t containerX;
    };
    // The title label at x 40 and the version label at x 37, 100 wide; 10
    // pixels a character; the icon 30 wide; the container at x 20, 130 wide.
    const LayoutCase layouts[] = {
        {"1.0", true, 40, 37, 120, 25},     // e 90 + 30: 10 narrower, right by 5
        {"1.0", false, 0, 0, 60, 55},       // the labels onto the icon: e 90 - 30
        {"1234567", true, 40, 37, 137, 17}, // e 107 + 30: 7 wider, left by 3
    };
    for (const LayoutCase& c : layouts) {
        // Set before the join fails. Its presence is what makes the failed join open the switch
        // window in place of the failure window.
        CurrentExternalContent() = std::make_shared<const ExternalContentReference>(
            ExternalContentReference{"other", "Other", c.version, c.hasIcon1 ? icon1 : nullptr, icon2, nullptr});
        FailJoin();
        ASSERT_EQ(windows.opened.back(), Ids::ContentSwitchWindow);
        EXPECT_EQ(TextOf(ContentSwitchPanel::TitleLabelId), "Other");
        EXPECT_EQ(Part<TextLabelControl>(ContentSwitchPanel::TitleLabelId).Bounds.X, c.titleX) << c.version;
        EXPECT_EQ(Part<TextLabelControl>(ContentSwitchPanel::VersionLabelId).Bounds.X, c.versionX) << c.version;
        EXPECT_EQ(Part<WidgetNode>(ContentSwitchPanel::ContainerId).Bounds.Width, c.containerWidth) << c.version;
        EXPECT_EQ(Part<WidgetNode>(ContentSwitchPanel::ContainerId).Bounds.X, c.containerX) << c.version;
        EXPECT_EQ(Part<PictureControl>(ContentSwitchPanel::IconId).SpriteSource(), c.hasIcon1 ? icon1 : nullptr);
        root.CloseAllWindows();
    }

    // A text wider than its label is cut to it, and the label to the cut text.
    CurrentExternalContent() = std::make_shared<const ExternalContentReference>(
        ExternalContentReference{"other", "Other", "12345678901234", icon1, nullptr, nullptr});
    FailJoin();
    const TextLabelControl& cut = Part<TextLabelControl>(ContentSwitchPanel::VersionLabelId);
    // Fourteen characters need 140 pixels and the label has 100. The exact cut is left open; the
    // text must differ from the full one and the label must not be wider than before.
    EXPECT_NE(TextOf(ContentSwitchPanel::VersionLabelId), "12345678901234");
    EXPECT_LE(cut.Bounds.Width, 100);
    // The version sets the width only while it reaches beyond the title's edge at 90, that is with
    // a cut label wider than 53.
    EXPECT_EQ(Part<WidgetNode>(ContentSwitchPanel::ContainerId).Bounds.Width, 37 + cut.Bounds.Width + 30);
    root.CloseAllWindows();

    std::vector<std::vector<std::string>> launches;
    bool launchWorks = true;
    // Takes the place of starting a program and answers what launchWorks says at that moment. It
    // refers to locals of this test, so it must not be called once the body has ended; TearDown
    // removes it.
    SetExternalContentSwitchHook([&](const std::string& program, const std::vector<std::string>& arguments) {
        EXPECT_FALSE(program.empty());
        launches.push_back(arguments);
        return launchWorks;
    });
    FailJoin("secret");
    EXPECT_TRUE(Part(Ids::AbortButton).IsVisible());
    Part(ContentSwitchPanel::SwitchButtonId).Activated();
    ASSERT_EQ(launches.size(), 1u);
    // The complete argument list: the content's id and the address to join. The password "secret"
    // is not part of it.
    EXPECT_EQ(launches[0], (std::vector<std::string>{"Mod=other", "Launch.Connect=127.0.0.1:9"}));

    launchWorks = false;
    // The window is still open after the launch that worked, so the same button can be pressed
    // again, this time with a launch that fails.
    Part(ContentSwitchPanel::SwitchButtonId).Activated();
    ASSERT_EQ(windows.opened.back(), Ids::ConnectionFailedWindow);
    // The failed switch is stored as a server error key, which comes before the connection's
    // error, so the failure window shows its translation. One window is left: the switch window
    // was replaced, not covered.
    EXPECT_EQ(Manager().ServerError(), std::string(ContentSwitchPanel::SwitchFailedKey));
    EXPECT_EQ(TextOf(Ids::DescriptionLabel), "The switch failed");
    EXPECT_EQ(root.WindowCount(), 1u);
    Part(ConnectionFailedPanel::RetryButtonId).Activated();
    EXPECT_EQ(CoreState().LastPassword, "secret") << "a retry keeps the join's password";
    root.CloseAllWindows();

    // A host that is neither a name nor an address never reaches a launch.
    launches.clear();
    // The join itself goes to the valid target; only the reported connection has the odd host.
    // That no launch follows shows that the address is taken from that connection.
    FakeJoinConnection odd{EndpointList::CreateSingle("-oops", 9)};
    ConnectingPanel::OpenPanelWithCallback(target, "", nullptr, nullptr);
    odd.Set(ConnectionState::NotConnected);
    Report(odd);
    EXPECT_FALSE(Part(Ids::AbortButton).IsVisible()) << "no abort action, no abort button";
    Part(ContentSwitchPanel::SwitchButtonId).Activated();
    EXPECT_TRUE(launches.empty());
    // The refused host ends in the same window as a failed launch.
    EXPECT_EQ(windows.opened.back(), Ids::ConnectionFailedWindow);

    struct HostCase {
        std::string host;
        bool allowed;
    };
    // IPv6 addresses pass with or without brackets. Refused are a hyphen at either end, a space,
    // an empty part between two dots, an empty host and a character such as the semicolon.
    const HostCase hosts[] = {{"example.org", true}, {"127.0.0.1", true}, {"::1", true},   {"[::1]", true},
                              {"-x", false},         {"a b", false},      {"a..b", false}, {"", false},
                              {"host-", false},      {"x;rm", false}};
    for (const HostCase& c : hosts) EXPECT_EQ(ContentSwitchPanel::IsHostNameOrAddress(c.host), c.allowed) << c.host;
}

// Adds real settings to the join windows, since the direct connect panel reads the last server
// from them and saves it there.
class DirectConnectTest : public ServerJoinTest {
protected:
    void SetUp() override {
        ServerJoinTest::SetUp();
        // The settings are shared by the process, so an earlier set is dropped before new ones are
        // read. The launch argument puts their file into this test's own folder, away from the
        // player's settings.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments(
            {std::string(UserSettings::PathLaunchKey) + "=" + (folder.Path() / "settings.yaml").string()}));
    }
    void TearDown() override {
        ResetSettingsForTesting();
        ServerJoinTest::TearDown();
    }
    // Without an endpoint the window waits for the player. The argument is set even then, as an
    // empty optional, so the panel finds the type it expects.
    void Open(std::optional<EndpointList> endpoint = std::nullopt) {
        WidgetArgs args;
        args.Set(std::string(DirectConnectPanel::OnExitArgument), JoinAction([this] { events.push_back("exit"); }));
        args.Set(std::string(DirectConnectPanel::OnConnectedArgument),
                 JoinAction([this] { events.push_back("connected"); }));
        args.Set(std::string(DirectConnectPanel::EndpointArgument), std::move(endpoint));
        root.OpenWindow("DIRECTCONNECT_PANEL", args);
    }
    TextInputControl& Host() { return Part<TextInputControl>(DirectConnectPanel::HostInputId); }
    TextInputControl& Port() { return Part<TextInputControl>(DirectConnectPanel::PortInputId); }
};

TEST_F(DirectConnectTest, PrefillAndPortRules) {
    struct Split {
        std::string last;
        std::string host;
        std::string port;
    };
    // The text is split at the last colon, so the colons inside "[::1]" stay with the host.
    // Without a colon both parts fall back, and "example.org" is not kept as a host. "a:" does
    // have one, so its port is empty and not 1234.
    const Split splits[] = {{"[::1]:7000", "[::1]", "7000"},
                            {"", "127.0.0.1", "1234"},
                            {"example.org", "127.0.0.1", "1234"},
                            {"a:", "a", ""}};
    for (const Split& c : splits)
        EXPECT_EQ(DirectConnectPanel::SplitLastServer(c.last), std::make_pair(c.host, c.port)) << c.last;
    struct PortCase {
        std::string text;
        int32_t port;
    };
    // The same fallback as for creating a server: "65535" is the last port taken, while "65536",
    // "0", "-5" and numbers beyond 32 bits become 1234.
    const PortCase ports[] = {{" 12 ", 12},     {"+80", 80},     {"abc", 1234}, {"", 1234},           {"0", 1234},
                              {"65535", 65535}, {"65536", 1234}, {"-5", 1234},  {"99999999999", 1234}};
    for (const PortCase& c : ports) EXPECT_EQ(DirectConnectPanel::PortOrFallback(c.text), c.port) << c.text;

    // Changed before the window opens, because the inputs are filled at that time.
    CurrentSettings().Player.LastServer = "[::1]:7000";
    Open();
    EXPECT_EQ(Host().Text(), "[::1]");
    EXPECT_EQ(Port().Text(), "7000");
    Host().SetText("");
    // An empty host blocks the join button, and the state follows the input's text while the
    // window is open.
    EXPECT_TRUE(Part(DirectConnectPanel::JoinButtonId).IsDisabledNow());
    Host().SetText("127.0.0.1");
    EXPECT_FALSE(Part(DirectConnectPanel::JoinButtonId).IsDisabledNow());
    Part(Ids::BackButton).Activated();
    EXPECT_EQ(events, std::vector<std::string>{"exit"});
}

TEST_F(DirectConnectTest, JoinStoresTheServerAndAnEndpointArgumentJoinsOnTheNextTick) {
    struct Case {
        std::string host;
        std::string port;
        std::string stored;
        std::string joinedHost;
        int32_t joinedPort;
    };
    // The cleaned port is what gets stored and joined: " 12 " gives 12 and "letters" gives 1234.
    // The brackets of "[::1]" stay in the stored text, where the port follows a colon, but are
    // gone from the endpoint's host.
    const Case cases[] = {{"127.0.0.1", " 12 ", "127.0.0.1:12", "127.0.0.1", 12},
                          {"127.0.0.1", "letters", "127.0.0.1:1234", "127.0.0.1", 1234},
                          {"[::1]", "7000", "[::1]:7000", "::1", 7000}};
    for (const Case& c : cases) {
        Open();
        Host().SetText(c.host);
        Port().SetText(c.port);
        Part(DirectConnectPanel::JoinButtonId).Activated();
        EXPECT_EQ(CurrentSettings().Player.LastServer, c.stored);
        // A second settings object reads the file from disk, which shows that the join saved it
        // and did not just change the value in memory.
        UserSettings reread(folder.Path() / "settings.yaml", LaunchArguments());
        EXPECT_EQ(reread.Player.LastServer, c.stored) << "saved";
        ASSERT_EQ(windows.opened.back(), Ids::ConnectingWindow);
        const EndpointList& joined = dynamic_cast<NetworkConnection&>(Manager().Connection()).Endpoints();
        EXPECT_EQ(joined.Endpoints()[0].Host(), c.joinedHost);
        EXPECT_EQ(joined.Endpoints()[0].Port(), c.joinedPort);
        EXPECT_EQ(CoreState().LastPassword, "");
        root.CloseAllWindows();
    }

    // Connected: the connecting window, then this one close, then the action.
    Open();
    Part(DirectConnectPanel::JoinButtonId).Activated();
    fake.Set(ConnectionState::Connected);
    Report(fake);
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
    // Both windows are gone, the connecting one and the direct connect window beneath it.
    EXPECT_EQ(root.WindowCount(), 0u);

    // A value no case above uses, to see that joining a given endpoint leaves the player's last
    // server alone.
    CurrentSettings().Player.LastServer = "kept:1";
    Open(EndpointList::CreateSingle("127.0.0.1", 4567));
    // With an endpoint the window opens hidden and has not started the join yet, so there is just
    // this one window.
    EXPECT_FALSE(Top().IsVisible());
    EXPECT_EQ(root.WindowCount(), 1u);
    // The join waits in the delayed action queue and starts when the queue is run. The connecting
    // window then lies above the hidden one, which makes two.
    RunDueDelayedActions();
    ASSERT_EQ(root.WindowCount(), 2u);
    EXPECT_EQ(dynamic_cast<NetworkConnection&>(Manager().Connection()).Endpoints(),
              EndpointList::CreateSingle("127.0.0.1", 4567));
    EXPECT_EQ(CurrentSettings().Player.LastServer, "kept:1");
    fake.Set(ConnectionState::NotConnected);
    Report(fake);
    // The report has replaced the connecting window with the failure window, so this is the
    // failure window's abort button. Its action makes the hidden window visible again, and the
    // player can change host or port.
    Part(Ids::AbortButton).Activated();
    EXPECT_EQ(root.WindowCount(), 1u) << "an abort comes back to the window";
    EXPECT_TRUE(Top().IsVisible());
}

// The frame loop's report: each change of the current connection's state.
bool ReportUntil(ConnectionState wanted) {
    // Waits for the real network thread by asking every 5 milliseconds, for 10 seconds at most.
    // The event is raised here, on the test's thread, so panels are not called from the network
    // thread; states passed on the way are not reported. On a timeout nothing is raised and the
    // result is false.
    auto& network = dynamic_cast<NetworkConnection&>(CurrentFrameCommandManager()->Connection());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (network.State() != wanted) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ApplicationCore::ConnectionStateChanged().Raise(CurrentFrameCommandManager(), CoreState().LastPassword, &network);
    return true;
}

// The whole path with real sockets: a host that answers lets the join succeed, and a port nobody
// listens on ends in the failure window with the connection's own error text.
TEST_F(ServerJoinTest, JoiningALoopbackHostConnectsAndAClosedPortFails) {
    Veltor::Testing::LoopbackTestHost host;
    ConnectingPanel::OpenPanelWithCallback(
        EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port()), "pw", [this] { events.push_back("connect"); },
        nullptr);
    // Accept comes after the window has opened, since opening it is what makes the client connect.
    ASSERT_TRUE(host.Accept());
    // An accepted socket is not yet a joined game: the connection becomes Connected through this
    // greeting with the matching protocol version.
    host.WriteGreeting(NetworkConnection::ProtocolVersion, 1);
    ASSERT_TRUE(ReportUntil(ConnectionState::Connected));
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    EXPECT_EQ(root.WindowCount(), 0u);

    int32_t closedPort = 0;
    {
        // Lives in its own block, so the host is gone before the join starts. Its port was free a
        // moment ago, and no listener is left to take the connection.
        Veltor::Testing::LoopbackTestHost gone;
        closedPort = gone.EndPoint().Port();
    }
    ConnectingPanel::OpenPanelWithCallback(EndpointList::CreateSingle("127.0.0.1", closedPort), "pw", nullptr, nullptr);
    ASSERT_TRUE(ReportUntil(ConnectionState::NotConnected));
    ASSERT_EQ(windows.opened.back(), Ids::ConnectionFailedWindow);
    const auto& network = dynamic_cast<NetworkConnection&>(Manager().Connection());
    EXPECT_EQ(TextOf(Ids::DescriptionLabel), network.ErrorText().value_or("<none>"));
    // Shows that the password given to ReportUntil's event, read from the core state, reaches the
    // failure window for a retry.
    EXPECT_EQ(std::any_cast<std::string>(windows.openedWith.back().Get(std::string(Ids::Password))), "pw");
}

// A host that answers while the game is still being started (the game
// thread held up, as on a busy machine): the start's report comes before
// the window listens, and the window still learns of it.
TEST_F(ServerJoinTest, AConnectionMadeBeforeTheWindowListensStillJoins) {
    Veltor::Testing::LoopbackTestHost host;
    // A thread of its own is needed, because the main thread is held in the callback below and
    // could not accept the connection it waits for.
    std::thread answer([&host] {
        if (host.Accept()) host.WriteGreeting(NetworkConnection::ProtocolVersion, 1);
    });
    // A copy of the current callback, to be called by the replacement and put back afterwards.
    auto started = CoreState().ConnectionStateCallback;
    CoreState().ConnectionStateCallback = [&](FrameCommandManager& manager, const std::optional<std::string>& password,
                                              FrameConnection& connection) {
        auto& network = dynamic_cast<NetworkConnection&>(connection);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Holds the start until the connection stands, so that the original callback reports
        // Connected while the connecting window is not listening yet. The time limit lets the test
        // fail on its checks instead of hanging.
        while (network.State() != ConnectionState::Connected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        started(manager, password, connection);
    };
    ConnectingPanel::OpenPanelWithCallback(
        EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port()), "", [this] { events.push_back("connect"); },
        nullptr);
    // Put back at once, because the replacement refers to locals of this test.
    CoreState().ConnectionStateCallback = started;
    // Joined before the checks: destroying a thread that is still joinable ends the whole program.
    answer.join();
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    EXPECT_EQ(root.WindowCount(), 0u) << "the connecting window closed";
}

} // namespace ServerJoinPanelsTests
} // namespace Veltor::Common
