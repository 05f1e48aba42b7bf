#pragma once

// Plays a replay file back to a frame command manager as if a host sent it:
// the same commands arrive for the same frames, and the sync values recorded
// in the file are compared with the ones the replaying world computes, so a
// replay that diverges is reported like any desync. The whole recording is
// read when the connection is made; playback only hands the manager the
// recorded frames, never more than the order latency ahead of its network
// frame. Commands issued while watching go nowhere. Game thread only.

#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/Replays/ReplayFileReader.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Network/Sync/SyncCheckEntry.h"
#include "Veltor.Game/Session/SessionInfo.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {

class Stream;

// The packets of one recorded frame, with the control packets and the
// frame-0 packets recorded before it.
struct ReplayChunk {
    int32_t Frame = 0;
    std::vector<ReplayRecord> Packets;
};

class ReplayConnection final : public FrameConnection {
public:
    // The order latency the recorded host scheduled commands with: the
    // game-speed entry of the content that the recorded setup chose (or the
    // content's default speed when it has none, or no setup was recorded).
    using OrderLatencyLookup = std::function<int32_t(const SessionInfo* recordedSetup)>;

    // Reads the file: its information block when it has one, then its
    // records, each checked as Receive will read it. InvalidDataError
    // (naming the file and the record's offset) for a record whose length
    // does not fit or whose packet or commands do not read, and for a file
    // without an information block that holds no match start; the parse
    // error of a recorded setup that does not read. A file without its
    // block (as a crash leaves it) plays up to its last whole record, and
    // CutShortAt tells where a record was cut. ArgumentNullError without a
    // lookup.
    ReplayConnection(const std::filesystem::path& file, const OrderLatencyLookup& orderLatency);
    // The same from a stream of records (no information block is looked for).
    ReplayConnection(Stream& records, const OrderLatencyLookup& orderLatency);

    // Frame data with frame 0 that holds the game-start command. Data that
    // does not parse gives false.
    static bool IsGameStartPacket(std::span<const uint8_t> packet);

    // A replay has no local client.
    int32_t LocalClientIndex() const override { return -1; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) override;
    // Hands over the local sync values, then every recorded chunk that is
    // due. InvalidDataError naming the client and the length for a recorded
    // packet that no parser accepts.
    void Receive(FrameCommandManager& manager) override;
    void Dispose() override {}
    bool IsReplay() const override { return true; }

    const std::deque<ReplayChunk>& Chunks() const noexcept { return chunks_; }
    const std::deque<SyncCheckEntry>& SyncEntries() const noexcept { return syncEntries_; }
    // The last whole game setup recorded before the game started.
    const std::optional<SessionInfo>& RecordedSetup() const noexcept { return recordedSetup_; }
    // The file's information block, when it has one.
    const std::optional<ReplayInfoBlock>& Info() const noexcept { return info_; }
    const std::optional<std::filesystem::path>& Source() const noexcept { return source_; }
    int32_t OrderLatency() const noexcept { return orderLatency_; }
    int32_t LastFrame() const noexcept { return lastFrame_; }
    // The recorded match's end frame from its information block; 0 when the
    // file has no readable match record.
    int32_t InfoValue() const noexcept { return infoValue_; }
    bool GameStarted() const noexcept { return gameStarted_; }
    // The offset of the record that the file's end cut short, if any.
    const std::optional<int64_t>& CutShortAt() const noexcept { return cutShortAt_; }

private:
    // The records, the first at the offset.
    void ReadRecording(std::vector<ReplayRecord> records, int64_t offset, const OrderLatencyLookup& orderLatency);

    std::deque<ReplayChunk> chunks_;
    std::deque<SyncCheckEntry> syncEntries_;
    std::optional<SessionInfo> recordedSetup_;
    std::optional<ReplayInfoBlock> info_;
    std::optional<std::filesystem::path> source_;
    int32_t orderLatency_ = 0;
    int32_t lastFrame_ = 0;
    int32_t infoValue_ = 0;
    std::optional<int64_t> cutShortAt_;
    bool gameStarted_ = false;
};

} // namespace Veltor
