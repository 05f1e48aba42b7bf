/*
 * Records command packets into a byte stream by seat, saves and loads it, and replays it to the
 * clients now in those seats. StartRecording must come first: it maps seats to clients and keeps
 * the settings, slots and client details. RecordFrame then writes packets and holds the newest
 * sync payload beside the stream, and Save needs such a sync. Replay sends the saved texts, then
 * the orders, then that sync.
 */
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace CommandStreamRecorderTests {

using Bytes = std::vector<uint8_t>;

// A sync payload is 13 bytes long and starts with 0x65. Just the low byte of the hash is stored,
// which is enough for the small values used here.
Bytes Sync(int32_t hash, uint8_t fill = 0) {
    Bytes payload(13, fill);
    payload[0] = 0x65;
    payload[1] = static_cast<uint8_t>(hash);
    return payload;
}

// Three seats with the middle one empty, so seat numbers and client indices can't be confused. The
// bot is client 7 but is controlled by client 4, which decides who receives its orders in a
// replay.
SessionInfo TwoSeatSetup() {
    SessionInfo setup;
    for (const char* key : {"Multi0", "Multi1", "Multi2"}) {
        SessionSlot slot;
        slot.Key = key;
        setup.Slots.Add(key, slot);
    }
    SessionClient human = SessionClient::ForJoiningPlayer("Ann", 1);
    human.Index = 4;
    human.Slot = "Multi0";
    human.IsAdmin = true;
    SessionClient bot;
    bot.Index = 7;
    bot.Slot = "Multi2";
    bot.Bot = "rush";
    bot.Name = "Rusher";
    bot.BotControllerIndex = 4;
    setup.Clients = {human, bot};
    setup.GlobalSettings.MapId = "map-1";
    return setup;
}

CommandStreamRecorder::PlayableTest AllPlayable() {
    return [](std::string_view) -> std::optional<bool> { return true; };
}

struct ReplayCall {
    int32_t Frame;
    int32_t Client;
    Bytes Payload;
    friend bool operator==(const ReplayCall&, const ReplayCall&) = default;
};

// Copies each payload, because the span handed to the callback doesn't own its bytes.
std::vector<ReplayCall> ReplayAll(const CommandStreamRecorder& recorder, const SessionInfo& setup) {
    std::vector<ReplayCall> calls;
    recorder.Replay(setup, [&](int32_t frame, int32_t client, std::span<const uint8_t> payload) {
        calls.push_back({frame, client, Bytes(payload.begin(), payload.end())});
    });
    return calls;
}

TEST(CommandStreamRecorderTest, RecordsTheFirstPacketOfAFrameByItsSeatAndKeepsTheNewestSyncAside) {
    const SessionInfo setup = TwoSeatSetup();
    CommandStreamRecorder recorder;
    recorder.StartRecording(setup, AllPlayable());
    // One place per seat: the client index, or -1 where nobody sits.
    EXPECT_EQ(recorder.SlotClientMap(), (std::vector<int32_t>{4, -1, 7}));
    EXPECT_EQ(recorder.FallbackSlot(), 2);
    EXPECT_EQ(recorder.SavedClients.Count(), 2u);
    // The human's name is left out of the saved record, while the bot keeps its name.
    EXPECT_FALSE(recorder.SavedClients.Get("Multi0").Name.has_value());
    EXPECT_EQ(recorder.SavedClients.Get("Multi2").Name, "Rusher");

    recorder.RecordFrame(4, 5, Bytes{0xFF, 1});
    recorder.RecordFrame(7, 5, Bytes{0xFF, 2});  // same frame: skipped
    recorder.RecordFrame(4, 5, Sync(9));         // kept aside, not written
    recorder.RecordFrame(4, 6, Bytes{0xFE, 3});  // short form: never written
    recorder.RecordFrame(99, 7, Sync(8));        // no seat: fallback; a newer sync is written too
    recorder.RecordFrame(4, 8, Bytes(14, 0x65)); // a sync of the wrong length records nothing
    // Neither the short form at frame 6 nor the overlong payload at frame 8 moves this on from 7.
    EXPECT_EQ(recorder.LastRecordedFrame, 7);
    EXPECT_EQ(recorder.LastSyncFrame, 7);
    EXPECT_EQ(recorder.LastSyncPayload(), Sync(8));

    // Each entry is a size, a frame and a seat, four little-endian bytes each, then the payload;
    // the size counts everything after itself. The first is 2 + 8 = 10, for frame 5 and seat 0.
    // The second is 13 + 8 = 21, for frame 7 and fallback seat 2.
    const Bytes expected = {10, 0, 0, 0, 5, 0, 0,    0, 0, 0, 0, 0, 0xFF, 1, 21, 0, 0, 0, 7, 0,
                            0,  0, 2, 0, 0, 0, 0x65, 8, 0, 0, 0, 0, 0,    0, 0,  0, 0, 0, 0};
    EXPECT_EQ(recorder.OrderStream(), expected);
}

TEST(CommandStreamRecorderTest, SaveThenLoadGivesAnEqualRecorderAndReplayFeedsTextsOrdersAndSync) {
    Testing::TempDirectory directory;
    const SessionInfo setup = TwoSeatSetup();
    CommandStreamRecorder recorder;
    recorder.StartRecording(setup, AllPlayable());
    recorder.RecordFrame(4, 3, Bytes{0xFF, 1});
    recorder.RecordFrame(7, 4, Bytes{0xFF, 2});
    // Frame 4 already has a packet, so this sync stays outside the stream and has to be saved and
    // replayed separately.
    recorder.RecordFrame(4, 4, Sync(5));
    recorder.SetImmediateText(12, TextNode(SharedText("saved")));
    const auto path = directory.Path() / "game.sav";
    recorder.Save(path);

    const CommandStreamRecorder loaded = CommandStreamRecorder::Load(path);
    EXPECT_EQ(loaded.OrderStream(), recorder.OrderStream());
    EXPECT_EQ(loaded.LastRecordedFrame, 4);
    EXPECT_EQ(loaded.LastSyncFrame, 4);
    EXPECT_EQ(loaded.LastSyncPayload(), Sync(5));
    ASSERT_TRUE(loaded.GlobalSettings.has_value());
    EXPECT_EQ(loaded.GlobalSettings->MapId, "map-1");
    EXPECT_EQ(loaded.Slots.Count(), 3u);
    EXPECT_EQ(loaded.SavedClients.Get("Multi2").Bot, "rush");
    ASSERT_EQ(loaded.ImmediateTexts().Count(), 1u);
    EXPECT_EQ(loaded.ImmediateTexts().Get(12).Value().View(), "saved");

    // The replay maps seats onto the clients sitting there now; the bot's
    // orders come under its controller.
    const std::vector<ReplayCall> calls = ReplayAll(recorder, setup);
    ASSERT_EQ(calls.size(), 4u);
    // Saved texts are joined into one command, sent at frame 0 as client 0 before any order.
    EXPECT_EQ(calls[0].Frame, 0);
    EXPECT_EQ(calls[0].Client, 0);
    SpanReadStream stream(calls[0].Payload);
    const std::optional<CommandRecord> text = CommandRecordReader::Read(nullptr, stream);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->TargetText().value_or(""), "12: saved\n");
    EXPECT_EQ(calls[1], (ReplayCall{3, 4, Bytes{0xFF, 1}}));
    // Recorded from client 7 in seat 2, but delivered to client 4, the bot's controller.
    EXPECT_EQ(calls[2], (ReplayCall{4, 4, Bytes{0xFF, 2}}));
    EXPECT_EQ(calls[3], (ReplayCall{4, 0, Sync(5)}));
}

TEST(CommandStreamRecorderTest, RefusesDamagedFilesAndSavesBeforeASyncCheck) {
    Testing::TempDirectory directory;
    CommandStreamRecorder empty;
    // Nothing has been recorded, so there is no sync to store and Save refuses.
    EXPECT_THROW(empty.Save(directory.Path() / "early.sav"), ArgumentError);

    const auto path = directory.Path() / "bad.sav";
    {
        // The inner block closes the file before Load opens it.
        FileStream file(path, FileOpenMode::Create);
        const Bytes junk(40, 0x11);
        file.Write(junk);
    }
    EXPECT_THROW(CommandStreamRecorder::Load(path), InvalidDataError);

    const SessionInfo setup = TwoSeatSetup();
    CommandStreamRecorder recorder;
    recorder.StartRecording(setup, AllPlayable());
    // A playable test that returns no answer is an error, unlike one that returns true.
    EXPECT_THROW(recorder.StartRecording(setup, [](std::string_view) -> std::optional<bool> { return std::nullopt; }),
                 ContentError);
}

TEST(CommandStreamRecorderTest, ComparesTheSavedContentKey) {
    const SessionInfo setup = TwoSeatSetup();
    CommandStreamRecorder recorder;
    recorder.StartRecording(setup, AllPlayable());
    // Zero means that the recorder's key and the given key agree.
    EXPECT_EQ(recorder.CompareContentKey(StorageKey::Default()), 0);
}

} // namespace CommandStreamRecorderTests
} // namespace Veltor
