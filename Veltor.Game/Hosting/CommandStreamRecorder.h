#pragma once

// The game host's record of a running match, from which the match can be
// saved and later continued: every order payload with the seat of its
// sender, the newest sync check, and copies of the setup taken at the start.
//
// Saved-game file (little-endian): the order records ([n + 8][frame][seat]
// [n payload bytes] each), -1, the last recorded and the last sync frame,
// the 13 sync bytes, three text parts (settings, slots, client states; each
// an int32 byte count and UTF-8 data-tree text), -3 at position M, the
// immediate texts part, then the trailer [D][M][-2] that a reader reads
// first (D: the length of the order records).
//
// Only the host thread uses a recorder; it has no lock.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Hosting/SavedClientState.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class SessionInfo;
class StorageKey;
class Stream;

class CommandStreamRecorder {
public:
    static constexpr std::string_view LogChannel = "server";
    static constexpr int32_t SyncPayloadLength = 13;
    // The longest text part a saved game may hold.
    static constexpr int32_t MaxTextPartLength = 131072;
    static constexpr std::string_view InvalidFileText = "The saved game is damaged or not a saved game";
    static constexpr std::string_view SettingsCountText = "The saved game must hold exactly one settings entry";

    // Whether the map's player definition of that name is playable; none
    // when the map has no such definition.
    using PlayableTest = std::function<std::optional<bool>(std::string_view playerName)>;
    using ReplayCallback = std::function<void(int32_t frame, int32_t clientIndex, std::span<const uint8_t> payload)>;

    CommandStreamRecorder() = default;

    // InvalidDataError for a file that is not a saved game; FormatError and
    // ContentError from the texts, naming the path and the part.
    static CommandStreamRecorder Load(const std::filesystem::path& path);
    // The same from a seekable stream; sourceName names it in errors.
    static CommandStreamRecorder Load(Stream& stream, std::string_view sourceName);

    // Copies of the setup at match start; the seat map and the seats' client
    // states. ContentError for a slot whose player the map does not define.
    void StartRecording(const SessionInfo& setup, const PlayableTest& isPlayable);
    // For each client packet the host relayed, with the sender's index.
    void RecordFrame(int32_t senderIndex, int32_t frame, std::span<const uint8_t> payload);
    void SetImmediateText(int32_t key, TextNode node);
    // ArgumentError (the file stays incomplete) before a sync check was kept.
    void Save(const std::filesystem::path& path) const;
    // The immediate texts as saved-data commands (frame 0, client 0), the
    // orders under the indices of the clients in those seats now (a bot's
    // under its controller's), then the newest sync check. InvalidDataError
    // for a seat outside the map or without a client.
    void Replay(const SessionInfo& setup, const ReplayCallback& callback) const;
    int32_t CompareContentKey(const StorageKey& key) const;

    const std::vector<uint8_t>& OrderStream() const noexcept { return orderStream_; }
    const std::vector<uint8_t>& LastSyncPayload() const noexcept { return lastSyncPayload_; }
    const OrderedMap<int32_t, TextNode>& ImmediateTexts() const noexcept { return immediateTexts_; }
    const std::vector<int32_t>& SlotClientMap() const noexcept { return slotClientMap_; }
    int32_t FallbackSlot() const noexcept { return fallbackSlot_; }

    int32_t LastRecordedFrame = -1;
    int32_t LastSyncFrame = 0;
    std::optional<SessionGlobalSettings> GlobalSettings;
    OrderedMap<std::string, SessionSlot> Slots;
    OrderedMap<std::string, SavedClientState> SavedClients;

private:
    std::vector<uint8_t> orderStream_;
    std::vector<uint8_t> lastSyncPayload_;
    OrderedMap<int32_t, TextNode> immediateTexts_;
    std::vector<int32_t> slotClientMap_;
    int32_t fallbackSlot_ = -1;
};

} // namespace Veltor
