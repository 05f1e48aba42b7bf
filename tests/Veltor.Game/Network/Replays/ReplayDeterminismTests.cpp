// A local game of a few hundred network frames with commands, recorded the
// way a connection records what it hears, then played back from the file
// through a fresh manager and world: every frame's sync hash must come out
// the same, and a world that starts differently must be caught.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Network/Sync/SyncCheckEntry.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

namespace Veltor {
namespace ReplayDeterminismTests {

constexpr int32_t LocalClient = 1;
// Both loops are sized from this: recording runs exactly this many steps, and playback may take up
// to four times as many before it gives up.
constexpr int32_t Steps = 900; // 300 network frames of 3 ticks
constexpr std::string_view PushText = "push";

// A synced counter that every tick mixes in a draw of the shared generator,
// and that commands push.
class Counter final : public Object, public SyncedComponent, public TickingComponent {
public:
    explicit Counter(int32_t value) : Value(value) {}
    int32_t Value;
    // The old value is multiplied before the draw is added, so every earlier draw and push feeds
    // into later values. The generator belongs to the world and is shared by all the counters, so
    // the order in which the entities tick matters too.
    void Tick(SimEntity& entity) override { Value = Value * 7 + entity.World().SharedRandom().Next(100); }
    static const TypeInfo& StaticType() {
        // Described once, at the first call. Value has to be marked synced: it is the one piece of
        // state the divergence test makes differ, and the hash must show it.
        static const TypeInfo& info = TypeInfo::Describe<Counter>("ReplayCounter")
                                          .Interface<SyncedComponent>()
                                          .Interface<TickingComponent>()
                                          .Field("Value", &Counter::Value)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The local echo of a game without a host, recording what it hands back the
// way a network connection records what it receives.
class RecordingEcho final : public FrameConnection {
public:
    explicit RecordingEcho(ReplayRecorder& recorder) : recorder_(recorder) {}
    std::map<int32_t, int32_t> Hashes;

    int32_t LocalClientIndex() const override { return LocalClient; }
    // Frame 1 gets an empty packet up front, because Send files its commands under the following
    // frame: what is sent for frame 1 comes back as frame 2.
    void StartGame() override { Queue(1, FramePacket::Empty()); }
    void Send(int32_t frame, std::span<const CommandRecord> commands) override {
        Queue(frame + 1, FramePacket::Write(commands));
    }
    void SendImmediate(std::span<const CommandRecord> commands) override {
        // Immediate commands belong to no frame. They are recorded under frame 0 and later go
        // straight to HandleFrameCommands instead of being stored for a frame.
        FramePacketPtr packet = FramePacket::Write(commands);
        recorder_.Receive(LocalClient, FramePacket::Finish(*packet, 0));
        immediate_.push_back(packet);
    }
    void SendSync(int32_t frame, int32_t hash, int64_t mask) override {
        // The hash goes three ways: into Hashes for the test to compare, into the recording for
        // playback to check against, and back to the manager on the next Receive.
        Hashes[frame] = hash;
        recorder_.Receive(LocalClient, BuildSyncPacket(frame, hash, mask));
        syncs_.push_back({frame, hash, mask});
    }
    void Receive(FrameCommandManager& manager) override {
        // Each queue is drained until empty, with the entry copied out and popped before the
        // manager is called. If the call leads back into this connection and queues more, the loop
        // sees it. Immediate commands go first, so a frame queued while one is being handled is
        // still delivered in the same pass.
        while (!immediate_.empty()) {
            FramePacketPtr packet = immediate_.front();
            immediate_.pop_front();
            manager.HandleFrameCommands(LocalClient, packet);
        }
        while (!frames_.empty()) {
            auto [frame, packet] = frames_.front();
            frames_.pop_front();
            manager.StoreClientFrameData(LocalClient, frame, packet);
        }
        while (!syncs_.empty()) {
            SyncCheckEntry entry = syncs_.front();
            syncs_.pop_front();
            manager.CheckSyncValue(entry.Frame, entry.SyncHash, entry.SyncMask);
        }
    }
    void Dispose() override {}

private:
    void Queue(int32_t frame, FramePacketPtr packet) {
        // Recording comes before the move, which leaves the packet pointer empty. The recorder and
        // the manager get the same packet under the same frame number, so playback hears what the
        // live game heard.
        recorder_.Receive(LocalClient, FramePacket::Finish(*packet, frame));
        frames_.emplace_back(frame, std::move(packet));
    }

    // Not owned. The recorder must outlive the connection; Record declares it before the game for
    // that reason.
    ReplayRecorder& recorder_;
    std::deque<FramePacketPtr> immediate_;
    std::deque<std::pair<int32_t, FramePacketPtr>> frames_;
    std::deque<SyncCheckEntry> syncs_;
};

// What the engine's dispatcher does with the commands of this game.
void Dispatch(FrameCommandManager& manager, SimulationWorld*, int32_t, const CommandRecord& record) {
    // Other commands, the game setup among them, pass through without effect, since MakeGame has
    // already handed the setup to the manager. The push text is never looked at: a subject and its
    // extra data are enough.
    if (record.Name() == EngineCommandNames::StartGame) {
        manager.StartGame();
    } else if (record.Name() == CommandRecord::SubjectDataName && record.Subject()) {
        record.Subject()->Get<Counter>().Value += static_cast<int32_t>(record.ExtraData());
    }
}

class ReplayDeterminismTest : public ::testing::Test {
protected:
    ReplayDeterminismTest() {
        // Settings and the notification log are shared by the whole process, so they are reset on
        // the way in and again on the way out. The "world" rule has to be added before the map
        // content takes its lookup from the table.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const std::vector<std::string> manifest = {"engine.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        NotificationLog::Reset();
        rules.Add("world", {});
        content = std::make_unique<Testing::DescriptorMapContent>(rules.Lookup());
        setup.Clients.emplace_back();
        setup.Clients.back().Index = LocalClient;
        // A fixed seed gives every recording the same draws. Playback does not take it from here
        // but from the setup stored in the file.
        setup.GlobalSettings.RandomSeed = 4711;
        // One network frame per three ticks, so 900 ticks make 300 frames.
        setup.GlobalSettings.NetworkFrameInterval = 3;
    }
    ~ReplayDeterminismTest() override {
        NotificationLog::Reset();
        ResetSettingsForTesting();
    }

    struct Game {
        // The order matters: members are destroyed from the last to the first, so the world, which
        // holds a plain pointer to the manager, goes before it.
        std::unique_ptr<FrameCommandManager> Manager;
        std::unique_ptr<SimulationWorld> World;
        std::vector<std::shared_ptr<SimEntity>> Units;
    };

    Game MakeGame(std::unique_ptr<FrameConnection> connection, const SessionInfo& gameSetup, int32_t firstValue) {
        Game game;
        // The manager comes first because the world's constructor takes a pointer to it; the world
        // is then handed back through SetWorld. The number callback returns a constant 0, so no
        // real time enters the manager through it.
        game.Manager = std::make_unique<FrameCommandManager>(
            std::move(connection), [] { return int64_t{0}; },
            [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
        game.Manager->SetGameSetup(std::make_unique<SessionInfo>(gameSetup));
        game.Manager->SetCommandDispatcher(&Dispatch);
        game.World = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"),
                                                       game.Manager.get(), WorldKind::Match);
        game.Manager->SetWorld(game.World.get());
        // The counters start at firstValue, firstValue + 1 and firstValue + 2: 1, 2, 3 for a first
        // value of 1, and 2, 3, 4 for 2.
        for (int32_t i = 0; i < 3; ++i) {
            std::vector<std::unique_ptr<Object>> components;
            components.push_back(std::make_unique<Counter>(firstValue + i));
            game.Units.push_back(game.World->CreateEntityInWorld("unit", std::move(components)));
        }
        return game;
    }

    // One logic step: receive, then at most one world tick.
    static void Step(Game& game) {
        // The manager must run first so that TryTick can decide on what has just arrived. When it
        // refuses, the step passes without a world tick, so steps and ticks need not match in
        // number.
        game.Manager->Tick();
        if (game.Manager->TryTick()) game.World->Tick();
    }

    std::filesystem::path Record(std::map<int32_t, int32_t>& hashes) {
        ReplayRecorder recorder([] { return "determinism"; }, temp.Path());
        auto connection = std::make_unique<RecordingEcho>(recorder);
        // Taken before the move so the hashes can still be read afterwards. It stays valid as long
        // as the game, whose manager owns the connection.
        RecordingEcho& echo = *connection;
        Game game = MakeGame(std::move(connection), setup, 1);
        // The setup is issued ahead of the start command so that the recording carries it;
        // playback builds its own game from that copy.
        game.Manager->IssueCommand(
            CommandRecord::CreateNamed(std::string(EngineCommandNames::GameSetup), true, setup.Serialize()));
        game.Manager->IssueCommand(CommandRecord::CreateNamed(std::string(EngineCommandNames::StartGame), true, ""));
        for (int32_t step = 0; step < Steps; ++step) {
            // Every fifth step pushes one counter, cycling through all three. Step 7, for example,
            // pushes unit 1 by 8 (7 % 3 = 1, 7 % 11 + 1 = 8).
            if (step % 5 == 2)
                game.Manager->IssueCommand(CommandRecord::CreateForSubjectWithData(
                    game.Units[static_cast<std::size_t>(step % 3)], std::string(PushText),
                    static_cast<uint32_t>(step % 11 + 1), false));
            Step(game);
        }
        // The echo returns the game's own hashes, so a mismatch here would mean the recording is
        // no use as a baseline.
        EXPECT_FALSE(game.Manager->IsOutOfSync());
        // Metadata has to be set before Dispose, and Dispose has to come before the path is handed
        // out, so that the caller opens a finished file.
        recorder.SetMetadata(ReplayInfoBlock("Match:\n\tMap: Test\n"));
        recorder.Dispose();
        hashes = echo.Hashes;
        return recorder.FilePath().value();
    }

    Testing::TempSupportDirectory support;
    Testing::TempDirectory temp;
    Testing::MemoryFileSystem files{{"engine.ftl", "notification-out-of-sync = Out of sync in frame { $frame }\n"}};
    Testing::DescriptorTable rules;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    SessionInfo setup;
};

TEST_F(ReplayDeterminismTest, EveryFramesSyncHashComesOutTheSameInPlayback) {
    std::map<int32_t, int32_t> recorded;
    std::filesystem::path file = Record(recorded);
    // Ten short of the 300 frames, which leaves room for frames at either end that have no hash.
    ASSERT_GE(recorded.size(), 290u);
    std::set<int32_t> distinct;
    for (const auto& [frame, hash] : recorded) distinct.insert(hash);
    ASSERT_GT(distinct.size(), recorded.size() / 2) << "the hashes must tell the frames apart";

    auto connection = std::make_unique<ReplayConnection>(file, [](const SessionInfo*) { return 2; });
    ASSERT_TRUE(connection->RecordedSetup());
    // The setup and the last frame are copied out now, because the connection moves into the
    // manager below.
    SessionInfo recordedSetup = *connection->RecordedSetup();
    int32_t lastFrame = connection->LastFrame();
    Game game = MakeGame(std::move(connection), recordedSetup, 1);
    int32_t reports = 0;
    game.Manager->SetDesyncReportHook([&](const SyncReport&, int32_t) { ++reports; });
    // No commands are issued here; the pushes can come only from the file. The step limit makes a
    // stalled playback fail the next check instead of looping forever.
    for (int32_t step = 0; step < 4 * Steps && game.Manager->NetworkFrame() < lastFrame; ++step) Step(game);

    EXPECT_EQ(game.Manager->NetworkFrame(), lastFrame);
    EXPECT_FALSE(game.Manager->IsOutOfSync());
    EXPECT_EQ(reports, 0);
    // The playback's own value of each frame is the first stored; had it
    // differed from the recorded one, the manager would be out of sync.
    std::size_t compared = 0;
    for (const auto& [frame, value] : game.Manager->SyncValues()) {
        ASSERT_TRUE(recorded.contains(frame)) << frame;
        EXPECT_EQ(value.Hash, recorded.at(frame)) << "frame " << frame;
        ++compared;
    }
    // Without this count the loop above would also pass on an empty table. One recorded frame may
    // be missing from it.
    EXPECT_GE(compared, recorded.size() - 1);
}

TEST_F(ReplayDeterminismTest, AWorldThatDivergesIsReportedOnce) {
    std::map<int32_t, int32_t> recorded;
    std::filesystem::path file = Record(recorded);
    auto connection = std::make_unique<ReplayConnection>(file, [](const SessionInfo*) { return 2; });
    SessionInfo recordedSetup = *connection->RecordedSetup();
    Game game = MakeGame(std::move(connection), recordedSetup, 2); // one counter starts elsewhere
    std::vector<int32_t> reported;
    game.Manager->SetDesyncReportHook([&](const SyncReport&, int32_t frame) { reported.push_back(frame); });
    // 60 steps allow at most 20 network frames. The counters differ from the start, so frame 1 is
    // already wrong, and the later mismatches must not call the hook again.
    for (int32_t step = 0; step < 60; ++step) Step(game);
    EXPECT_TRUE(game.Manager->IsOutOfSync());
    EXPECT_EQ(reported, std::vector<int32_t>{1});
}

} // namespace ReplayDeterminismTests
} // namespace Veltor
