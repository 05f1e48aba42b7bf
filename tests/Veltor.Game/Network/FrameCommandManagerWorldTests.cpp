/*
 * Runs a FrameCommandManager with a real SimulationWorld attached and checks what passes between
 * the two: the timestep, sync hashes and masks, the sync history, desync handling and the release
 * of entities. The fixture plays client 1 over a connection that records sync reports and delivers
 * nothing, so a test pushes frame data in with StoreClientFrameData and advances with TryTick.
 * Results are then read from the recorded reports, the manager, the world or the notification log.
 * Frames start at 1 after StartGame, and the data of a frame is stored before the tick that
 * consumes it.
 */
#include "Veltor.Game/Network/FrameCommandManager.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/FramePacketReader.h"
#include "Veltor.Game/Network/Sync/DesyncReport.h"
#include "Veltor.Game/Network/Sync/SyncCheckEntry.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace FrameCommandManagerWorldTests {

// A component with one synced field. Its hash is 5 in an entity made from "five" and 0 in one made
// from "zero", which lets the history test tell a recorded component from one that is left out.
class SyncedThing final : public Object, public SyncedComponent {
public:
    explicit SyncedThing(int32_t value) : Value(value) {}
    int32_t Value;
    // The description is built once, on first use. The name given here, not the class name, is
    // what the history reports as TypeName.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SyncedThing>("SyncReportThing")
                                          .Interface<SyncedComponent>()
                                          .Field("Value", &SyncedThing::Value)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Keeps what the manager sends; delivers nothing by itself.
class QuietConnection final : public FrameConnection {
public:
    // Read through IsReplay, so a test can switch the manager to replay mode even after StartGame.
    bool Replay = false;
    std::vector<SyncCheckEntry> Syncs;

    // Matches the client that the fixture registers and the index under which the tests store
    // frame data.
    int32_t LocalClientIndex() const override { return 1; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t frame, int32_t hash, int64_t mask) override { Syncs.push_back({frame, hash, mask}); }
    void Receive(FrameCommandManager&) override {}
    void Dispose() override {}
    bool IsReplay() const override { return Replay; }
};

// The manager is built before the world because the world takes a pointer to it. The members are
// declared in the same order, so the world is destroyed first and the clock outlives the manager
// that reads it.
class FrameCommandManagerWorldTest : public ::testing::Test {
protected:
    FrameCommandManagerWorldTest() {
        auto connection = std::make_unique<QuietConnection>();
        // Taken before the unique_ptr moves into the manager, which then owns the connection; conn
        // is valid only as long as the manager keeps it.
        conn = connection.get();
        manager = std::make_unique<FrameCommandManager>(
            std::move(connection), [this] { return clock.NowMilliseconds(); },
            [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
        SessionClient local;
        local.Index = 1;
        manager->GameSetup().Clients = {local};
        // The tests count on one frame being processed by each successful TryTick.
        manager->GameSetup().GlobalSettings.NetworkFrameInterval = 1;
        rules.Add("world", {})
            .Add("five", {Testing::Makes<SyncedThing>(5)})
            .Add("zero", {Testing::Makes<SyncedThing>(0)});
        content = std::make_unique<Testing::DescriptorMapContent>(rules.Lookup());
        world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"), manager.get(),
                                                  WorldKind::Match);
        // The two steps differ so that a timestep result shows which of them it came from.
        world->SetTimestep(40);
        world->SetReplayTimestep(50);
        manager->SetWorld(world.get());
        // Settings and the notification log outlive a fixture, so both are reset here and again in
        // the destructor; otherwise the messages of one test would be counted in the next.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const std::vector<std::string> manifest = {"engine.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        NotificationLog::Reset();
    }
    ~FrameCommandManagerWorldTest() override {
        // This body runs before the members are destroyed, so the temporary support directory
        // still exists while the settings are reset.
        NotificationLog::Reset();
        ResetSettingsForTesting();
    }

    Testing::TempSupportDirectory support;
    // A desync looks up its message here; the desync test compares the finished text, with the
    // frame number filled in.
    Testing::MemoryFileSystem files{{"engine.ftl", "notification-out-of-sync = Out of sync in frame { $frame }\n"}};

    ManualMillisecondClock clock{0};
    QuietConnection* conn = nullptr;
    std::unique_ptr<FrameCommandManager> manager;
    Testing::DescriptorTable rules;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
};

TEST_F(FrameCommandManagerWorldTest, TimestepWithoutAWorldIsForty) {
    manager->SetWorld(nullptr);
    EXPECT_EQ(manager->TimestepMs(), 40);
}

TEST_F(FrameCommandManagerWorldTest, TimestepScalesTheWorldsStepByTheSpeedFactor) {
    manager->StartGame();
    struct Case {
        float Factor;
        int32_t Expected;
    };
    // The result is 40 times the factor, made a whole number and held between 1 and the largest
    // int32_t. So 2.5 gives 100, while 0.01 gives 0.4, which becomes 1. Zero and negative factors
    // end at 1 as well, and 1e30 has to be clamped before the conversion, because converting a
    // float that far out of range to int32_t is undefined.
    const Case cases[] = {
        {1.0f, 40},  {0.5f, 20}, {0.01f, 1}, {0.05f, 2},
        {2.5f, 100}, {0.0f, 1},  {-3.0f, 1}, {1e30f, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        manager->SetSpeedFactor(c.Factor);
        EXPECT_EQ(manager->TimestepMs(), c.Expected) << "factor " << c.Factor;
    }
}

// A refused value leaves the last good factor in place, so 0.5 still turns 40 into 20. NaN needs a
// test of its own: it compares false with every number, so a plain range clamp would not catch it.
TEST_F(FrameCommandManagerWorldTest, ASpeedFactorThatIsNotFiniteIsIgnored) {
    manager->StartGame();
    manager->SetSpeedFactor(0.5f);
    manager->SetSpeedFactor(std::nanf(""));
    manager->SetSpeedFactor(std::numeric_limits<float>::infinity());
    manager->SetSpeedFactor(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(manager->SpeedFactor(), 0.5f);
    EXPECT_EQ(manager->TimestepMs(), 20);
}

TEST_F(FrameCommandManagerWorldTest, CatchingUpRunsAtOneMillisecondAndReplaysAtTheReplayStep) {
    // Catching up to frame 2 is in force before any frame has been processed, so the step is 1 and
    // not the world's 40.
    manager->SetCatchUpFrame(2);
    manager->StartGame();
    EXPECT_EQ(manager->TimestepMs(), 1);
    // With catch-up off, the replay step applies as it stands: the factor of 0.5 does not turn 50
    // into 25.
    manager->SetCatchUpFrame(0);
    conn->Replay = true;
    manager->SetSpeedFactor(0.5f);
    EXPECT_EQ(manager->TimestepMs(), 50);
}

TEST_F(FrameCommandManagerWorldTest, AThirdDifferingReportEndsTheGameOnce) {
    // In replay mode TimestepMs reads the world's replay step, so the 0 that a desync puts there
    // can be seen through the manager.
    conn->Replay = true;
    int reports = 0;
    int32_t reportedFrame = 0;
    manager->SetDesyncReportHook([&](const SyncReport&, int32_t frame) {
        ++reports;
        reportedFrame = frame;
    });
    // The first report for frame 5 becomes the reference and the second equals it, so nothing
    // happens yet.
    manager->CheckSyncValue(5, 7, 1);
    manager->CheckSyncValue(5, 7, 1);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(manager->IsOutOfSync());

    manager->CheckSyncValue(5, 7, 3); // the mask differs
    // Hash 7 still matches, but a mask of 3 against 1 is enough. The mismatch runs the hook, marks
    // the manager, ends the world's game with a replay step of 0 and logs one message.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reportedFrame, 5);
    EXPECT_TRUE(manager->IsOutOfSync());
    EXPECT_TRUE(world->GameOver());
    EXPECT_EQ(world->ReplayTimestep(), 0);
    EXPECT_EQ(manager->TimestepMs(), 0);
    ASSERT_EQ(NotificationLog::Messages().size(), 1u);
    EXPECT_EQ(NotificationLog::Messages()[0].Text(), "Out of sync in frame 5");

    // Once the desync is known, later reports change nothing: neither another hash for frame 5 nor
    // a new disagreement, 1 against 2, on frame 6.
    manager->CheckSyncValue(5, 8, 1);
    manager->CheckSyncValue(6, 1, 0);
    manager->CheckSyncValue(6, 2, 0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(NotificationLog::Messages().size(), 1u);
}

TEST_F(FrameCommandManagerWorldTest, ProcessedFramesSendTheWorldsHashFromTheSyncStartFrame) {
    // Below the start frame a report is still sent, but with hash 0: frame 1 goes out as {1, 0,
    // 0}, and frame 2 is the first to carry the world's hash.
    manager->SetSyncStartFrame(2);
    manager->StartGame();
    for (int32_t frame = 1; frame <= 2; ++frame) {
        // An empty command list still counts as the client's data for the frame, so the tick
        // succeeds with nothing to run.
        manager->StoreClientFrameData(1, frame, FramePacketWriter(std::vector<CommandRecord>{}));
        ASSERT_TRUE(manager->TryTick());
    }
    ASSERT_EQ(conn->Syncs.size(), 2u);
    EXPECT_EQ(conn->Syncs[0], (SyncCheckEntry{1, 0, 0}));
    EXPECT_EQ(conn->Syncs[1], (SyncCheckEntry{2, world->SyncHash(), 0}));
}

// The history is a ring of seven slots. Frames 1 to 7 fill slots 0 to 6, then frame 8 wraps round
// to slot 0 and the cursor moves to 1, the slot that holds frame 2 and is the next to be replaced.
TEST_F(FrameCommandManagerWorldTest, TheSyncHistoryKeepsTheLastSevenFrames) {
    manager->GameSetup().GlobalSettings.SyncReportEnabled = true;
    // The dispatcher does nothing, so the made-up orders have no effect on the world but are
    // recorded all the same.
    manager->SetCommandDispatcher([](FrameCommandManager&, SimulationWorld*, int32_t, const CommandRecord&) {});
    manager->StartGame();
    for (int32_t frame = 1; frame <= 8; ++frame) {
        std::vector<CommandRecord> commands{CommandRecord::CreateBasic("f" + std::to_string(frame), nullptr, false)};
        manager->StoreClientFrameData(1, frame, FramePacketWriter(commands));
        ASSERT_TRUE(manager->TryTick());
    }
    const SyncReport& history = manager->SyncHistory();
    EXPECT_EQ(history.Cursor(), 1);
    EXPECT_EQ(history.Frames()[0].Frame, 8); // the first update was replaced
    ASSERT_EQ(history.Frames()[0].Orders.size(), 1u);
    // The prefix is the index of the client that sent the order.
    EXPECT_EQ(history.Frames()[0].Orders[0], "1: " + CommandRecord::CreateBasic("f8", nullptr, false).ToString());
    EXPECT_EQ(history.Frames()[1].Frame, 2);
    EXPECT_TRUE(manager->FrameCommands().empty());
}

// A desync is reported when the match is over and its world may be gone:
// the history keeps the text of each order, not the order with its
// entity, whose owner went with the world.
TEST_F(FrameCommandManagerWorldTest, TheSyncHistoryOutlivesTheWorldOfItsOrders) {
    std::vector<std::unique_ptr<ParticipantObject>> participants;
    ParticipantSetup setup;
    setup.InternalName = "red";
    setup.DisplayName = "Red Player";
    participants.push_back(std::make_unique<ParticipantObject>(*world, std::move(setup)));
    // Ownership of the participants passes to the world, so the tank's owner dies with it.
    world->SetParticipants(std::move(participants), nullptr);
    std::shared_ptr<SimEntity> tank = world->CreateEntityInWorld("five", TypeIndexedSet());
    tank->SetOwner(world->Participants()[0]);
    manager->GameSetup().GlobalSettings.SyncReportEnabled = true;
    manager->SetCommandDispatcher([](FrameCommandManager&, SimulationWorld*, int32_t, const CommandRecord&) {});
    manager->StartGame();
    std::string expected;
    {
        // This record holds a reference to the tank, so it lives in an inner scope; were it still
        // alive, the entity could not expire below. The expected line is built here as well, while
        // the entity it describes still exists.
        const CommandRecord hold = CommandRecord::CreateBasic("Hold", tank, false);
        expected = "> 1: " + hold.ToString();
        manager->StoreClientFrameData(1, 1, FramePacketWriter(std::vector<CommandRecord>{hold}));
    }
    ASSERT_TRUE(manager->TryTick());

    const std::weak_ptr<SimEntity> watched = tank;
    // The manager lets go of the world before it is destroyed. The test's own reference to the
    // tank goes last, after which only one kept by the manager or its history could hold the
    // entity.
    manager->SetWorld(nullptr);
    world.reset();
    tank.reset();
    EXPECT_TRUE(watched.expired()) << "the history keeps the entity alive";
    const std::vector<std::string> lines =
        DesyncReport::Lines(manager->SyncHistory().Frames(), 1, DesyncReportEnvironment{});
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

TEST_F(FrameCommandManagerWorldTest, TheSyncHistoryRecordsComponentsWhoseHashIsNotZero) {
    auto five = world->CreateEntityInWorld("five", TypeIndexedSet());
    world->CreateEntityInWorld("zero", TypeIndexedSet());
    // One draw makes the recorded random count 1 and gives a last value to compare.
    world->SharedRandom().Next();
    manager->GameSetup().GlobalSettings.SyncReportEnabled = true;
    manager->StartGame();
    manager->StoreClientFrameData(1, 1, FramePacketWriter(std::vector<CommandRecord>{}));
    ASSERT_TRUE(manager->TryTick());

    const SyncFrameRecord& record = manager->SyncHistory().Frames()[0];
    EXPECT_EQ(record.Frame, 1);
    EXPECT_EQ(record.RandomCount, 1);
    EXPECT_EQ(record.RandomLast, world->SharedRandom().Last());
    // Two entities exist, but the component of "zero" hashes to 0 and is left out.
    ASSERT_EQ(record.ComponentEntries.size(), 1u);
    const SyncComponentEntry& entry = record.ComponentEntries[0];
    EXPECT_EQ(entry.EntityId, five->ID());
    EXPECT_EQ(entry.EntityName, "five");
    EXPECT_EQ(entry.OwnerName, SyncReport::NoOwnerWord);
    EXPECT_EQ(entry.TypeName, "SyncReportThing");
    EXPECT_EQ(entry.Hash, 5);
    EXPECT_EQ(*entry.Values.Names, std::vector<std::string>{"Value"});
    EXPECT_EQ(entry.Values.Texts.Get(0), "5");
}

TEST_F(FrameCommandManagerWorldTest, TheSyncMaskMarksWinnersAndADroppedClientIsToldToTheWorld) {
    std::vector<std::unique_ptr<ParticipantObject>> participants;
    // Outcome 2 stands at positions 1 and 3 and sets those bits of the mask, giving 0b1010;
    // outcomes 0 and 1 leave their bits clear.
    for (int32_t outcome : {0, 2, 1, 2}) {
        participants.push_back(std::make_unique<ParticipantObject>(*world, ParticipantSetup()));
        participants.back()->SetOutcome(outcome);
    }
    world->SetParticipants(std::move(participants), nullptr);
    std::vector<int32_t> dropped;
    world->ClientDropped().Add([&](int32_t client) { dropped.push_back(client); });
    SessionClient other;
    other.Index = 2;
    manager->GameSetup().Clients.push_back(other);
    manager->StartGame();
    // Client 2 stores no data for frame 1 but is reported as dropped at that frame, and the tick
    // goes through; the world's event then carries client 2.
    manager->StoreClientFrameData(1, 1, FramePacketWriter(std::vector<CommandRecord>{}));
    manager->ClientDropped(2, 1);
    ASSERT_TRUE(manager->TryTick());

    EXPECT_EQ(dropped, std::vector<int32_t>{2});
    ASSERT_EQ(conn->Syncs.size(), 1u);
    EXPECT_EQ(conn->Syncs[0].SyncMask, 0b1010);
    EXPECT_EQ(conn->Syncs[0].SyncHash, world->SyncHash());
}

TEST_F(FrameCommandManagerWorldTest, LeavingTheWorldDropsTheQueuedOrdersThatNameItsEntities) {
    // A world that goes must take its entities along: an order still queued
    // for one of them must not keep it (and its components, which reach
    // into the world) alive after it.
    std::weak_ptr<SimEntity> subject = world->CreateEntityInWorld("five", TypeIndexedSet());
    std::weak_ptr<SimEntity> target = world->CreateEntityInWorld("zero", TypeIndexedSet());
    // The orders name an entity as subject, as target and not at all, and the immediate one goes
    // to a queue of its own, so both queues and both kinds of reference are covered.
    manager->IssueCommand(CommandRecord::CreateBasic("Stop", subject.lock(), false));
    manager->IssueCommand(
        CommandRecord::CreateWithTarget("Attack", nullptr, CommandTarget::Entity(target.lock()), false));
    manager->IssueCommand(CommandRecord::CreateBasic("Chat", nullptr, false));
    {
        // Kept in a scope of its own so that the local copy, with its reference to the subject, is
        // gone before the expiry checks.
        CommandRecord immediate = CommandRecord::CreateBasic("Pause", subject.lock(), false);
        immediate.SetImmediate(true);
        manager->IssueCommand(immediate);
    }
    ASSERT_EQ(manager->LocalCommands().size(), 3u);
    ASSERT_EQ(manager->ImmediateCommands().size(), 1u);

    // Detaching the world is what filters the queues. Without that, the orders would go on owning
    // their entities after the reset.
    manager->SetWorld(nullptr);
    world.reset();
    EXPECT_TRUE(subject.expired());
    EXPECT_TRUE(target.expired());
    ASSERT_EQ(manager->LocalCommands().size(), 1u) << "an order that names no entity stays";
    EXPECT_EQ(manager->LocalCommands()[0].Name(), "Chat");
    EXPECT_TRUE(manager->ImmediateCommands().empty());
}

} // namespace FrameCommandManagerWorldTests
} // namespace Veltor
