/*
 * Sends commands, immediate packets and sync values into a LocalEchoConnection and checks how the
 * next Receive hands them to the FrameCommandManager that owns it. Frame commands end up in the
 * queue of client 1, immediate commands at the dispatcher and sync values in SyncValues. The
 * fixture keeps a plain pointer to the connection beside the manager, so a test can send and
 * receive by hand or let the manager's ticks do it. Tests that expect frame data call StartGame
 * first, because the client queues do not exist before it.
 */
#include "Veltor.Game/Network/LocalEchoConnection.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/FramePacketReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace LocalEchoConnectionTests {

class LocalEchoConnectionTest : public ::testing::Test {
protected:
    // The plain pointer is taken before the connection moves into the manager. It stays valid only
    // as long as the manager lives.
    LocalEchoConnectionTest() {
        auto connection = std::make_unique<LocalEchoConnection>();
        echo = connection.get();
        manager = std::make_unique<FrameCommandManager>(
            std::move(connection), [] { return int64_t{0}; },
            [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
        SessionClient local;
        local.Index = 7; // the echo answers as client 1 whatever the setup says
        // The assignment replaces the list and client 1 is appended after it, so client 7 stands
        // first. The last test relies on this order when it erases the first entry.
        manager->GameSetup().Clients = {local};
        SessionClient one;
        one.Index = 1;
        manager->GameSetup().Clients.push_back(one);
        manager->SetCommandDispatcher(
            [this](FrameCommandManager&, SimulationWorld*, int32_t client, const CommandRecord& record) {
                dispatched.push_back(std::to_string(client) + ":" + record.Name());
                // Disposes the manager from inside the dispatch that the connection's own Receive
                // started, so a test can see what Receive still delivers afterwards.
                if (record.Name() == "quit") manager->Dispose();
            });
    }

    static CommandRecord Command(std::string name) {
        return CommandRecord::CreateBasic(std::move(name), nullptr, false);
    }

    // The frames queued for client 1.
    std::vector<int32_t> QueuedFrames() const {
        std::vector<int32_t> frames;
        for (const auto& queue : manager->ClientFrames())
            if (queue.Client == LocalEchoConnection::LocalClient)
                for (const auto& entry : queue.Frames) frames.push_back(entry.Frame);
        return frames;
    }

    LocalEchoConnection* echo = nullptr;
    std::unique_ptr<FrameCommandManager> manager;
    std::vector<std::string> dispatched;
};

TEST_F(LocalEchoConnectionTest, AnEmptyReceiveCallsNothing) {
    EXPECT_EQ(echo->LocalClientIndex(), 1);
    echo->Receive(*manager); // no queues yet: any delivery would fail
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(manager->SyncValues().empty());
}

TEST_F(LocalEchoConnectionTest, TheStartPacketIsTheEmptyDataOfFrameOne) {
    manager->StartGame();
    echo->Receive(*manager);
    // No command was sent, so this one frame comes from StartGame alone.
    EXPECT_EQ(QueuedFrames(), std::vector<int32_t>{1});
    const auto& queue = manager->ClientFrames()[1];
    ASSERT_NE(queue.Frames.front().Packet, nullptr);
    int records = 0;
    for (const CommandRecord& record : FramePacketReader(queue.Frames.front().Packet, nullptr)) {
        (void)record;
        ++records;
    }
    EXPECT_EQ(records, 0);
}

TEST_F(LocalEchoConnectionTest, CommandsSentForAFrameBecomeTheNextFramesData) {
    manager->StartGame();
    echo->Receive(*manager);
    // Frame 1 already holds the start data, so what is sent for frame 1 is queued as frame 2 and
    // what is sent for frame 2 as frame 3.
    std::vector<CommandRecord> one{Command("a")};
    std::vector<CommandRecord> two{Command("b")};
    echo->Send(1, one);
    echo->Send(2, two);
    echo->SendSync(3, 11, 1);
    // The repeated value agrees with the first one, so a single entry remains for frame 3 and the
    // match stays in sync.
    echo->SendSync(3, 11, 1);
    echo->Receive(*manager);
    EXPECT_EQ(QueuedFrames(), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(manager->SyncValues().count(3), 1u);
    EXPECT_EQ(manager->SyncValues().at(3).Hash, 11);
    EXPECT_FALSE(manager->IsOutOfSync());
    echo->Receive(*manager); // nothing is delivered twice
    EXPECT_EQ(QueuedFrames(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(LocalEchoConnectionTest, DisposingDuringAnImmediateCommandStopsOnlyTheImmediatePackets) {
    manager->StartGame();
    // Two commands share the first packet, so the test can tell stopping inside a packet from
    // stopping between packets.
    std::vector<CommandRecord> first{Command("quit"), Command("same packet")};
    std::vector<CommandRecord> second{Command("queued behind")};
    echo->SendImmediate(first);
    echo->SendImmediate(second);
    echo->SendSync(1, 5, 0);
    echo->Receive(*manager);
    EXPECT_EQ(dispatched, std::vector<std::string>{"1:quit"});
    EXPECT_TRUE(echo->Disposed());
    EXPECT_EQ(QueuedFrames(), std::vector<int32_t>{1}); // the frame packets still came
    EXPECT_EQ(manager->SyncValues().count(1), 1u);

    echo->Receive(*manager); // the packet left behind stays queued, and stops again
    // The rest of the first packet is gone for good: "same packet" shows up in neither pass, while
    // the second packet was kept.
    EXPECT_EQ(dispatched, (std::vector<std::string>{"1:quit", "1:queued behind"}));
}

TEST_F(LocalEchoConnectionTest, ALocalGameRunsItsCommandsOneNetworkFrameLater) {
    // The echo delivers frames only as client 1, so client 7 must leave or its queue would stay
    // empty.
    manager->GameSetup().Clients.erase(manager->GameSetup().Clients.begin()); // only client 1
    manager->StartGame();
    manager->IssueCommand(Command("build"));
    std::vector<int32_t> ticksAt;
    for (int step = 0; step < 7; ++step) {
        manager->Tick();
        while (manager->TryTick()) {
            ticksAt.push_back(manager->NetworkFrame());
            // Bounds the inner loop, which would otherwise run for ever if TryTick kept returning
            // true.
            if (ticksAt.size() > 20) break;
        }
    }
    // Frame 1 sends "build"; it runs as the data of frame 2.
    EXPECT_EQ(dispatched, std::vector<std::string>{"1:build"});
    // The command ran with frame 2, so reaching frame 3 shows that the match went on after it.
    EXPECT_GE(manager->NetworkFrame(), 3);
    EXPECT_FALSE(manager->IsOutOfSync());
}

} // namespace LocalEchoConnectionTests
} // namespace Veltor
