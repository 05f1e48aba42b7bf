/*
 * Checks that losing the network link opens one failure window, and that a local game opens none.
 * The fixture fills that window with the controls its panel looks up and counts how often it was
 * loaded. The main test drives a network connection into NotConnected, ticks the watcher, and runs
 * the delayed queue, which is where the window gets loaded. It then builds the failure panel from
 * the recorded arguments and presses Quit.
 */
#include "Veltor.Mods.Common/Screens/DisconnectWatcherPanel.h"

#include "Veltor.Game/Network/ConnectionState.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/Sockets/NetworkSocket.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectionFailedPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include "MatchMenuFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace Veltor::Common {
namespace DisconnectWatcherPanelTests {

using namespace MatchMenuTesting;
using Ids = ServerJoinIds;

// Each reading is ten seconds after the one before: the wait for a host
// is over at once.
class RushingClock final : public MillisecondClock {
public:
    // Returns the value from before the addition: 0, then 10000, then 20000. The counter is atomic
    // so that readings from different threads stay distinct, and mutable because the method is
    // const.
    int64_t NowMilliseconds() const override { return now_.fetch_add(10000); }

private:
    mutable std::atomic<int64_t> now_{0};
};

class WatcherTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base runs first: it gives the root this loader and the rules world its command
        // manager, so both are in place when Start runs below.
        ScreenTest::SetUp();
        loader.build = [](std::string_view id, WidgetNode& window) {
            // Other windows stay the empty containers the loader makes.
            if (id != Ids::ConnectionFailedWindow) return;
            for (std::string_view button :
                 {Ids::AbortButton, ConnectionFailedPanel::QuitButtonId, ConnectionFailedPanel::RetryButtonId})
                AddChildWidget<ClickableControl>(window, button);
            for (std::string_view label :
                 {Ids::TitleLabel, Ids::DescriptionLabel, ConnectionFailedPanel::PasswordPromptId})
                AddChildWidget<TextLabelControl>(window, label);
            AddChildWidget<TextInputControl>(window, ConnectionFailedPanel::PasswordInputId);
            AddChildWidget<ContainerWidget>(window, ConnectionFailedPanel::PasswordCaptionId);
        };
        rules.Start();
    }
    // Counts every load of the window, where Loaded would only tell whether there was one.
    int32_t FailureWindows() const {
        int32_t count = 0;
        for (const std::string& id : loader.loads) count += id == Ids::ConnectionFailedWindow ? 1 : 0;
        return count;
    }
};

TEST_F(WatcherTest, ALocalGameIsNeverWatched) {
    auto widget = std::make_shared<ContainerWidget>();
    DisconnectWatcherPanel watcher(*widget, rules.World(), *manager);
    for (int32_t tick = 0; tick < 20; ++tick) watcher.Tick();
    // Run before counting, so a window that was merely scheduled would show up too.
    RunDelayed();
    EXPECT_FALSE(watcher.Handled());
    EXPECT_EQ(FailureWindows(), 0);
}

TEST_F(WatcherTest, ALostConnectionOpensOneFailureWindowThatOffersOnlyQuit) {
    // A host that refuses every connection.
    RushingClock clock;
    NetworkConnection::Options refusing;
    // A plain pointer, so clock is declared before network and outlives it.
    refusing.Clock = &clock;
    // Ignores the endpoint and throws, so no socket is opened.
    refusing.Connector = [](const IpEndPoint&, std::stop_token) -> std::unique_ptr<NetworkSocket> {
        throw IoError("refused");
    };
    auto network = std::make_shared<FrameCommandManager>(
        std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", 9), std::move(refusing)),
        [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    network->SetGameSetup(std::make_unique<SessionInfo>());
    const auto& connection = dynamic_cast<const NetworkConnection&>(network->Connection());
    // Measured on the real clock, not on RushingClock: a connection that never gives up fails the
    // assertion after ten seconds and does not hang the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (connection.State() != ConnectionState::NotConnected && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(connection.State(), ConnectionState::NotConnected);

    auto widget = std::make_shared<ContainerWidget>();
    DisconnectWatcherPanel watcher(*widget, rules.World(), *network);
    // The ticks let the watcher notice the lost link, but the window is only put on the delayed
    // queue, so nothing is loaded yet.
    for (int32_t tick = 0; tick < 50; ++tick) watcher.Tick();
    EXPECT_TRUE(watcher.Handled());
    EXPECT_EQ(FailureWindows(), 0) << "at the next logic step";
    RunDelayed();
    // A second round of ticks on the same lost link, to show that no further window is scheduled.
    for (int32_t tick = 0; tick < 50; ++tick) watcher.Tick();
    RunDelayed();
    ASSERT_EQ(FailureWindows(), 1);

    const WidgetArgs& args = loader.ArgsOf(Ids::ConnectionFailedWindow);
    std::vector<std::string> keys;
    for (const auto& [key, value] : args) keys.push_back(key);
    // Compares whole lists, so a missing, extra or reordered argument fails.
    EXPECT_EQ(keys, (std::vector<std::string>{std::string(Ids::Manager), std::string(Ids::Password),
                                              std::string(Ids::Connection), std::string(Ids::OnAbort),
                                              std::string(Ids::OnQuit), std::string(Ids::OnRetry)}));
    // Holds the window through the Quit press below, even if the press takes it off the root.
    const std::shared_ptr<WidgetNode> top = root.TopWindow();
    WidgetNode& window = *top;
    // The loader makes bare widgets without logic, so the panel is attached by hand. Each any_cast
    // throws unless the stored type is exactly the one named.
    ConnectionFailedPanel failure(window, *network, network->Connection(),
                                  std::any_cast<std::string>(args.Get(std::string(Ids::Password))),
                                  std::any_cast<JoinAction>(args.Get(std::string(Ids::OnAbort))),
                                  std::any_cast<JoinAction>(args.Get(std::string(Ids::OnQuit))),
                                  std::any_cast<JoinRetryAction>(args.Get(std::string(Ids::OnRetry))));
    // Abort and Retry exist in the window but are hidden; only Quit stays usable.
    EXPECT_FALSE(window.GetByIdOrFail(Ids::AbortButton).IsShown());
    EXPECT_FALSE(window.GetByIdOrFail(ConnectionFailedPanel::RetryButtonId).IsShown());
    EXPECT_TRUE(window.GetByIdOrFail(ConnectionFailedPanel::QuitButtonId).IsShown());

    // Quitting leaves the match: a world that is not run leaves at once,
    // for the main menu rather than the server list it was started from.
    SetCurrentFrameCommandManager(manager);
    // Set to something other than None, so the check below can see that quitting cleared it.
    UiProcessState::Current().PendingMenu = PendingMenuPanel::Multiplayer;
    window.GetByIdOrFail<ClickableControl>(ConnectionFailedPanel::QuitButtonId).Activated();
    // The manager was made current just before the press, so a different one now shows that the
    // match was left.
    EXPECT_NE(CurrentFrameCommandManager(), manager.get());
    EXPECT_EQ(UiProcessState::Current().PendingMenu, PendingMenuPanel::None);
    network->Connection().Dispose();
}

} // namespace DisconnectWatcherPanelTests
} // namespace Veltor::Common
