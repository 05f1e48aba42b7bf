/*
 * Checks how DescribeFrameLoop turns the state of a command manager, its world and its connection
 * into a FrameLoopSample, above all when that sample counts as running. The fixture builds the
 * manager first, then a small world that points to it, and finally hands the world back to the
 * manager. Most tests use a connection that does nothing, so that frames change just where a test
 * sets them. One test talks to a real loopback host and also feeds its samples to FrameLoopStatus,
 * to show that a match that has ended raises no stall.
 */
#include "Veltor.Game/Application/Diagnostics/WatchdogThread.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Application/FrameLoop/FrameLoopStatus.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include "TestSupport/Network/LoopbackTestHost.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace Veltor {
namespace FrameLoopDescriptionTests {

// Sending and receiving do nothing, so no traffic can move the manager's frames. The class name
// matters too: it is the text expected as the connection state.
class StillConnection final : public FrameConnection {
public:
    bool Replay = false;
    int32_t LocalClientIndex() const override { return 1; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t, int32_t, int64_t) override {}
    void Receive(FrameCommandManager&) override {}
    void Dispose() override {}
    bool IsReplay() const override { return Replay; }
};

class FrameLoopDescription : public ::testing::Test {
protected:
    void Build(WorldKind kind) {
        auto connection = std::make_unique<StillConnection>();
        // Taken before the move, so that a test can still switch Replay once the manager owns the
        // connection.
        conn = connection.get();
        Build(kind, std::move(connection));
    }
    void Build(WorldKind kind, std::unique_ptr<FrameConnection> connection) {
        manager = std::make_unique<FrameCommandManager>(
            std::move(connection), [this] { return clock.NowMilliseconds(); },
            [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
        rules.Add("world", {});
        content = std::make_unique<Testing::DescriptorMapContent>(rules.Lookup());
        world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"), manager.get(), kind);
        // World and manager refer to each other, so this link can be made only after both exist.
        manager->SetWorld(world.get());
        // Network frame 5 with catch-up frame 0 is the state in which a match counts as running.
        // The tests then change one condition at a time.
        manager->SetNetworkFrame(5);
        manager->SetCatchUpFrame(0);
    }
    // Members are destroyed in reverse order: the world goes before the manager and the content it
    // was built with, and the clock read by the manager's callback goes last.
    ManualMillisecondClock clock{0};
    StillConnection* conn = nullptr;
    Testing::DescriptorTable rules;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    std::unique_ptr<FrameCommandManager> manager;
    std::unique_ptr<SimulationWorld> world;
};

TEST_F(FrameLoopDescription, WithoutAManagerNothingRuns) {
    const FrameLoopSample sample = DescribeFrameLoop(nullptr, 9);
    EXPECT_FALSE(sample.Running);
    EXPECT_EQ(sample.LocalFrame, -1);
    EXPECT_EQ(sample.NetworkFrame, -1);
    EXPECT_EQ(sample.FirstWaitedClient, -1);
    // The render frame count is the caller's own number and is passed on even without a manager.
    EXPECT_EQ(sample.RenderFrameCount, 9);
    EXPECT_EQ(sample.ConnectionState, FrameLoopStatus::DefaultText);
}

TEST_F(FrameLoopDescription, OnlyAnAdvancingMatchCountsAsRunning) {
    Build(WorldKind::Match);
    FrameLoopSample sample = DescribeFrameLoop(manager.get(), 0);
    EXPECT_TRUE(sample.Running);
    EXPECT_EQ(sample.NetworkFrame, 5);
    EXPECT_EQ(sample.ConnectionState, "StillConnection");

    world->SetPaused(true);
    EXPECT_FALSE(DescribeFrameLoop(manager.get(), 0).Running);
    world->SetPaused(false);

    // Equal frames are not enough: with both at 5 the match does not count as running yet.
    manager->SetCatchUpFrame(5); // still catching up
    EXPECT_FALSE(DescribeFrameLoop(manager.get(), 0).Running);
    manager->SetCatchUpFrame(0);

    conn->Replay = true;
    // A replay with a timestep of 0 stands still, so it is treated like a paused match. With 40 it
    // advances again.
    world->SetReplayTimestep(0);
    EXPECT_FALSE(DescribeFrameLoop(manager.get(), 0).Running);
    world->SetReplayTimestep(40);
    EXPECT_TRUE(DescribeFrameLoop(manager.get(), 0).Running);

    // Before the first network frame nothing has started, whatever the other conditions say.
    manager->SetNetworkFrame(0);
    EXPECT_FALSE(DescribeFrameLoop(manager.get(), 0).Running);
}

// Polls for what the connection's threads do over loopback; the limit only
// makes a broken test fail instead of hanging.
bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the deadline, so work that is already done succeeds without
    // any sleep.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The host leaves mid-match: the match cannot advance any more, and that is
// the end of the game (its window says so), not a stalled loop.
TEST_F(FrameLoopDescription, AMatchWhoseHostLeftDoesNotRun) {
    Testing::LoopbackTestHost host;
    auto connection =
        std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port()));
    // The manager takes the connection over, so this pointer is kept to poll its state.
    const NetworkConnection* network = connection.get();
    Build(WorldKind::Match, std::move(connection));
    ASSERT_TRUE(host.Accept());
    // The connection reaches Connected only through the host's greeting, which has to carry the
    // matching protocol version.
    host.WriteGreeting(NetworkConnection::ProtocolVersion, 1);
    ASSERT_TRUE(WaitUntil([&] { return network->State() == ConnectionState::Connected; }));
    const FrameLoopSample playing = DescribeFrameLoop(manager.get(), 0);
    EXPECT_TRUE(playing.Running);
    EXPECT_EQ(playing.ConnectionState, "Connected");

    host.CloseClient();
    ASSERT_TRUE(WaitUntil([&] { return network->State() == ConnectionState::NotConnected; }));
    const FrameLoopSample left = DescribeFrameLoop(manager.get(), 0);
    EXPECT_FALSE(left.Running);
    EXPECT_EQ(left.ConnectionState, "NotConnected");
    EXPECT_EQ(left.LocalFrame, playing.LocalFrame) << "the world stands where the host left it";

    // The loop goes on drawing the window for a minute: nothing to report.
    FrameLoopStatus status(8);
    status.Reset(0);
    // The status has to see a running game first, or the quiet minute below would prove nothing
    // about the change to not running.
    status.Update("loop", 0, playing);
    for (int64_t t = 100; t <= 60000; t += 100) {
        status.Update("loop", t, left);
        // Updates keep coming every 100 ms, so the loop is not stopped, and the sample is not
        // running, so the frozen local frame does not count either. The limit of 8000 ms passes
        // several times over.
        EXPECT_FALSE(status.CheckStall(t, 8000, 30000)) << t;
    }
}

TEST_F(FrameLoopDescription, AShellMapNeverRuns) {
    // The setup is the same as for a running match except for the kind of world, so the kind alone
    // decides.
    Build(WorldKind::MenuBackground);
    EXPECT_FALSE(DescribeFrameLoop(manager.get(), 0).Running);
}

} // namespace FrameLoopDescriptionTests
} // namespace Veltor
