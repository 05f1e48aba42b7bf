/*
 * Drives ReplayRecorder with hand-made packets, then reads its file back to check the records, the
 * closing information block and the file name. The recorder holds packets in memory until one
 * meets the start rule; then it picks a free name and creates the file. Records are written out
 * when a later frame begins, on a flush or on disposal, which also adds the block if metadata was
 * set. The last tests feed streams straight to ReplayFileReader, to pin down where it stops and
 * which input it refuses.
 */
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Replays/ReplayFileReader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Veltor {
namespace ReplayRecorderTests {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t StartByte = 0xAA;

// Packet data: the frame, then the payload bytes.
Bytes Packet(int32_t frame, Bytes payload = {}) {
    MemoryStream stream;
    WriteInt32(stream, frame);
    stream.Write(payload);
    return stream.ToVector();
}

// The recorder's rules for these tests: a frame-0 packet whose payload
// starts with StartByte starts the match.
ReplayPacketRules TestRules() {
    ReplayPacketRules rules;
    rules.IsGameStartPacket = [](std::span<const uint8_t> p) {
        // The size test must come first: Packet(0) has only 4 bytes, so p[4] would lie past its
        // end.
        return p.size() > 4 && p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0 && p[4] == StartByte;
    };
    return rules;
}

std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); // 2027-01-15 08:00:00 UTC
}

Bytes FileBytes(const std::filesystem::path& path) {
    // The text arrives as char, which may be signed; the conversion to uint8_t wraps modulo 256,
    // so a byte such as 0xAA comes back unchanged.
    std::string text = Testing::ReadFileText(path);
    return Bytes(text.begin(), text.end());
}

std::vector<ReplayRecord> RecordsOf(const std::filesystem::path& path) {
    FileStream file(path, FileOpenMode::Read);
    return ReplayFileReader::ReadRecords(file);
}

struct ReplayRecorderTest : ::testing::Test {
    // Must stay above folder: members are initialised in declaration order, and folder is built
    // from temp.
    Testing::TempDirectory temp;
    std::filesystem::path folder = temp / "replays" / "content";

    std::unique_ptr<ReplayRecorder> MakeRecorder(std::string base = "match") {
        return std::make_unique<ReplayRecorder>([base] { return base; }, folder, TestRules(), FixedTime);
    }
};

TEST_F(ReplayRecorderTest, ALobbyThatNeverStartsLeavesNoFile) {
    auto recorder = MakeRecorder();
    recorder->SetMetadata(ReplayInfoBlock("Match:\n\tMap: Lake\n"));
    // Neither packet meets the start rule: the first has another first payload byte, the second
    // has frame 7 and no payload. Even the folder must then be missing.
    recorder->Receive(0, Packet(0, {0xFE, 1, 'x', 0}));
    recorder->Receive(0, Packet(7));
    recorder->Dispose();
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(recorder->FilePath());
}

TEST_F(ReplayRecorderTest, WritesBufferedRecordsThenLaterOnesThenTheBlock) {
    auto recorder = MakeRecorder();
    recorder->Receive(0, Packet(0, {0xFE, 1, 'a', 0}));
    recorder->Receive(2, Packet(0, {0xFE, 1, 'b', 0}));
    EXPECT_TRUE(recorder->IsBuffering());
    recorder->Receive(0, Packet(0, {StartByte}));
    EXPECT_FALSE(recorder->IsBuffering());
    recorder->Receive(1, Packet(0, {StartByte, 9})); // a second start is an ordinary record
    recorder->ReceiveFromClient(3, 12, Bytes{0xFF, 0x01});
    recorder->SetMetadata(ReplayInfoBlock("Match:\n\tMap: Lake\nPlayer@0: Red\n"));
    recorder->Dispose();
    recorder->Dispose();
    recorder->Receive(0, Packet(15)); // ignored after disposal

    ASSERT_TRUE(recorder->FilePath());
    EXPECT_EQ(*recorder->FilePath(), folder / "match.vreplay");
    std::vector<ReplayRecord> records = RecordsOf(*recorder->FilePath());
    std::vector<ReplayRecord> expected = {
        {0, Packet(0, {0xFE, 1, 'a', 0})}, {2, Packet(0, {0xFE, 1, 'b', 0})}, {0, Packet(0, {StartByte})},
        {1, Packet(0, {StartByte, 9})},    {3, Packet(12, {0xFF, 0x01})},
    };
    EXPECT_EQ(records, expected);

    // One block, at the end, with the end time stamped into the match entry.
    std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(*recorder->FilePath());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->InfoText(), "Match:\n\tMap: Lake\n\tEndTime: 2027-01-15 08:00:00\nPlayer@0: Red\n");
    Bytes bytes = FileBytes(*recorder->FilePath());
    int32_t m = static_cast<int32_t>(block->InfoText().size());
    // The last 8 bytes are two integers, the text length plus 4 and then -2, so the block can be
    // found from the end of the file. Here the text has 62 bytes and the first integer is 66.
    MemoryStream tail(Bytes(bytes.end() - 8, bytes.end()));
    EXPECT_EQ(ReadInt32(tail), m + 4);
    EXPECT_EQ(ReadInt32(tail), -2);
    std::size_t recordBytes = 0;
    // Each record has 8 bytes of client and length before its data. The data parts are 8, 8, 5, 6
    // and 6 bytes, so the records take 73; with 20 bytes around the 62 of text the file has 155. A
    // second block from the second Dispose would break this sum.
    for (const auto& r : records) recordBytes += 8 + r.Data.size();
    EXPECT_EQ(bytes.size(), recordBytes + 20 + static_cast<std::size_t>(m));
}

// The outcomes follow the match description, as they stood when the file
// closed; an older entry of the same name gives way to them.
TEST_F(ReplayRecorderTest, TheBlockEndsWithThePlayersOutcomesAsTheyStoodAtTheEnd) {
    auto recorder = MakeRecorder();
    recorder->Receive(0, Packet(0, {StartByte}));
    recorder->SetMetadata(ReplayInfoBlock("Match:\n\tMap: Lake\nPlayer@0: Red\nPlayer@1: Blue\nOutcomes: 0,0\n"));
    recorder->SetOutcomes({2, 0});
    // Each call replaces the whole list, so the file ends with 2,1.
    recorder->SetOutcomes({2, 1});
    recorder->Dispose();
    ASSERT_TRUE(recorder->FilePath());
    std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(*recorder->FilePath());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->InfoText(), "Match:\n\tMap: Lake\n\tEndTime: 2027-01-15 08:00:00\nPlayer@0: Red\nPlayer@1: "
                                 "Blue\nOutcomes: 2,1\n");
}

TEST_F(ReplayRecorderTest, AFrameReachesTheFileOnceALaterFrameBegins) {
    auto recorder = MakeRecorder();
    recorder->Receive(0, Packet(0, {0xFE, 1, 'a', 0}));
    recorder->Receive(0, Packet(0, {StartByte}));
    // The start packet has opened the file, so the path is known, but frame 0 is still in progress
    // and its two records wait in memory.
    const std::filesystem::path path = *recorder->FilePath();
    EXPECT_TRUE(FileBytes(path).empty());
    recorder->Receive(0, Packet(1, {1}));
    // Header plus data: 16 bytes for the buffered packet and 13 for the start packet, 29 in all.
    // The later packets have one payload byte and take 13 each.
    const std::size_t before = (8 + 8) + (8 + 5), record = 8 + 5;
    EXPECT_EQ(FileBytes(path).size(), before);
    recorder->Receive(1, Packet(1, {2}));
    recorder->Receive(1, Packet(0, {3})); // an immediate packet ends no frame
    EXPECT_EQ(FileBytes(path).size(), before);
    recorder->Receive(0, Packet(2, {4}));
    // Frame 2 releases the three records held since frame 1 began: 29 + 39 = 68 bytes. Its own
    // record waits for the flush, which brings the file to 81.
    EXPECT_EQ(FileBytes(path).size(), before + 3 * record);
    recorder->Flush();
    EXPECT_EQ(FileBytes(path).size(), before + 4 * record);
    recorder->Dispose();
    EXPECT_EQ(RecordsOf(path).size(), 6u);
}

TEST_F(ReplayRecorderTest, WithoutMetadataTheFileEndsAfterItsLastRecord) {
    auto recorder = MakeRecorder();
    recorder->Receive(0, Packet(0, {StartByte}));
    recorder->Receive(1, Packet(3));
    recorder->Dispose();
    EXPECT_EQ(FileBytes(*recorder->FilePath()).size(), 8u + 5 + 8 + 4);
    EXPECT_FALSE(ReplayInfoBlock::TryReadFromFile(*recorder->FilePath()));
}

TEST_F(ReplayRecorderTest, TakenNamesMoveOnToTheNextNumberAndStayUntouched) {
    std::filesystem::create_directories(folder);
    for (const char* taken : {"match.vreplay", "match-0.vreplay", "match-1.vreplay"})
        Testing::WriteFileText(folder / taken, std::string("older replay ") + taken);
    auto recorder = MakeRecorder();
    recorder->Receive(0, Packet(0, {StartByte}));
    recorder->Dispose();
    EXPECT_EQ(*recorder->FilePath(), folder / "match-2.vreplay");
    EXPECT_EQ(Testing::ReadFileText(folder / "match-0.vreplay"), "older replay match-0.vreplay");
    EXPECT_EQ(RecordsOf(folder / "match-2.vreplay").size(), 1u);
}

TEST_F(ReplayRecorderTest, ALinkUnderTheNameIsNotFollowed) {
    std::filesystem::create_directories(folder);
    Testing::WriteFileText(temp / "victim.txt", "keep me");
    // The link counts as a taken name. Opening it for writing would change victim.txt instead.
    std::filesystem::create_symlink(temp / "victim.txt", folder / "match.vreplay");
    auto recorder = MakeRecorder();
    recorder->Receive(0, Packet(0, {StartByte}));
    recorder->Dispose();
    EXPECT_EQ(*recorder->FilePath(), folder / "match-0.vreplay");
    EXPECT_EQ(Testing::ReadFileText(temp / "victim.txt"), "keep me");
}

TEST_F(ReplayRecorderTest, AllNamesTakenRaisesNamingTheBaseAndLosesTheRecording) {
    std::filesystem::create_directories(folder);
    Testing::WriteFileText(folder / "match.vreplay", "");
    // MaxNumber is included, so the loop makes MaxNumber + 1 files besides the plain one; the 130
    // files counted below mean that MaxNumber is 128.
    for (int k = 0; k <= ReplayRecorder::MaxNumber; ++k)
        Testing::WriteFileText(folder / ReplayRecorder::CandidateName("match", k), "");
    auto recorder = MakeRecorder();
    recorder->Receive(0, Packet(0, {1}));
    try {
        recorder->Receive(0, Packet(0, {StartByte}));
        FAIL() << "no error";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("'match'"), std::string::npos) << error.what();
        // The error must carry its cause: what std::throw_with_nested throws also derives from
        // std::nested_exception, and the cast detects that.
        EXPECT_NE(dynamic_cast<const std::nested_exception*>(&error), nullptr);
    }
    EXPECT_FALSE(recorder->FilePath());
    // No second attempt: later packets go nowhere.
    recorder->Receive(0, Packet(0, {StartByte}));
    recorder->Dispose();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 130);
}

TEST_F(ReplayRecorderTest, ABaseNameThatIsNoFileNameIsRefused) {
    auto recorder = MakeRecorder("../escape");
    // Joined to the folder, this name would lead one level up, to replays/escape.vreplay. It is
    // refused when the file is due to be created, not when the recorder is constructed.
    EXPECT_THROW(recorder->Receive(0, Packet(0, {StartByte})), ArgumentError);
    EXPECT_FALSE(std::filesystem::exists(temp / "replays" / "escape.vreplay"));
}

TEST_F(ReplayRecorderTest, RecordsTheRedactedFormOfAPacket) {
    ReplayPacketRules rules = TestRules();
    // An empty result keeps the packet as it is. A value replaces the whole packet, frame
    // included, which is why it is built with Packet.
    rules.Redact = [](std::span<const uint8_t> p) -> std::optional<Bytes> {
        if (p.size() > 4 && p[4] == 0x5E) return Packet(0, {0x5E, '*'});
        return std::nullopt;
    };
    ReplayRecorder recorder([] { return "match"; }, folder, rules, FixedTime);
    recorder.Receive(1, Packet(0, {0x5E, 's', 'e', 'c', 'r', 'e', 't'}));
    recorder.Receive(0, Packet(0, {StartByte}));
    recorder.Dispose();
    std::vector<ReplayRecord> records = RecordsOf(*recorder.FilePath());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Data, Packet(0, {0x5E, '*'}));
}

TEST(ReplayRecorder, ReplaysGoBelowTheSupportDirectory) {
    Testing::TempSupportDirectory support;
    std::filesystem::path folder = ReplayRecorder::DefaultDirectory("sample", "1.0", StorageKey::Default());
    // A match at position 0 means that the folder's path begins with the support directory's.
    EXPECT_EQ(folder.string().rfind(support.Path().string(), 0), 0u) << folder;
    ReplayRecorder recorder([] { return "match"; }, folder, TestRules(), FixedTime);
    recorder.Receive(0, Packet(0, {StartByte}));
    recorder.Dispose();
    EXPECT_EQ(recorder.FilePath()->parent_path(), folder);
    EXPECT_TRUE(std::filesystem::is_regular_file(*recorder.FilePath()));
}

TEST(ReplayFileReader, StopsAtTheBlockMarkerOrTheEnd) {
    // One record of 12 bytes (client 1, length 4, frame 9), then the marker and one more integer.
    // The final position of 16 shows that the marker is consumed and the rest left unread.
    MemoryStream stream;
    WriteInt32(stream, 1);
    WriteInt32(stream, 4);
    WriteInt32(stream, 9);
    WriteInt32(stream, ReplayFileReader::BlockMarker);
    WriteInt32(stream, 1);
    stream.SetPosition(0);
    std::vector<ReplayRecord> records = ReplayFileReader::ReadRecords(stream);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Frame(), 9);
    EXPECT_EQ(stream.Position(), 16);

    MemoryStream empty;
    EXPECT_TRUE(ReplayFileReader::ReadRecords(empty).empty());
}

TEST(ReplayFileReader, ALengthOutsideFourToTheBytesLeftIsInvalidData) {
    // The data starts with its 4-byte frame, so 3 is too short, and 9 is one more than the bytes
    // left.
    for (int32_t length : {-1, 0, 3, 9, INT32_MAX}) {
        MemoryStream stream;
        WriteInt32(stream, 2);
        WriteInt32(stream, length);
        WriteInt32(stream, 5);
        WriteInt32(stream, 6); // 8 bytes left: a length of 8 would fit
        stream.SetPosition(0);
        std::string message = Testing::MessageOf<InvalidDataError>([&] { ReplayFileReader::ReadRecords(stream); });
        EXPECT_NE(message.find(fmt::format("length {}", length)), std::string::npos) << message;
    }
}

TEST(ReplayFileReader, AHeaderCutShortIsTheEndOfTheStream) {
    // Client 1 is complete, but only 2 of the 4 length bytes follow. A stream that ends between
    // records is a normal end; inside a header it is an error.
    MemoryStream stream(Bytes{1, 0, 0, 0, 4, 0});
    EXPECT_THROW(ReplayFileReader::ReadRecords(stream), EndOfStreamError);
}

} // namespace ReplayRecorderTests
} // namespace Veltor
