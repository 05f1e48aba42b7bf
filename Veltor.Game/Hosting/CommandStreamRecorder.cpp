/*
 * Records a match's orders so that it can be saved, loaded and played back. StartRecording
 * captures the setup and numbers the slots as seats, RecordFrame appends accepted payloads under a
 * seat, and Replay turns seats back into clients of the present session. Seats are resolved
 * through slotClientMap_, which StartRecording fills and Load leaves untouched, so a loaded
 * recorder needs StartRecording before Replay. Save and Load must agree on the order of parts:
 * orders, frame numbers, sync payload, settings, slots, clients, texts and a 12-byte tail.
 */
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

constexpr int32_t OrdersEndMarker = -1;
constexpr int32_t TextsMarker = -3;
constexpr int32_t EndMarker = -2;

// Low byte first, as AppendInt32 writes. The caller makes sure that four bytes are there from the
// offset on.
int32_t ReadInt32At(std::span<const uint8_t> bytes, std::size_t offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
                                (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
                                (static_cast<uint32_t>(bytes[offset + 3]) << 24));
}

void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

std::vector<TextEntry> ReadTextPart(Stream& stream, std::string_view path, std::string_view suffix) {
    const std::string text = ReadLengthPrefixedString(stream, CommandStreamRecorder::MaxTextPartLength);
    return ParseTextString(text, SharedText(std::string(path) + std::string(suffix)), true);
}

} // namespace

// A seat is a slot's position in setup.Slots, so for playback the slots must come in the same
// order as in the recorded match.
void CommandStreamRecorder::StartRecording(const SessionInfo& setup, const PlayableTest& isPlayable) {
    slotClientMap_.clear();
    for (const auto& [key, slot] : setup.Slots) {
        const SessionClient* client = setup.FindClient(std::string_view(key));
        // -1 holds the place of a slot without a client, so that the seats after it keep their
        // numbers.
        slotClientMap_.push_back(client == nullptr ? -1 : client->Index);
    }
    // The round trip through a text entry gives the recorder its own settings object instead of a
    // reference into the setup.
    const TextEntry settings = setup.GlobalSettings.Serialize();
    GlobalSettings = SessionGlobalSettings::Deserialize(settings.Node());
    Slots.Clear();
    SavedClients.Clear();
    for (const auto& [key, slot] : setup.Slots) {
        Slots.Add(key, SessionSlot::Deserialize(slot.ToTextEntry().Node()));
        // None means the map has no such player, which is an error; false keeps the slot but saves
        // no client state for it.
        const std::optional<bool> playable = isPlayable(slot.Key);
        if (!playable)
            throw ContentError(fmt::format("The map defines no player '{}' for the slot '{}'.", slot.Key, key));
        const SessionClient* client = setup.FindClient(std::string_view(key));
        if (!*playable || client == nullptr) continue;
        SavedClientState state;
        state.CopyFrom(*client);
        SavedClients.Add(key, std::move(state));
        // The first bot on a playable slot gives the seat for orders whose sender holds no slot.
        if (client->IsBot() && fallbackSlot_ < 0) {
            const auto found = std::find(slotClientMap_.begin(), slotClientMap_.end(), client->Index);
            fallbackSlot_ = static_cast<int32_t>(found - slotClientMap_.begin());
        }
    }
}

// After Load the old LastRecordedFrame still stands, so frames already in the stream are not
// appended a second time when they are played back.
void CommandStreamRecorder::RecordFrame(int32_t senderIndex, int32_t frame, std::span<const uint8_t> payload) {
    if (!payload.empty() && payload[0] == 0x65 && LastSyncFrame < frame) {
        if (payload.size() != static_cast<std::size_t>(SyncPayloadLength)) {
            WriteLogLine(LogChannel, fmt::format("Not recording a sync check of {} bytes (expected {}).",
                                                 payload.size(), SyncPayloadLength));
            // Leaves the method altogether, so the payload does not reach the order stream either.
            return;
        }
        LastSyncFrame = frame;
        lastSyncPayload_.assign(payload.begin(), payload.end());
    }
    if (LastRecordedFrame < frame && (payload.empty() || payload[0] != CommandRecord::ShortForm)) {
        const auto found = std::find(slotClientMap_.begin(), slotClientMap_.end(), senderIndex);
        const int32_t seat =
            found == slotClientMap_.end() ? fallbackSlot_ : static_cast<int32_t>(found - slotClientMap_.begin());
        // The size counts frame and seat but not itself: a payload of 5 bytes gives 13 and takes
        // 17 bytes in the stream.
        AppendInt32(orderStream_, static_cast<int32_t>(payload.size()) + 8);
        AppendInt32(orderStream_, frame);
        AppendInt32(orderStream_, seat);
        orderStream_.insert(orderStream_.end(), payload.begin(), payload.end());
        LastRecordedFrame = frame;
    }
}

void CommandStreamRecorder::SetImmediateText(int32_t key, TextNode node) { immediateTexts_.Set(key, std::move(node)); }

void CommandStreamRecorder::Save(const std::filesystem::path& path) const {
    FileStream file(path, FileOpenMode::Create);
    const auto& orders = orderStream_;
    file.Write(orders);
    WriteInt32(file, OrdersEndMarker);
    WriteInt32(file, LastRecordedFrame);
    WriteInt32(file, LastSyncFrame);
    // Load reads a fixed number of bytes here, with no length in front, so a payload of another
    // size would shift all that follows.
    if (lastSyncPayload_.size() != static_cast<std::size_t>(SyncPayloadLength))
        throw ArgumentError("No sync check of the match has been kept yet.", "LastSyncPayload");
    file.Write(lastSyncPayload_);
    // Defaults stand in for missing settings because Load insists on exactly one entry.
    const TextEntry settings = GlobalSettings ? GlobalSettings->Serialize() : SessionGlobalSettings().Serialize();
    WriteLengthPrefixedString(file, WriteTextNodesToString(std::span<const TextEntry>(&settings, 1)));
    std::vector<TextEntry> slots;
    for (const auto& [key, slot] : Slots) slots.push_back(slot.ToTextEntry());
    WriteLengthPrefixedString(file, WriteTextNodesToString(slots));
    std::vector<TextEntry> clients;
    for (const auto& [key, state] : SavedClients) clients.push_back(state.ToTextEntry(key));
    WriteLengthPrefixedString(file, WriteTextNodesToString(clients));
    // Taken before the marker is written, since Load compares it with its position just before
    // reading that marker.
    const int64_t textsPosition = file.Position();
    WriteInt32(file, TextsMarker);
    std::vector<TextEntry> texts;
    for (const auto& [key, node] : immediateTexts_)
        texts.emplace_back(SharedText(InvariantText::ToText(key)), node, SharedText());
    WriteLengthPrefixedString(file, WriteTextNodesToString(texts));
    // These three int32 come last so that Load can find them from the file's length alone.
    WriteInt32(file, static_cast<int32_t>(orders.size()));
    WriteInt32(file, static_cast<int32_t>(textsPosition));
    WriteInt32(file, EndMarker);
    file.Close();
}

CommandStreamRecorder CommandStreamRecorder::Load(const std::filesystem::path& path) {
    FileStream file(path, FileOpenMode::Read);
    return Load(file, path.string());
}

CommandStreamRecorder CommandStreamRecorder::Load(Stream& file, std::string_view path) {
    CommandStreamRecorder result;
    const int64_t length = file.Length();
    if (length < 12) throw InvalidDataError(std::string(InvalidFileText));
    file.SetPosition(length - 12);
    const int32_t ordersLength = ReadInt32(file);
    const int32_t textsPosition = ReadInt32(file);
    // Bounded before ordersLength steers a seek and a read: in a file of 500 bytes neither value
    // may exceed 488.
    if (ReadInt32(file) != EndMarker || ordersLength < 0 || ordersLength > length - 12 || textsPosition < 0 ||
        textsPosition > length - 12)
        throw InvalidDataError(std::string(InvalidFileText));
    file.SetPosition(ordersLength);
    if (ReadInt32(file) != OrdersEndMarker) throw InvalidDataError(std::string(InvalidFileText));
    result.LastRecordedFrame = ReadInt32(file);
    result.LastSyncFrame = ReadInt32(file);
    result.lastSyncPayload_ = ReadExactBytes(file, SyncPayloadLength);

    const std::vector<TextEntry> settings = ReadTextPart(file, path, ".settings");
    if (settings.size() != 1) throw InvalidDataError(std::string(SettingsCountText));
    result.GlobalSettings = SessionGlobalSettings::Deserialize(settings.front().Node());
    for (const TextEntry& entry : ReadTextPart(file, path, ".slots")) {
        SessionSlot slot = SessionSlot::Deserialize(entry.Node());
        std::string key = slot.Key;
        result.Slots.Set(std::move(key), std::move(slot));
    }
    for (const TextEntry& entry : ReadTextPart(file, path, ".clients")) {
        SavedClientState state = SavedClientState::Deserialize(entry.Node());
        std::string key = state.Slot.value_or(std::string());
        result.SavedClients.Set(std::move(key), std::move(state));
    }
    // The three text parts must end exactly where the tail says the texts begin.
    if (file.Position() != textsPosition || ReadInt32(file) != TextsMarker)
        throw InvalidDataError(std::string(InvalidFileText));
    for (const TextEntry& entry : ReadTextPart(file, path, ".texts"))
        result.immediateTexts_.Set(InvariantText::ParseInt32(entry.Key().View()), entry.Node());

    // The orders stand first in the file but are read last, once the other parts have been
    // accepted.
    file.SetPosition(0);
    result.orderStream_ = ReadExactBytes(file, ordersLength);
    return result;
}

// Calls back with the saved texts first, then the orders as recorded, then the kept sync payload.
// A broken record throws only when it is reached, after earlier ones have been delivered.
void CommandStreamRecorder::Replay(const SessionInfo& setup, const ReplayCallback& callback) const {
    for (const auto& [key, node] : immediateTexts_) {
        const TextEntry entry(SharedText(InvariantText::ToText(key)), node, SharedText());
        CommandRecord command =
            CommandRecord::CreateNamed(std::string(SimulationWorld::SavedDataCommandName), true,
                                       WriteTextNodesToString(std::span<const TextEntry>(&entry, 1)));
        callback(0, 0, CommandRecordWriter::Write(command));
    }
    const std::vector<uint8_t>& orders = orderStream_;
    std::size_t position = 0;
    while (position < orders.size()) {
        if (orders.size() - position < 12) throw InvalidDataError(std::string(InvalidFileText));
        const int32_t size = ReadInt32At(orders, position);
        const int32_t frame = ReadInt32At(orders, position + 4);
        const int32_t seat = ReadInt32At(orders, position + 8);
        // size < 8 is tested first, so size - 8 is not negative when cast; comparing it with what
        // is left avoids a sum that could wrap. Size 13 means a 5-byte payload and a step of 17.
        if (size < 8 || static_cast<std::size_t>(size - 8) > orders.size() - position - 12)
            throw InvalidDataError(std::string(InvalidFileText));
        const std::span<const uint8_t> payload(orders.data() + position + 12, static_cast<std::size_t>(size - 8));
        position += 12 + static_cast<std::size_t>(size - 8);
        if (seat < 0 || static_cast<std::size_t>(seat) >= slotClientMap_.size())
            throw InvalidDataError(
                fmt::format("A recorded order names the seat {} of {}.", seat, slotClientMap_.size()));
        // The map holds present indexes: with {0, -1, 5}, seat 2 is client 5, whatever index that
        // player had in the saved match.
        const SessionClient* client = setup.ClientWithIndex(slotClientMap_[static_cast<std::size_t>(seat)]);
        if (client == nullptr)
            throw InvalidDataError(fmt::format("No client sits in the seat {} of a recorded order.", seat));
        // A bot's orders are delivered under the index of the client that controls it, not its
        // own.
        callback(frame, client->IsBot() ? client->BotControllerIndex : client->Index, payload);
    }
    callback(LastSyncFrame, 0, lastSyncPayload_);
}

int32_t CommandStreamRecorder::CompareContentKey(const StorageKey& key) const {
    // Without settings there is no recorded key, so both values are passed as none.
    if (!GlobalSettings) return key.CompareWith(std::nullopt, std::nullopt);
    const auto view = [](const std::optional<std::string>& text) {
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    return key.CompareWith(view(GlobalSettings->KeyId), view(GlobalSettings->KeyName));
}

} // namespace Veltor
