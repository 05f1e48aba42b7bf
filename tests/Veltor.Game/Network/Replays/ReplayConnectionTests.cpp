/*
 * Checks playback of recorded matches: raw record bytes are turned into a ReplayConnection, which
 * groups packets into chunks, and a FrameCommandManager then takes those chunks as its network
 * frame advances. The small helpers build commands, packets and whole recordings in memory, and
 * the playback fixture wires a connection into a started manager. The recording tests go the other
 * way round: a ReplayRecorder writes a real file, which must be disposed before it is read back.
 * Damaged recordings are covered on both routes, with the reported byte offset as part of what is
 * checked.
 */
#include "Veltor.Game/Network/Replays/ReplayConnection.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/FramePacketReader.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/ReplayRecordBytes.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Veltor {
namespace ReplayConnectionTests {

using Bytes = std::vector<uint8_t>;

// Leaving out the text and passing an empty one are different inputs. The start command is built
// both ways in these tests, and both have to count as a match start.
CommandRecord Named(std::string_view name, std::optional<std::string> text = std::nullopt) {
    return CommandRecord::CreateNamed(std::string(name), false, std::move(text));
}

// Packet data: the frame, then the records.
Bytes Data(int32_t frame, std::vector<CommandRecord> records = {}) {
    // Frame 0 marks commands that are handled at once instead of being queued for a frame. An
    // empty record list still gives a valid packet, which is how the tests write a frame in which
    // nothing happens.
    return FramePacket::Finish(*FramePacket::Write(records), frame);
}

// The seed serves as a label: tests store several setups and tell by it which one was kept. The
// single client has index 1, so frame data recorded for client 1 has a queue to go to once a
// manager uses this setup.
std::string SetupText(int32_t seed) {
    SessionInfo setup;
    SessionClient client;
    client.Index = 1;
    setup.Clients.push_back(client);
    setup.GlobalSettings.RandomSeed = seed;
    return setup.Serialize();
}

// Each pair is a client index and its packet data, written in the order given. A record takes 8
// bytes more than its data, which the offset checks further down rely on.
Bytes Records(std::initializer_list<std::pair<int32_t, Bytes>> records, bool block = false) {
    return Testing::ReplayRecordBytes(records, block);
}

// The stream is a local that ends with this function, so the connection must have read the whole
// recording by the time its constructor returns. The latency lookup ignores the setup and answers
// with a fixed number.
std::unique_ptr<ReplayConnection> FromBytes(Bytes bytes, int32_t latency = 3) {
    MemoryStream stream(std::move(bytes), false);
    return std::make_unique<ReplayConnection>(stream, [latency](const SessionInfo*) { return latency; });
}

// Delivered chunks leave the connection, so after a Receive this lists only what is still waiting,
// in playback order.
std::vector<int32_t> ChunkFrames(const ReplayConnection& connection) {
    std::vector<int32_t> frames;
    for (const ReplayChunk& chunk : connection.Chunks()) frames.push_back(chunk.Frame);
    return frames;
}

TEST(ReplayConnection, KnowsTheGameStartPacket) {
    struct Case {
        const char* what;
        Bytes data;
        bool start;
    };
    // One byte short, the start command can't be read to its end. The check has to answer false
    // for such data, not throw.
    Bytes cut = Data(0, {Named(EngineCommandNames::StartGame)});
    cut.pop_back();
    const Case cases[] = {
        {"start among others", Data(0, {Named("Chat", "hi"), Named(EngineCommandNames::StartGame)}), true},
        {"frame 0 without it", Data(0, {Named(EngineCommandNames::GameSetup, SetupText(1))}), false},
        {"start in a later frame", Data(4, {Named(EngineCommandNames::StartGame)}), false},
        {"empty frame 0", Data(0), false},
        {"a sync check", BuildSyncPacket(0, 1, 2), false},
        {"too short", Bytes{0, 0}, false},
        {"cut short", cut, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplayConnection::IsGameStartPacket(c.data), c.start) << c.what;
}

// Packets that aren't frame data wait for the next frame in the file and join its chunk, ahead of
// the frame itself. Here the two chats go with frame 12 and the sync check with frame 5. The last
// chat has no frame after it, so it makes no fourth chunk.
TEST(ReplayConnection, GroupsControlAndImmediatePacketsWithTheNextFrame) {
    Bytes bytes = Records(
        {
            {0, Data(0, {Named("Chat", "a")})},
            {2, Data(0, {Named("Chat", "b")})},
            {1, Data(12)},
            {0, BuildSyncPacket(5, 77, 0)},
            {1, Data(5)},
            {1, Data(13)},
            {0, Data(0, {Named("Chat", "left over")})},
        },
        true);
    auto connection = FromBytes(bytes);
    // File order is kept: 5 stays behind 12 and isn't sorted to the front.
    EXPECT_EQ(ChunkFrames(*connection), (std::vector<int32_t>{12, 5, 13}));
    const ReplayChunk& first = connection->Chunks()[0];
    // An assertion that stops the test, because the lines below index into the packets.
    ASSERT_EQ(first.Packets.size(), 3u);
    EXPECT_EQ(first.Packets[0].Client, 0);
    EXPECT_EQ(first.Packets[1].Client, 2);
    EXPECT_EQ(first.Packets[2].Data, Data(12));
    const ReplayChunk& second = connection->Chunks()[1];
    ASSERT_EQ(second.Packets.size(), 2u);
    EXPECT_EQ(second.Packets[0].Data, BuildSyncPacket(5, 77, 0));
    EXPECT_EQ(connection->LastFrame(), 13);
    EXPECT_EQ(connection->LocalClientIndex(), -1);
    EXPECT_TRUE(connection->IsReplay());
}

// Seeds 1 and 2 come before the start and 3 after it, so 2 must win: a later setup replaces an
// earlier one only until the start command is met.
TEST(ReplayConnection, TakesTheLastSetupBeforeTheGameStarts) {
    const SessionInfo* seen = nullptr;
    int32_t seenSeed = -1;
    Bytes bytes = Records({
        {0, Data(0, {Named(EngineCommandNames::GameSetup, SetupText(1))})},
        {0, Data(0, {Named(EngineCommandNames::GameSetup, SetupText(2))})},
        {0, Data(0, {Named(EngineCommandNames::StartGame, "")})},
        {0, Data(0, {Named(EngineCommandNames::GameSetup, SetupText(3))})},
        {1, Data(1)},
    });
    MemoryStream stream(bytes, false);
    ReplayConnection connection(stream, [&](const SessionInfo* setup) {
        seen = setup;
        // The seed is copied during the call, which shows that the setup was already filled in
        // when the latency lookup ran, not just afterwards.
        seenSeed = setup ? setup->GlobalSettings.RandomSeed : -1;
        return 4;
    });
    EXPECT_TRUE(connection.GameStarted());
    ASSERT_TRUE(connection.RecordedSetup());
    EXPECT_EQ(connection.RecordedSetup()->GlobalSettings.RandomSeed, 2);
    // Compares addresses, not contents: the lookup is handed the connection's own stored setup.
    EXPECT_EQ(seen, &*connection.RecordedSetup());
    EXPECT_EQ(seenSeed, 2);
    EXPECT_EQ(connection.OrderLatency(), 4);

    // Without a recorded setup the lookup is asked with none.
    MemoryStream plain(Records({{1, Data(1)}}), false);
    // Up to this point the captured pointer still refers to the first connection's setup, so
    // finding null afterwards proves that the lookup was called again, with no setup.
    ReplayConnection bare(plain, [&](const SessionInfo* setup) {
        seen = setup;
        return 2;
    });
    EXPECT_EQ(seen, nullptr);
    EXPECT_FALSE(bare.RecordedSetup());
}

struct PlaybackTest : ::testing::Test {
    // A loss of synchronisation is announced through the message log.
    PlaybackTest() {
        // Settings are shared between tests, so they are cleared before being initialised here and
        // cleared again in the destructor. Otherwise one test's state would leak into the next.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const std::vector<std::string> manifest = {"engine.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        NotificationLog::Reset();
    }
    ~PlaybackTest() override {
        NotificationLog::Reset();
        ResetSettingsForTesting();
    }

    // Members are built before the constructor body runs and destroyed after the destructor body.
    // The temporary directory therefore exists for as long as the settings are in use, and the
    // localisation file is ready when it is loaded.
    Testing::TempSupportDirectory support;
    Testing::MemoryFileSystem files{{"engine.ftl", "notification-out-of-sync = Out of sync in frame { $frame }\n"}};
    // Client index and command name of each dispatched command, in order of arrival.
    std::vector<std::pair<int32_t, std::string>> dispatched;

    // Takes over the connection, so tests reach it again through the manager. The clock stands
    // still at 0 and the map lookup finds nothing. Setup and dispatcher are in place before
    // StartGame. The dispatcher captures the fixture, so a manager must not outlive it.
    std::unique_ptr<FrameCommandManager> Manager(std::unique_ptr<ReplayConnection> connection) {
        auto manager = std::make_unique<FrameCommandManager>(
            std::move(connection), [] { return int64_t{0}; },
            [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
        auto setup = std::make_unique<SessionInfo>(SessionInfo::Deserialize(SetupText(1), "test"));
        manager->SetGameSetup(std::move(setup));
        manager->SetCommandDispatcher(
            [this](FrameCommandManager&, SimulationWorld*, int32_t client, const CommandRecord& record) {
                dispatched.emplace_back(client, record.Name());
            });
        manager->StartGame();
        return manager;
    }
};

// The latency is 3, so at network frame 10 the chunks up to 10 + 3 = 13 are handed over and 14
// waits. At network frame 11 the limit is 14 and the last chunk goes too.
TEST_F(PlaybackTest, DeliversNoChunkMoreThanTheOrderLatencyAhead) {
    auto manager = Manager(FromBytes(Records({
        {0, Data(0, {Named("Chat", "a")})},
        {1, Data(11)},
        {1, Data(12)},
        {1, Data(13)},
        {1, Data(14)},
    })));
    auto& connection = static_cast<ReplayConnection&>(manager->Connection());
    manager->SetNetworkFrame(10);
    connection.Receive(*manager);
    EXPECT_EQ(ChunkFrames(connection), (std::vector<int32_t>{14}));
    ASSERT_EQ(manager->ClientFrames().size(), 1u);
    // Frames 11, 12 and 13. The chat travelled in the chunk of frame 11 but has frame 0, so it is
    // dispatched straight away and takes no place in the queue.
    EXPECT_EQ(manager->ClientFrames()[0].Frames.size(), 3u);
    EXPECT_EQ(dispatched, (std::vector<std::pair<int32_t, std::string>>{{0, "Chat"}}));
    manager->SetNetworkFrame(11);
    connection.Receive(*manager);
    EXPECT_TRUE(connection.Chunks().empty());
}

// Frame 1 has hash 5 on both sides and agrees. Frame 2 was recorded with 6 while the local value
// is 9, and that one difference is enough to put the manager out of sync.
TEST_F(PlaybackTest, ComparesTheRecordedSyncValuesWithTheLocalOnes) {
    auto manager = Manager(FromBytes(Records({
        {1, BuildSyncPacket(1, 5, 0)},
        {1, Data(2)},
        {1, BuildSyncPacket(2, 6, 0)},
        {1, Data(3)},
    })));
    auto& connection = static_cast<ReplayConnection&>(manager->Connection());
    // The local values of frame 1 come first and are stored; the recorded
    // ones are compared with them.
    connection.SendSync(1, 5, 0);
    connection.SendSync(2, 9, 0);
    connection.Receive(*manager);
    EXPECT_TRUE(connection.SyncEntries().empty());
    EXPECT_TRUE(manager->IsOutOfSync());
    // The stored values remain the local ones: frame 2 still shows 9, not the recorded 6.
    EXPECT_EQ(manager->SyncValues().at(1).Hash, 5);
    EXPECT_EQ(manager->SyncValues().at(2).Hash, 9);
}

TEST_F(PlaybackTest, ARecordedDropEndsTheClientsData) {
    // Built by hand, with 4 as the frame at which the client's data ends. The record comes first
    // in the file, before the data of frame 2, so the test also covers an end that is read early.
    MemoryStream drop;
    WriteInt32(drop, 4);
    drop.WriteByte(0xBF);
    WriteInt32(drop, 1);
    auto manager = Manager(FromBytes(Records({{0, drop.ToVector()}, {1, Data(2)}})));
    manager->Connection().Receive(*manager);
    ASSERT_EQ(manager->ClientFrames()[0].Frames.size(), 2u);
    // The data of frame 2 still goes before the end announced for frame 4.
    EXPECT_EQ(manager->ClientFrames()[0].Frames[0].Frame, 2);
    EXPECT_EQ(manager->ClientFrames()[0].Frames[1].Frame, 4);
    // A queued frame without a packet is the end mark, as opposed to a frame whose packet holds no
    // commands.
    EXPECT_EQ(manager->ClientFrames()[0].Frames[1].Packet, nullptr);
}

// Found when the recording is read, before anything plays it.
TEST_F(PlaybackTest, APacketNoParserAcceptsIsInvalidData) {
    Bytes odd = BuildSyncPacket(2, 1, 1);
    odd.pop_back(); // 16 bytes with the sync kind: neither a check nor frame data
    std::string message = Testing::MessageOf<InvalidDataError>([&] { FromBytes(Records({{1, Data(1)}, {3, odd}})); });
    // The bad record is the second one, so its offset is the first record's 8 header bytes plus
    // its data. The message must also name the client and the size of the packet.
    EXPECT_NE(message.find(fmt::format("offset {} (client 3)", 8 + Data(1).size())), std::string::npos) << message;
    EXPECT_NE(message.find("16 bytes"), std::string::npos) << message;
}

TEST(ReplayRecording, AFileOfTheRecorderPlaysBackInFrames) {
    Testing::TempDirectory temp;
    ReplayRecorder recorder([] { return "lake"; }, temp.Path());
    recorder.Receive(0, Data(0, {Named(EngineCommandNames::GameSetup, SetupText(7))}));
    recorder.Receive(0, Data(0, {Named(EngineCommandNames::StartGame, "")}));
    for (int32_t frame = 1; frame <= 5; ++frame) {
        recorder.Receive(1, Data(frame, {Named("Move", std::to_string(frame))}));
        // The hash is three times the frame, so each check can be told apart: frame 1 has 3. Each
        // check is recorded after its own frame and so lands in the next chunk. The one for frame
        // 5 has no frame after it and adds no chunk.
        recorder.Receive(1, BuildSyncPacket(frame, frame * 3, 0));
    }
    GameRecord match;
    match.MapName = "Lake";
    match.EndFrame = 5;
    // The information block has to be set before Dispose, which finishes the file.
    recorder.SetMetadata(ReplayInfoBlock(match.ToText()));
    recorder.Dispose();

    ASSERT_TRUE(recorder.FilePath());
    ReplayConnection connection(*recorder.FilePath(), [](const SessionInfo*) { return 2; });
    ASSERT_TRUE(connection.Info());
    EXPECT_EQ(connection.Info()->Info()[0].Key().View(), "Match");
    EXPECT_EQ(connection.Source(), recorder.FilePath());
    EXPECT_EQ(connection.RecordedSetup()->GlobalSettings.RandomSeed, 7);
    EXPECT_EQ(ChunkFrames(connection), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Frame 1 carries the lobby packets; each later frame the previous sync check.
    EXPECT_EQ(connection.Chunks()[0].Packets.size(), 3u);
    EXPECT_EQ(connection.Chunks()[1].Packets[0].Data, BuildSyncPacket(1, 3, 0));
    EXPECT_EQ(connection.LastFrame(), 5);
    EXPECT_EQ(connection.InfoValue(), 5);
    // The record reads back with the end time the recorder stamped.
    std::unique_ptr<GameRecord> read = GameRecord::FromText(connection.Info()->InfoText());
    EXPECT_EQ(read->MapName, "Lake");
    EXPECT_GT(read->EndTime.time_since_epoch().count(), 0);
}

// A recording as a crash leaves it (no information block, the last record
// perhaps cut) plays up to its last whole record; damage anywhere else is
// refused with the offset of the record it is in.
TEST(ReplayRecording, ARecordingWithoutItsBlockPlaysToItsLastWholeRecordAndDamageIsRefused) {
    Testing::TempDirectory temp;
    ReplayRecorder recorder([] { return "lake"; }, temp.Path());
    recorder.Receive(0, Data(0, {Named(EngineCommandNames::GameSetup, SetupText(7))}));
    recorder.Receive(0, Data(0, {Named(EngineCommandNames::StartGame, "")}));
    for (int32_t frame = 1; frame <= 5; ++frame) recorder.Receive(1, Data(frame, {Named("Move", "x")}));
    recorder.SetMetadata(ReplayInfoBlock(GameRecord().ToText()));
    recorder.Dispose();
    const std::string file = Testing::ReadFileText(*recorder.FilePath());
    const Bytes whole(file.begin(), file.end());
    // The records end where the block starts: its size is in the last 8 bytes.
    const std::size_t blockStart =
        whole.size() - 16 - (static_cast<std::size_t>(whole[whole.size() - 8]) | whole[whole.size() - 7] << 8);
    // The block start is found from the end of the file: 16 bytes plus the stored size. The size
    // is read low byte first from two bytes, so 0x2C and 0x01 give 300 and the block starts 316
    // bytes before the end. This holds for sizes below 65536.
    const Bytes records(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(blockStart));
    // Steps back over the last record: its 8 header bytes and its data. The packet built here must
    // match the one recorded for frame 5, or every offset checked below is wrong.
    const std::size_t lastRecord = blockStart - 8 - Data(5, {Named("Move", "x")}).size();
    Bytes flipped = whole;
    // The length fills header bytes 4 to 7, low byte first, so byte 7 holds the sign. For a packet
    // this small it is 0, and flipping it gives 0xFF.
    flipped[lastRecord + 7] ^= 0xFF; // the last record's length, negative
    Bytes marked = whole;
    for (std::size_t i = 0; i < 4; ++i) marked[lastRecord + i] = 0xFF; // a block marker before the block
    // The setup alone, the first record.
    const Bytes noStart(
        records.begin(),
        records.begin() +
            static_cast<std::ptrdiff_t>(8 + Data(0, {Named(EngineCommandNames::GameSetup, SetupText(7))}).size()));

    // With lastFrame set, the recording must open and end at that frame; without it, opening must
    // fail with a message containing error. cutAt is the offset of the incomplete record, and
    // stays empty when the bytes end exactly between two records.
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<int32_t> lastFrame;
        std::optional<int64_t> cutAt;
        const char* error;
    };
    const Case cases[] = {
        {"whole", whole, 5, std::nullopt, ""},
        {"without its block", records, 5, std::nullopt, ""},
        {"cut inside its last record", Bytes(records.begin(), records.end() - 3), 4, static_cast<int64_t>(lastRecord),
         ""},
        {"cut inside a record header",
         Bytes(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(lastRecord + 5)), 4,
         static_cast<int64_t>(lastRecord), ""},
        {"a flipped length", flipped, std::nullopt, std::nullopt, "has the length"},
        {"a block marker before its block", marked, std::nullopt, std::nullopt, "marker"},
        {"no match start", noStart, std::nullopt, std::nullopt, "neither"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = temp.Path() / "case.vreplay";
        // The length is passed along with the pointer, so zero bytes inside the recording don't
        // end the text early.
        Testing::WriteFileText(path, std::string_view(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
        const auto open = [&] {
            return std::make_unique<ReplayConnection>(path, [](const SessionInfo*) { return 2; });
        };
        if (c.lastFrame) {
            const std::unique_ptr<ReplayConnection> connection = open();
            EXPECT_EQ(connection->LastFrame(), *c.lastFrame);
            EXPECT_TRUE(connection->GameStarted());
            // Both cut cases report where the broken record begins, not where the bytes run out.
            EXPECT_EQ(connection->CutShortAt(), c.cutAt);
            continue;
        }
        const std::string message = Testing::MessageOf<InvalidDataError>([&] { open(); });
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        // A missing match start concerns the recording as a whole, so no offset is expected there.
        // The other refused cases are damaged in the last record and must point at it.
        if (std::string_view(c.error) != "neither") {
            EXPECT_NE(message.find("offset " + std::to_string(lastRecord)), std::string::npos) << message;
        }
    }
}

TEST(ReplayRecording, TheJoinPasswordNeverReachesTheFile) {
    Testing::TempDirectory temp;
    HandshakeResponse answer;
    answer.ContentId = "sample";
    answer.Password = "hunter2-secret";
    answer.Client = SessionClient();
    CommandRecord response = Named(EngineCommandNames::HandshakeResponse, answer.Serialize());
    // The short form is set so that the test can see whether rewriting the command preserves it.
    response.SetForm(CommandRecord::ShortForm);
    CommandRecord chat = Named("Chat", "hello");

    ReplayRecorder recorder([] { return "lake"; }, temp.Path());
    // The chats on either side show that replacing the middle command leaves its neighbours and
    // their order intact.
    recorder.Receive(1, Data(0, {chat, response, chat}));
    recorder.Receive(0, Data(0, {Named(EngineCommandNames::StartGame, "")}));
    recorder.Dispose();

    std::string file = Testing::ReadFileText(*recorder.FilePath());
    // Searches the raw bytes of the whole file, so a copy left anywhere in it would be found, not
    // just one in the parsed answer.
    EXPECT_EQ(file.find("hunter2"), std::string::npos);
    MemoryStream stream(Bytes(file.begin(), file.end()), false);
    std::vector<ReplayRecord> records = ReplayFileReader::ReadRecords(stream);
    ASSERT_EQ(records.size(), 2u);
    auto packet = ParseFramePacket(records[0].Data);
    ASSERT_TRUE(packet);
    std::vector<CommandRecord> read;
    for (const CommandRecord& record : FramePacketReader(packet->Commands, nullptr)) read.push_back(record);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].TargetText(), "hello");
    EXPECT_EQ(read[2].TargetText(), "hello");
    EXPECT_EQ(read[1].Form(), CommandRecord::ShortForm);
    HandshakeResponse recorded = HandshakeResponse::Parse(read[1].TargetText().value(), "recorded");
    // Only the password is gone: the answer still parses and keeps its other content.
    EXPECT_FALSE(recorded.HasPassword());
    EXPECT_EQ(recorded.ContentId, "sample");

    // An answer without a password is recorded byte for byte.
    answer.Password.reset();
    CommandRecord plain = Named(EngineCommandNames::HandshakeResponse, answer.Serialize());
    Bytes data = Data(0, {plain});
    // A false result means there was nothing to replace, so the packet is recorded as it came.
    EXPECT_FALSE(ReplayPacketRules::Default().Redact(data));
}

} // namespace ReplayConnectionTests
} // namespace Veltor
