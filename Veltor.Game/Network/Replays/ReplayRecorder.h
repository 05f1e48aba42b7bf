#pragma once

// Writes the packets of one match into a replay file. Packets that arrive
// before the match starts are held in memory; the file is created only when
// the packet that starts the match arrives, so a lobby that never starts a
// game leaves no file behind. Disposal appends the information block (when
// the match has one) and closes the file.
//
// A replay file is never replaced: each candidate name is created
// exclusively, and a name that is taken moves on to the next numbered one:
// "<base>.vreplay", then "<base>-0.vreplay" up to "<base>-128.vreplay".
//
// Each record is [int32 client][int32 length n][n bytes of packet data],
// little-endian. The file is written through a buffer: the records of a
// frame reach the file when the first record of a later frame arrives (a
// frame has ended then), on Flush and when the file is closed, so that a
// match costs a write a frame rather than one a record, and a writer whose
// owner dies loses no more than the frame it was in. No lock: one thread
// feeds a recorder.

#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Network/Replays/ReplayPacketRules.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class MemoryStream;
class Stream;
class StorageKey;

class ReplayRecorder {
public:
    using NameProvider = std::function<std::string()>;
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    // The numbered names go up to this k (130 names in all).
    static constexpr int32_t MaxNumber = 128;
    static constexpr std::string_view NumberSeparator = "-";
    // The key of the end time stamped into the match description.
    static constexpr std::string_view EndTimeKey = "EndTime";
    // The entry after the match description that holds each player's
    // outcome code (0 undecided, 1 won, 2 lost) in the description's player
    // order, separated by commas.
    static constexpr std::string_view OutcomesKey = "Outcomes";

    // ArgumentNullError for a missing provider, clock or rule. The directory
    // is created when the file is.
    ReplayRecorder(
        NameProvider nameProvider, std::filesystem::path directory,
        ReplayPacketRules rules = ReplayPacketRules::Default(),
        UtcClock utcNow = [] { return std::chrono::system_clock::now(); });
    // Disposes; a failure to finish the file is logged, not raised.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Where the replays of a content go: below the support directory, in the
    // folder of the content's id, version and key.
    static std::filesystem::path DefaultDirectory(std::string_view contentId, std::string_view contentVersion,
                                                  const StorageKey& contentKey);

    // Records one packet (packet data: int32 frame, then the payload).
    // Nothing after disposal. Creating the file can raise (see OpenFile);
    // write errors pass out unchanged.
    void Receive(int32_t client, std::span<const uint8_t> packet);
    // The packet data [int32 frame][payload] of a frame the host relays.
    void ReceiveFromClient(int32_t client, int32_t frame, std::span<const uint8_t> payload);
    // Hands what was recorded to the file at once (nothing before the file
    // exists or after disposal); write errors pass out.
    void Flush();
    // Stamps the end time into the metadata and appends its block, then
    // closes the file. Only the first call does anything.
    void Dispose();

    const std::optional<ReplayInfoBlock>& Metadata() const noexcept { return metadata_; }
    // Set when the match starts; cleared by a host that must not describe a
    // match that lost its synchronisation.
    void SetMetadata(std::optional<ReplayInfoBlock> metadata) { metadata_ = std::move(metadata); }

    // The players' outcome codes as they stand, in the match description's
    // player order; written after the description when the file closes.
    const std::vector<int32_t>& Outcomes() const noexcept { return outcomes_; }
    void SetOutcomes(std::vector<int32_t> outcomes) { outcomes_ = std::move(outcomes); }

    bool Disposed() const noexcept { return disposed_; }
    // Whether the packets are still held in memory (no file yet).
    bool IsBuffering() const noexcept { return preStartBuffer_ != nullptr; }
    // The file once created.
    const std::optional<std::filesystem::path>& FilePath() const noexcept { return filePath_; }

    // The candidate file name for the attempt: -1 the plain name, else k.
    static std::string CandidateName(std::string_view baseName, int32_t number);

private:
    void OpenFile(std::span<const uint8_t> buffered);
    void WriteRecord(int32_t client, std::span<const uint8_t> packet);
    ReplayInfoBlock Stamped(const ReplayInfoBlock& block) const;

    NameProvider nameProvider_;
    std::filesystem::path directory_;
    ReplayPacketRules rules_;
    UtcClock utcNow_;
    std::optional<ReplayInfoBlock> metadata_;
    std::vector<int32_t> outcomes_;
    std::unique_ptr<MemoryStream> preStartBuffer_;
    std::unique_ptr<Stream> file_;
    // The stream records go to: the buffer, then the file; null once the
    // file could not be created.
    Stream* writer_ = nullptr;
    std::optional<std::filesystem::path> filePath_;
    // The latest frame recorded; a record of a later one flushes the file.
    int32_t lastFrame_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor
