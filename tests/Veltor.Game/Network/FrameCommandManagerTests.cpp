/*
 * Drives FrameCommandManager, which keeps the clients of a match in step by holding a tick back
 * until the data for its network frame is there. The fixture supplies a recording connection, a
 * clock moved by hand, a map lookup and a dispatcher that notes which client ran which command.
 * Commands go in through IssueCommand and come out at the connection; Store plays the other
 * direction and queues a client's packet for a frame. StartGame separates the lobby, where map
 * status is reported, from the running match. Tests fill the setup through Build first and start
 * the game afterwards.
 */
#include "Veltor.Game/Network/FrameCommandManager.h"

#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/FramePacketReader.h"
#include "Veltor.Game/Network/Sync/SyncCheckEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace FrameCommandManagerTests {

// Records what the manager hands over; Receive delivers what the test queued.
class RecordingConnection final : public FrameConnection {
public:
    struct Sent {
        int32_t Frame;
        std::vector<std::string> Names;
    };

    // Matches the first client of Build's default list. A test can make the local client unknown
    // by building a list without index 1.
    int32_t LocalIndex = 1;
    bool Replay = false;
    int StartCount = 0;
    bool WasDisposed = false;
    std::vector<Sent> Frames;
    std::vector<std::vector<std::string>> Immediates;
    std::vector<SyncCheckEntry> Syncs;
    std::function<void(FrameCommandManager&)> OnReceive;

    int32_t LocalClientIndex() const override { return LocalIndex; }
    void StartGame() override { ++StartCount; }
    void Send(int32_t frame, std::span<const CommandRecord> commands) override {
        Frames.push_back({frame, NamesOf(commands)});
    }
    void SendImmediate(std::span<const CommandRecord> commands) override { Immediates.push_back(NamesOf(commands)); }
    void SendSync(int32_t frame, int32_t hash, int64_t mask) override { Syncs.push_back({frame, hash, mask}); }
    void Receive(FrameCommandManager& manager) override {
        if (OnReceive) OnReceive(manager);
    }
    void Dispose() override { WasDisposed = true; }
    bool IsReplay() const override { return Replay; }

private:
    // Copies the names out, because a span does not own its records and the manager empties its
    // lists after sending.
    static std::vector<std::string> NamesOf(std::span<const CommandRecord> commands) {
        std::vector<std::string> names;
        for (const CommandRecord& c : commands) names.push_back(c.Name());
        return names;
    }
};

// Without a bot name the client counts as a human player; with one, StartGame leaves it out of the
// frame queues.
SessionClient Client(int32_t index, std::optional<std::string> bot = std::nullopt) {
    SessionClient client;
    client.Index = index;
    client.Bot = std::move(bot);
    return client;
}

// The flag decides the route: immediate commands go out through SendImmediate, the others wait for
// the next network frame.
CommandRecord Command(std::string name, bool immediate = false) {
    CommandRecord record = CommandRecord::CreateBasic(std::move(name), nullptr, false);
    record.SetImmediate(immediate);
    return record;
}

// Without records it still yields a packet, and such an empty packet counts as the client's data
// for the frame.
FrameCommandManager::PacketPtr Packet(std::vector<CommandRecord> records = {}) { return FramePacketWriter(records); }

struct Dispatched {
    int32_t Client;
    std::string Name;
    // Lets a test compare the whole dispatch list, order included, in one expectation.
    bool operator==(const Dispatched&) const = default;
};

class FrameCommandManagerTest : public ::testing::Test {
protected:
    // Clients 1 (local) and 2, interval 3 unless a test changes it.
    void Build(std::vector<SessionClient> clients = {Client(1), Client(2)}) {
        auto connection = std::make_unique<RecordingConnection>();
        // Taken before the move, since the manager owns the connection from then on. The pointer
        // is good only as long as that manager lives; a second Build replaces both.
        conn = connection.get();
        manager = std::make_unique<FrameCommandManager>(
            std::move(connection), [this] { return clock.NowMilliseconds(); },
            [this](const std::string& id) -> std::optional<FrameCommandManager::MapLocalState> {
                // Looked up on each call, so a test can change mapState between two ticks and the
                // manager sees the new value.
                if (id == "known") return mapState;
                return std::nullopt;
            });
        manager->GameSetup().Clients = std::move(clients);
        manager->SetCommandDispatcher(
            [this](FrameCommandManager&, SimulationWorld*, int32_t client, const CommandRecord& record) {
                dispatched.push_back({client, record.Name()});
            });
    }

    // Needed for the local client too: the recording connection does not bring sent frames back,
    // so a test has to store client 1's data itself.
    void Store(int32_t client, int32_t frame, std::vector<CommandRecord> records = {}) {
        manager->StoreClientFrameData(client, frame, Packet(std::move(records)));
    }

    // Declared before the manager, so it is destroyed after the manager whose callback reads it.
    // Time stands still unless a test calls Advance.
    ManualMillisecondClock clock{1000};
    // Status and progress: {4, 10} is reported as "Downloading 10" and {0, 0} as "Available 100".
    FrameCommandManager::MapLocalState mapState{4, 10};
    RecordingConnection* conn = nullptr;
    std::unique_ptr<FrameCommandManager> manager;
    std::vector<Dispatched> dispatched;
};

TEST_F(FrameCommandManagerTest, ConstructorRefusesMissingArguments) {
    auto lookup = [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); };
    auto now = [] { return int64_t{0}; };
    EXPECT_THROW(FrameCommandManager(nullptr, now, lookup), ArgumentNullError);
    EXPECT_THROW(FrameCommandManager(std::make_unique<RecordingConnection>(), nullptr, lookup), ArgumentNullError);
    EXPECT_THROW(FrameCommandManager(std::make_unique<RecordingConnection>(), now, nullptr), ArgumentNullError);
}

// With the interval of 3, local frames 0, 3, 6 and so on need a network frame, and the two ticks
// after each of them run freely. A refused TryTick leaves both counters where they are, so it can
// be called again once data has arrived.
TEST_F(FrameCommandManagerTest, GateWithIntervalThreeNeedsDataAtEveryThirdTick) {
    Build();
    EXPECT_FALSE(manager->TryTick()); // lobby: no game runs
    EXPECT_EQ(manager->LocalFrame(), 0);

    manager->StartGame();
    EXPECT_EQ(manager->NetworkFrame(), 1);
    EXPECT_EQ(conn->StartCount, 1);

    // Frame 1: the local client's data is not needed to pass the first
    // check, but the frame itself needs everybody's.
    EXPECT_FALSE(manager->TryTick());
    EXPECT_EQ(manager->WaitingReason(), FrameCommandManager::OtherClientsWaitingReason);
    // Client 1 has no data either, but this first check counts the other clients only.
    EXPECT_EQ(manager->WaitingCount(), 1);
    EXPECT_EQ(manager->WaitingForClient(), 2);
    Store(2, 1, {Command("b1")});
    EXPECT_FALSE(manager->TryTick());
    // With client 2's data in, the second check takes over and names the local client as the
    // missing one.
    EXPECT_EQ(manager->WaitingReason(), FrameCommandManager::FrameDataWaitingReason);
    EXPECT_EQ(manager->WaitingCount(), 1);
    EXPECT_EQ(manager->WaitingForClient(), 1);
    Store(1, 1, {Command("a1")});

    EXPECT_TRUE(manager->TryTick());
    EXPECT_EQ(manager->NetworkFrame(), 2);
    EXPECT_EQ(manager->WaitingReason(), FrameCommandManager::NotWaitingReason);
    // Client 2's packet was stored first, so the order here does not depend on arrival. That
    // matters because each machine receives packets in its own order.
    EXPECT_EQ(dispatched, (std::vector<Dispatched>{{1, "a1"}, {2, "b1"}})); // clients in start order
    EXPECT_TRUE(manager->TryTick());                                        // no data looked at
    EXPECT_TRUE(manager->TryTick());
    EXPECT_EQ(manager->LocalFrame(), 3);
    // Local frame 3 is the next boundary, and nobody has data for network frame 2 yet.
    EXPECT_FALSE(manager->TryTick()); // frame 2
    Store(1, 2);
    Store(2, 2);
    EXPECT_TRUE(manager->TryTick());
    EXPECT_EQ(manager->NetworkFrame(), 3);
    EXPECT_EQ(manager->LocalFrame(), 4);
}

TEST_F(FrameCommandManagerTest, SendsEachFrameOnceAlsoWithoutCommands) {
    Build();
    manager->StartGame();
    EXPECT_FALSE(manager->TryTick()); // waits for client 2 before sending
    EXPECT_TRUE(conn->Frames.empty());
    Store(2, 1);
    // The first of these two calls sends frame 1 and then waits for the local data; the second
    // waits again but must not send it twice.
    EXPECT_FALSE(manager->TryTick());
    EXPECT_FALSE(manager->TryTick());
    ASSERT_EQ(conn->Frames.size(), 1u);
    EXPECT_EQ(conn->Frames[0].Frame, 1);
    EXPECT_TRUE(conn->Frames[0].Names.empty());

    // Issued after frame 1 went out, so it has to stay queued until frame 2.
    manager->IssueCommand(Command("move"));
    Store(1, 1);
    EXPECT_TRUE(manager->TryTick()); // frame 1 was sent already
    EXPECT_EQ(conn->Frames.size(), 1u);
    EXPECT_EQ(manager->LocalCommands().size(), 1u);
    // Two free ticks take the local frame from 1 to 3, where frame 2 is due.
    manager->TryTick();
    manager->TryTick();
    Store(2, 2);
    // Still held back, because client 1's own data for frame 2 is missing, but the sending comes
    // before that check.
    manager->TryTick();
    ASSERT_EQ(conn->Frames.size(), 2u);
    EXPECT_EQ(conn->Frames[1].Frame, 2);
    EXPECT_EQ(conn->Frames[1].Names, std::vector<std::string>{"move"});
    EXPECT_TRUE(manager->LocalCommands().empty());
    EXPECT_EQ(manager->LastSentFrame(), 2);
}

TEST_F(FrameCommandManagerTest, CatchingUpDropsImmediateCommandsAndHoldsFrameCommands) {
    // A single client, so nothing but the catch-up rule can hold a command back.
    Build({Client(1)});
    // Network frames up to and including 1 count as catching up; frame 2 is the first live one.
    manager->SetCatchUpFrame(1);
    manager->StartGame();
    manager->IssueCommand(Command("now", true));
    manager->IssueCommand(Command("later"));
    // The immediate command is thrown away, not postponed: the list is empty and the connection
    // saw nothing.
    manager->Tick();
    EXPECT_TRUE(conn->Immediates.empty());
    EXPECT_TRUE(manager->ImmediateCommands().empty());

    Store(1, 1);
    EXPECT_TRUE(manager->TryTick()); // frame 1 runs, nothing is sent
    EXPECT_TRUE(conn->Frames.empty());
    EXPECT_EQ(manager->LocalCommands().size(), 1u);

    manager->IssueCommand(Command("now", true));
    manager->Tick(); // frame 2 > the catch-up frame
    EXPECT_EQ(conn->Immediates, (std::vector<std::vector<std::string>>{{"now"}}));
    // Enough calls to pass the free ticks and reach the boundary where frame 2 carries the command
    // held since frame 1.
    manager->TryTick();
    manager->TryTick();
    manager->TryTick();
    ASSERT_EQ(conn->Frames.size(), 1u);
    EXPECT_EQ(conn->Frames[0].Frame, 2);
    EXPECT_EQ(conn->Frames[0].Names, std::vector<std::string>{"later"});
}

TEST_F(FrameCommandManagerTest, StartGameAddsNonBotClientsOnce) {
    // The bot sits between the two humans, to show that it is skipped and the order of the others
    // is kept.
    Build({Client(1), Client(4, "easy"), Client(2)});
    manager->GameSetup().GlobalSettings.SyncReportEnabled = true;
    manager->StartGame();
    // The second call must neither add the clients again nor start the connection again.
    manager->StartGame();
    ASSERT_EQ(manager->ClientFrames().size(), 2u);
    EXPECT_EQ(manager->ClientFrames()[0].Client, 1);
    EXPECT_EQ(manager->ClientFrames()[1].Client, 2);
    EXPECT_EQ(conn->StartCount, 1);
    EXPECT_TRUE(manager->RecordSyncHistory());
    EXPECT_EQ(manager->WaitingReason(), FrameCommandManager::StartingWaitingReason);
}

TEST_F(FrameCommandManagerTest, AReplayConnectionKeepsNoSyncHistory) {
    Build({Client(1)});
    // Set before StartGame; the replay then outweighs the enabled report setting.
    conn->Replay = true;
    manager->GameSetup().GlobalSettings.SyncReportEnabled = true;
    manager->StartGame();
    EXPECT_FALSE(manager->RecordSyncHistory());
}

// Dividing an integer by zero is undefined in C++ and throws nothing by itself, so the manager has
// to raise this error. It does so even in the lobby, before any game runs.
TEST_F(FrameCommandManagerTest, AnIntervalOfZeroIsADivisionByZero) {
    Build();
    manager->GameSetup().GlobalSettings.NetworkFrameInterval = 0;
    EXPECT_THROW(manager->TryTick(), DivideByZeroError);
    EXPECT_THROW(manager->IsNetworkFrameBoundary(), DivideByZeroError);
}

TEST_F(FrameCommandManagerTest, ReceivedDataMustBelongToAClientOfTheMatchAndComeInOrder) {
    Build();
    manager->StartGame();
    try {
        // An unknown client is refused as soon as its data is stored.
        Store(7, 1);
        FAIL() << "no error";
    } catch (const KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("client 7"), std::string::npos) << e.what();
    }
    Store(1, 1);
    // A gap is accepted here and found only when the frame is processed: client 2's first packet
    // is for frame 2 while frame 1 is due.
    Store(2, 2);
    try {
        manager->ProcessFrame();
        FAIL() << "no error";
    } catch (const InvalidDataError& e) {
        EXPECT_NE(std::string(e.what()).find("Client 2 sent data for frame 2 where frame 1"), std::string::npos)
            << e.what();
    }
}

TEST_F(FrameCommandManagerTest, ADropAnnouncedForALaterFrameLeavesTheEarlierFramesWaiting) {
    Build();
    // Makes every tick a network frame, so each successful TryTick below advances exactly one
    // frame.
    manager->GameSetup().GlobalSettings.NetworkFrameInterval = 1;
    manager->StartGame();
    manager->SetNetworkFrame(8);
    Store(1, 8);
    // The drop takes effect at frame 10, so frames 8 and 9 still need client 2's packets. The
    // state changes at once, but the client's queue stays until then.
    manager->ClientDropped(2, 10);
    EXPECT_FALSE(manager->TryTick());
    EXPECT_EQ(manager->WaitingForClient(), 2);
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(2)->State, ClientState::Dropped);

    Store(2, 8, {Command("late8")}); // still goes before the drop
    Store(2, 9);
    EXPECT_TRUE(manager->TryTick());  // 8
    EXPECT_FALSE(manager->TryTick()); // 9 waits for the local client only
    EXPECT_EQ(manager->WaitingForClient(), 1);
    Store(1, 9);
    EXPECT_TRUE(manager->TryTick()); // 9
    // Client 2 has no packet for frame 10 and none is needed; processing this frame removes its
    // queue.
    Store(1, 10);
    EXPECT_TRUE(manager->TryTick()); // 10: client 2 leaves
    ASSERT_EQ(manager->ClientFrames().size(), 1u);
    EXPECT_EQ(manager->ClientFrames()[0].Client, 1);
    Store(1, 11);
    EXPECT_TRUE(manager->TryTick()); // 11 no longer waits for client 2
    EXPECT_EQ(dispatched, (std::vector<Dispatched>{{2, "late8"}}));
    // Once removed, the client is treated like one that was never in the match.
    EXPECT_THROW(Store(2, 12), KeyNotFoundError);
}

TEST_F(FrameCommandManagerTest, ADropInTheLobbyOnlyMarksTheClient) {
    Build();
    // No frame queues exist before StartGame, so the frame number has nothing to act on.
    manager->ClientDropped(2, 5);
    EXPECT_EQ(manager->GameSetup().ClientWithIndex(2)->State, ClientState::Dropped);
    EXPECT_TRUE(manager->ClientFrames().empty());
    EXPECT_EQ(manager->QueuedFrameValue(), 0);
    manager->ClientDropped(9, 5); // no such client: nothing
}

TEST_F(FrameCommandManagerTest, QueuedFrameValueIsTheLongestQueue) {
    Build();
    manager->StartGame();
    EXPECT_EQ(manager->QueuedFrameValue(), 0);
    Store(2, 1);
    Store(2, 2);
    Store(1, 1);
    // Client 2 has two packets waiting and client 1 has one: the result is the maximum, 2, not the
    // sum, 3.
    EXPECT_EQ(manager->QueuedFrameValue(), 2);
}

TEST_F(FrameCommandManagerTest, EventsReachTheirHandlersUntilRemoved) {
    Build();
    std::vector<int32_t> seen;
    EventHandlerId id = manager->AddClientIndexHandler([&](int32_t client) { seen.push_back(client); });
    manager->RaiseClientIndexEvent(3);
    // The returned id is the only way to remove the handler, and true confirms that it was found.
    EXPECT_TRUE(manager->RemoveClientIndexHandler(id));
    manager->RaiseClientIndexEvent(4);
    EXPECT_EQ(seen, std::vector<int32_t>{3});
}

TEST_F(FrameCommandManagerTest, DisposeDisposesTheConnection) {
    Build();
    manager->Dispose();
    EXPECT_TRUE(manager->Disposed());
    // Reads the connection after Dispose, so the manager must keep the object alive and not
    // destroy it there.
    EXPECT_TRUE(conn->WasDisposed);
}

} // namespace FrameCommandManagerTests
} // namespace Veltor

namespace Veltor {
namespace FrameCommandManagerTests {

std::vector<std::string> ImmediateTexts(const FrameCommandManager& manager) {
    std::vector<std::string> texts;
    // A record without a target text becomes an empty string, so the result has as many entries as
    // the queue.
    for (const CommandRecord& record : manager.ImmediateCommands())
        texts.push_back(record.TargetText().value_or(std::string()));
    return texts;
}

TEST_F(FrameCommandManagerTest, TheLobbyTickReportsTheLocalMapStatusOnlyWhenItHasNews) {
    Build();
    manager->GameSetup().GlobalSettings.MapId = "known";
    // LobbyTick only queues the report. Nothing is sent in this test, so the reports pile up and
    // the list shows their full history.
    manager->LobbyTick();
    EXPECT_EQ(ImmediateTexts(*manager), (std::vector<std::string>{"MapStatus known Downloading 10"}));
    ASSERT_EQ(manager->ImmediateCommands().size(), 1u);
    EXPECT_TRUE(manager->ImmediateCommands()[0].Immediate());

    // The same state again, and a download step inside 250 ms, stay quiet.
    manager->LobbyTick();
    mapState.Progress = 11;
    clock.Advance(100);
    manager->LobbyTick();
    EXPECT_EQ(manager->ImmediateCommands().size(), 1u);
    // 260 ms have now passed since the first report, more than the 250 ms limit, so progress 11 is
    // due.
    clock.Advance(160);
    manager->LobbyTick();
    // A change of status does not wait for the limit: the clock has not moved since the last
    // report. The progress is given as 100 although the lookup says 0.
    mapState = {0, 0};
    manager->LobbyTick();
    EXPECT_EQ(ImmediateTexts(*manager),
              (std::vector<std::string>{"MapStatus known Downloading 10", "MapStatus known Downloading 11",
                                        "MapStatus known Available 100"}));

    // A map the cache does not know is reported unknown.
    manager->GameSetup().GlobalSettings.MapId = "elsewhere";
    manager->LobbyTick();
    EXPECT_EQ(ImmediateTexts(*manager).back(), "MapStatus elsewhere Unknown -1");
}

TEST_F(FrameCommandManagerTest, TheLobbyTickIsSilentWithoutALocalClientAMapOrOnceTheGameRuns) {
    Build({Client(2)}); // the local client 1 is not in the setup
    manager->GameSetup().GlobalSettings.MapId = "known";
    manager->LobbyTick();
    EXPECT_TRUE(manager->ImmediateCommands().empty());

    Build();
    // The report separates its fields with spaces, so an id that contains one could not be read
    // back; such a map is not reported.
    manager->GameSetup().GlobalSettings.MapId = "has space";
    manager->LobbyTick();
    manager->GameSetup().GlobalSettings.MapId.reset();
    manager->LobbyTick();
    EXPECT_TRUE(manager->ImmediateCommands().empty());

    manager->GameSetup().GlobalSettings.MapId = "known";
    // Now the map and the client are both fine, so only the running game can keep the tick silent.
    manager->StartGame();
    manager->LobbyTick();
    EXPECT_TRUE(manager->ImmediateCommands().empty());
}

TEST_F(FrameCommandManagerTest, TickSendsTheLobbyStatusInTheSamePass) {
    Build();
    manager->GameSetup().GlobalSettings.MapId = "known";
    // Tick must queue the lobby status before it sends immediate commands. The other way round,
    // the report would stay in the list until the next Tick.
    manager->Tick();
    ASSERT_EQ(conn->Immediates.size(), 1u);
    EXPECT_TRUE(manager->ImmediateCommands().empty());
}

} // namespace FrameCommandManagerTests
} // namespace Veltor
