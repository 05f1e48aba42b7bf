/*
 * Loads a whole recording into a queue of chunks, checking each record on the way, and later feeds
 * those chunks to a FrameCommandManager as its network frame advances. Both constructors go
 * through ReadRecording, which groups the records, picks up the recorded setup and asks the lookup
 * once for the order latency. Receive then drains two queues, the local sync values that SendSync
 * put there and the chunks that are due, so a connection plays its recording once.
 * IsGameStartPacket needs no connection and judges a single packet.
 */
#include "Veltor.Game/Network/Replays/ReplayConnection.h"

#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FramePacketReader.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/PacketKind.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

// Sync checks and client drops travel with the next frame's chunk.
bool IsControlPacket(const std::vector<uint8_t>& data) {
    // The kind byte follows the four bytes of the frame field, so a packet of exactly four bytes
    // has no kind and is not a control packet.
    return data.size() > 4 && (data[4] == static_cast<uint8_t>(PacketKind::ClientDropped) ||
                               data[4] == static_cast<uint8_t>(PacketKind::SyncCheck));
}

} // namespace

ReplayConnection::ReplayConnection(const std::filesystem::path& file, const OrderLatencyLookup& orderLatency)
    : source_(file) {
    if (!orderLatency) throw ArgumentNullError("orderLatency");
    int64_t blockStart = 0;
    info_ = ReplayInfoBlock::TryReadFromFile(file, blockStart);
    if (info_) {
        // A match record that does not parse costs only the end frame: infoValue_ stays 0, the
        // block itself is kept and the records still play.
        try {
            infoValue_ = GameRecord::FromText(info_->InfoText())->EndFrame;
        } catch (const std::exception& error) {
            WriteLogLine(ReplayInfoBlock::LogChannel,
                         fmt::format("The match record of {} cannot be read: {}", file.string(), error.what()));
        }
    }
    FileStream records(file, FileOpenMode::Read);
    try {
        // Without its block (a run that crashed, a copy cut short) the
        // recording plays up to its last whole record; with one, every byte
        // before the block must be a record.
        ReplayFileReader::Reading reading =
            ReplayFileReader::ReadRecordsUpTo(records, info_ ? blockStart : records.Length(), !info_);
        // Empty when the file has its block, because a cut record is then an error instead.
        cutShortAt_ = reading.CutShortAt;
        ReadRecording(std::move(reading.Records), 0, orderLatency);
        // Checked only after all records are read, since the start command may stand in any
        // frame-0 packet.
        if (!info_ && !gameStarted_)
            throw InvalidDataError("The replay holds neither the information on its game nor the start of a match.");
    } catch (...) {
        RethrowNamingSource(file.string());
    }
}

ReplayConnection::ReplayConnection(Stream& records, const OrderLatencyLookup& orderLatency) {
    if (!orderLatency) throw ArgumentNullError("orderLatency");
    // Taken before the records are read, because reading moves the position; error messages count
    // offsets from here.
    const int64_t start = records.Position();
    ReadRecording(ReplayFileReader::ReadRecords(records), start, orderLatency);
}

bool ReplayConnection::IsGameStartPacket(std::span<const uint8_t> packet) {
    try {
        // The parser takes a vector, hence the copy. Only frame 0 can start a match, so packets of
        // later frames are turned away before their commands are read.
        std::optional<FrameDataPacket> parsed = ParseFramePacket(std::vector<uint8_t>(packet.begin(), packet.end()));
        if (!parsed || parsed->Frame != 0) return false;
        for (const CommandRecord& record : FramePacketReader(parsed->Commands, nullptr))
            if (record.Name() == EngineCommandNames::StartGame) return true;
    } catch (const Error&) {
        // Commands cut short: not a packet that starts anything.
    }
    return false;
}

namespace {

// What Receive will make of the record, checked while the file is read, so
// that a damaged recording is refused before it starts rather than ending
// the match it plays: a control packet of its kind, or frame data whose
// commands all read. The frame data is returned.
std::optional<FrameDataPacket> CheckedPacket(const ReplayRecord& record, int64_t offset) {
    try {
        // The control parsers come first, in the same order as in Receive, so that both places
        // agree on what a record is.
        if (ParseClientDroppedPacket(record.Client, record.Data) || ParseSyncPacket(record.Data)) return std::nullopt;
        std::optional<FrameDataPacket> data = ParseFramePacket(record.Data);
        if (!data)
            throw InvalidDataError(fmt::format("it holds {} bytes that no packet kind accepts", record.Data.size()));
        // The empty body is enough: walking the reader parses each command, and one that does not
        // read throws here.
        for (const CommandRecord& command : FramePacketReader(data->Commands, nullptr)) (void)command;
        return data;
    } catch (const Error& error) {
        throw InvalidDataError(fmt::format("The replay record at offset {} (client {}) is damaged: {}", offset,
                                           record.Client, error.what()));
    }
}

} // namespace

void ReplayConnection::ReadRecording(std::vector<ReplayRecord> records, int64_t offset,
                                     const OrderLatencyLookup& orderLatency) {
    // Collects records until one with frame data for a non-zero frame closes the chunk. A sync
    // check, then data for frame 5, then more data for frame 5 give two chunks of frame 5, the
    // first with two packets.
    std::vector<ReplayRecord> pending;
    for (ReplayRecord& record : records) {
        int32_t frame = record.Frame();
        bool control = IsControlPacket(record.Data);
        // Frame, kind and parsed data are all taken before the record is moved into pending, which
        // empties its data.
        std::optional<FrameDataPacket> frameData = CheckedPacket(record, offset);
        // Eight bytes of client and length precede the data: a record at offset 0 with 12 data
        // bytes puts the next one at 20.
        offset += 8 + static_cast<int64_t>(record.Data.size());
        pending.push_back(std::move(record));
        // A control packet never closes a chunk, even when its own frame field is not 0.
        if (control) continue;
        if (frame != 0) {
            chunks_.push_back(ReplayChunk{frame, std::move(pending)});
            pending.clear();
            // The maximum is kept, so the result does not depend on the order in which the
            // clients' frames were recorded.
            lastFrame_ = std::max(lastFrame_, frame);
            continue;
        }
        // CheckedPacket gives no frame data for a record that a control parser accepted, so there
        // are no commands to look through.
        if (!frameData) continue;
        for (const CommandRecord& command : FramePacketReader(frameData->Commands, nullptr)) {
            if (command.Name() == EngineCommandNames::StartGame) {
                gameStarted_ = true;
            } else if (command.Name() == EngineCommandNames::GameSetup && !gameStarted_) {
                // Each setup replaces the one before it, and none counts once the start command
                // has been seen, not even one later in the same packet.
                recordedSetup_ = SessionInfo::Deserialize(command.TargetText().value_or(std::string()),
                                                          EngineCommandNames::GameSetup);
            }
        }
    }
    // Asked last, when the setup is final. The lookup gets a pointer to this connection's own
    // copy, or null when no setup was recorded.
    orderLatency_ = orderLatency(recordedSetup_ ? &*recordedSetup_ : nullptr);
}

void ReplayConnection::SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) {
    // Only queued here; the comparison waits for the next Receive.
    syncEntries_.push_back(SyncCheckEntry{frame, syncHash, syncMask});
}

void ReplayConnection::Receive(FrameCommandManager& manager) {
    while (!syncEntries_.empty()) {
        SyncCheckEntry entry = syncEntries_.front();
        // Removed before the manager sees it, so an entry is not handed over twice if the check
        // throws.
        syncEntries_.pop_front();
        manager.CheckSyncValue(entry.Frame, entry.SyncHash, entry.SyncMask);
    }
    // With network frame 10 and a latency of 3, chunks up to frame 13 are handed over and one for
    // 14 waits. A waiting chunk also holds back everything behind it, which keeps the recorded
    // order.
    while (!chunks_.empty()) {
        // Never further ahead than the recorded host scheduled its commands.
        if (chunks_.front().Frame > manager.NetworkFrame() + orderLatency_) break;
        ReplayChunk chunk = std::move(chunks_.front());
        chunks_.pop_front();
        for (ReplayRecord& packet : chunk.Packets) {
            if (auto dropped = ParseClientDroppedPacket(packet.Client, packet.Data)) {
                manager.ClientDropped(dropped->DroppedClient, dropped->Frame);
            } else if (auto sync = ParseSyncPacket(packet.Data)) {
                manager.CheckSyncValue(sync->Frame, sync->Hash, sync->Mask);
            } else {
                // Saved for the error message, because the next line moves the data away.
                std::size_t length = packet.Data.size();
                std::optional<FrameDataPacket> data = ParseFramePacket(std::move(packet.Data));
                if (!data)
                    throw InvalidDataError(
                        fmt::format("The replay holds a packet of {} bytes from client {} that no packet kind accepts.",
                                    length, packet.Client));
                // Frame 0 marks immediate commands, which are handled at once; other data is
                // stored under its client and frame.
                if (data->Frame == 0)
                    manager.HandleFrameCommands(packet.Client, data->Commands);
                else
                    manager.StoreClientFrameData(packet.Client, data->Frame, data->Commands);
            }
        }
    }
}

} // namespace Veltor
