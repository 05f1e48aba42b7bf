// What the host does with the clients' frame packets: moves, acknowledges,
// relays and records them, compares the sync checks, and keeps the
// connection quality; and the sends every other operation uses.

#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/FrameLatencyTracker.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Commands/CommandPayloadCheck.h"
#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Network/Messages/ServerMessageText.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>

namespace Veltor {

namespace {

// Relays frame packets between the clients, with the host speaking as client 0. Frame 0 carries
// immediate commands, which the host interprets; a later frame carries either orders or, when its
// first byte is SyncKind, a sync check. HandleClientFrame validates a packet, moves orders ahead
// by frameOffset_, acknowledges them and dispatches them to the other clients. Each dispatch ends
// in RecordAndCheck, which feeds the replay and passes sync checks on to the desync test and the
// player outcomes. A failed send drops its receiver, so loops over the connections walk a copy of
// the list.
constexpr uint8_t SyncKind = 0x65;

// Wall-clock time, for the outcome stamps; the quality timer measures its intervals with clock_
// instead.
int64_t NowUnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Takes one packet from a client and either passes it on or drops the sender. The frame number is
// the one the client sent; for orders it is raised on the way, and the raised number is what the
// others, the replay and the save receive.
void Server::HandleClientFrame(ServerConnection& connection, int32_t frame, std::vector<uint8_t> payload) {
    const auto self =
        std::find_if(connections_.begin(), connections_.end(), [&](const auto& c) { return c.get() == &connection; });
    // A connection that has already been dropped may still have packets on their way; they are
    // ignored.
    if (self == connections_.end()) return;
    // A drop further down removes the connection from the list, and this pointer keeps the object
    // alive until the method is done with it.
    std::shared_ptr<ServerConnection> keep = *self;
    // What a client says before it joined (its handshake, with its
    // password) is no part of the game's record.
    const bool joined = connection.Validated;
    // Nothing acts on what cannot be read: the sender is dropped and nothing
    // of it is passed on.
    if (frame == 0) {
        // The whole payload is checked before its first command runs, so a fault near the end
        // cannot leave the earlier commands carried out.
        if (std::optional<std::string> fault = CommandPayloadCheck::FindFault(payload)) {
            DropClientFor(connection, fmt::format("its immediate commands are malformed: {}", *fault),
                          MalformedDataText);
            return;
        }
        InterpretClientCommands(connection, payload);
    } else {
        // Frame data of a client that has not joined yet would reach the
        // others and the record without a handshake.
        if (!connection.Validated) {
            DropClientFor(connection, fmt::format("it sent frame {} before its handshake", frame), MalformedDataText);
            return;
        }
        if (std::optional<std::string> fault = FindFrameFault(connection, frame, payload)) {
            DropClientFor(connection, *fault, MalformedDataText);
            return;
        }
        // A sync check names a frame that has already been given out, so it keeps its number, gets
        // no acknowledgement and leaves LastFrame alone.
        if (!payload.empty() && payload[0] == SyncKind) {
            DispatchFrameToClients(connection, frame, payload);
        } else {
            // With an offset of 3, orders sent for frame 10 become frame 13. The sender learns
            // that number from the acknowledgement, since the dispatch leaves it out.
            frame += frameOffset_;
            SendToClient(connection, connection.Id, BuildFrameAckPacket(frame, 1));
            if (latencyTracker_) latencyTracker_->RecordFrame(connection.Id);
            connection.LastFrame = frame;
            DispatchFrameToClients(connection, frame, payload);
        }
    }
    // Uses the Validated value from before the commands ran, so the packet that completes a
    // handshake stays out of the save as well.
    if (gameSave_ && joined) gameSave_->RecordFrame(connection.Id, frame, payload);
}

// Gives the reason to drop the sender, or nothing when the frame is in order. It also changes
// state: an accepted sync check moves LastSyncFrame, so it must be called just once for each
// packet.
std::optional<std::string> Server::FindFrameFault(ServerConnection& connection, int32_t frame,
                                                  std::span<const uint8_t> payload) {
    if (!gameStarted_) return fmt::format("it sent frame {} before the game started", frame);
    if (!payload.empty() && payload[0] == SyncKind) {
        const auto expected = static_cast<std::size_t>(CommandStreamRecorder::SyncPayloadLength);
        if (payload.size() != expected)
            return fmt::format("its sync check for frame {} has {} bytes, not {}", frame, payload.size(), expected);
        // A sync check follows the frame it checks, one per frame.
        if (frame <= connection.LastSyncFrame || frame > connection.LastFrame)
            return fmt::format("it sent a sync check for frame {} after the one for frame {}, with its orders up to "
                               "frame {}",
                               frame, connection.LastSyncFrame, connection.LastFrame);
        connection.LastSyncFrame = frame;
        return std::nullopt;
    }
    // LastFrame holds the raised number, so the offset is taken off again: LastFrame 13 with
    // offset 3 makes frame 11 due. A skipped, repeated or reordered frame fails the comparison.
    // The 64-bit sum cannot overflow at the top of the 32-bit range.
    const int64_t expected = int64_t{connection.LastFrame} + 1 - frameOffset_;
    if (frame != expected) return fmt::format("it sent frame {} where frame {} was due", frame, expected);
    if (std::optional<std::string> fault = CommandPayloadCheck::FindRelayFault(payload))
        return fmt::format("its frame {} is malformed: {}", frame, *fault);
    return std::nullopt;
}

// Runs the commands of a payload one after the other. HandleClientFrame has already checked that
// the payload can be read; a record that yields no command is passed over.
void Server::InterpretClientCommands(ServerConnection& connection, std::span<const uint8_t> payload) {
    SpanReadStream stream(payload);
    while (stream.Position() < stream.Length()) {
        std::optional<CommandRecord> command = CommandRecordReader::Read(nullptr, stream);
        if (command) InterpretClientCommand(connection, *command);
        // A drop inside the command ends what this client has to say.
        if (std::find_if(connections_.begin(), connections_.end(),
                         [&](const auto& c) { return c.get() == &connection; }) == connections_.end())
            return;
    }
}

void Server::SendToClient(ServerConnection& connection, int32_t fromClient, std::vector<uint8_t> packet) {
    SendToClient(connection, fromClient, std::make_shared<const std::vector<uint8_t>>(std::move(packet)));
}

// The packet is shared, so a broadcast builds its bytes once for all receivers. A failed send ends
// in DropClient, so a caller must not be iterating over connections_ itself.
void Server::SendToClient(ServerConnection& connection, int32_t fromClient,
                          std::shared_ptr<const std::vector<uint8_t>> packet) {
    if (connection.TrySend(std::move(packet))) return;
    WriteLogLine(LogChannel, fmt::format("A packet from client {} could not be sent to {}; it was dropped.", fromClient,
                                         DescribeConnection(connection)));
    DropClient(connection);
}

// Goes to one connection as an immediate command of client 0. It bypasses RecordAndCheck, so the
// replay does not receive it.
void Server::SendCommandTo(ServerConnection& connection, std::string_view name, std::string_view text) {
    const CommandRecord command = CommandRecord::CreateNamed(std::string(name), true, std::string(text));
    SendToClient(connection, 0, FramePacketBuilder(0, 0, CommandRecordWriter::Write(command)));
}

void Server::SendFramePacketTo(ServerConnection& connection, int32_t client, int32_t frame,
                               std::span<const uint8_t> payload) {
    SendToClient(connection, client, FramePacketBuilder(client, frame, payload));
}

void Server::SendMessageTo(ServerConnection& connection, std::string_view key,
                           std::span<const MessageArgument> arguments) {
    SendCommandTo(connection, EngineCommandNames::LocalizedMessages,
                  ServerMessageText::BuildCommandText(key, arguments));
}

// Sends on behalf of a client without going through RecordAndCheck. StartGame uses it to replay
// the orders of a loaded game, which therefore do not enter the host's replay here.
void Server::SendToAllReady(int32_t frame, int32_t client, std::span<const uint8_t> data) {
    const ServerConnection::SharedPacket packet =
        std::make_shared<const std::vector<uint8_t>>(FramePacketBuilder(client, frame, data));
    const auto snapshot = connections_;
    for (const auto& connection : snapshot)
        if (connection->Validated) SendToClient(*connection, client, packet);
}

// Expects the frame number already raised. The sender gets no copy of its own packet, and
// connections that have not finished their handshake get none either.
void Server::DispatchFrameToClients(const ServerConnection& from, int32_t frame, std::span<const uint8_t> payload) {
    const ServerConnection::SharedPacket packet =
        std::make_shared<const std::vector<uint8_t>>(FramePacketBuilder(from.Id, frame, payload));
    const auto snapshot = connections_;
    for (const auto& connection : snapshot)
        if (connection.get() != &from && connection->Validated) SendToClient(*connection, from.Id, packet);
    RecordAndCheck(frame, payload, from.Id);
}

// The host's counterpart to DispatchFrameToClients: nobody is left out as the sender, and the data
// is recorded under client 0.
void Server::DispatchHostData(std::span<const uint8_t> payload, int32_t frame) {
    const ServerConnection::SharedPacket packet =
        std::make_shared<const std::vector<uint8_t>>(FramePacketBuilder(0, frame, payload));
    const auto snapshot = connections_;
    for (const auto& connection : snapshot)
        if (connection->Validated) SendToClient(*connection, 0, packet);
    RecordAndCheck(frame, payload, 0);
}

// Frame 0 marks the command as immediate, so it is not tied to any frame of the match.
void Server::BroadcastCommand(const CommandRecord& command) {
    DispatchHostData(CommandRecordWriter::Write(command), 0);
}

void Server::BroadcastText(std::string_view text) {
    BroadcastCommand(CommandRecord::CreateNamed(std::string(EngineCommandNames::HostText), true, std::string(text)));
    if (type_ == DedicatedType) WriteConsoleLine(text);
}

void Server::BroadcastMessage(std::string_view key, std::span<const MessageArgument> arguments) {
    BroadcastCommand(CommandRecord::CreateNamed(std::string(EngineCommandNames::LocalizedMessages), true,
                                                ServerMessageText::BuildCommandText(key, arguments)));
    if (type_ != DedicatedType) return;
    // The admin reads the message as the players do; a host whose content
    // brought no translations writes its key.
    std::string text(key);
    try {
        text = LocalizeText(key, arguments);
    } catch (const NullReferenceError&) {
    }
    WriteConsoleLine(text);
}

void Server::WriteConsoleLine(std::string_view text) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    // strftime gives 0 both for a result that does not fit and for an empty
    // one; a pattern that makes nothing leaves the line without a time.
    char stamp[128];
    // With a length of 0 the view below is empty, so the unfilled buffer is never read and the
    // line begins with "[] ".
    const std::size_t length = settings_.TimestampFormat.empty()
                                   ? 0
                                   : std::strftime(stamp, sizeof stamp, settings_.TimestampFormat.c_str(), &parts);
    std::ostream& out = console_ != nullptr ? *console_ : std::cout;
    out << fmt::format("[{}] {}", std::string_view(stamp, length), text) << std::endl;
}

// The replay receives the payload before any test, so it holds orders and immediate commands as
// well as sync checks.
void Server::RecordAndCheck(int32_t frame, std::span<const uint8_t> payload, int32_t fromClient) {
    if (hostReplay_) hostReplay_->ReceiveFromClient(fromClient, frame, payload);
    if (payload.empty() || payload[0] != SyncKind) return;
    // HandleSyncPayload reads at a fixed position without a length test of its own, so a payload
    // of another size has to stop here.
    if (payload.size() != static_cast<std::size_t>(CommandStreamRecorder::SyncPayloadLength)) {
        WriteLogLine(LogChannel, fmt::format("Client {} sent a sync check of {} bytes (expected {}).", fromClient,
                                             payload.size(), CommandStreamRecorder::SyncPayloadLength));
        return;
    }
    HandleSyncPayload(frame, payload);
}

// The first check to arrive for a frame becomes the reference, and later ones must match it byte
// for byte. If clients 1 and 2 both report frame 40, client 1's payload is stored and client 2's
// is compared with it. Player outcomes are read from the first one alone.
void Server::HandleSyncPayload(int32_t frame, std::span<const uint8_t> payload) {
    const auto found = syncPayloads_.find(frame);
    if (found != syncPayloads_.end()) {
        if (!std::equal(found->second.begin(), found->second.end(), payload.begin(), payload.end())) OnOutOfSync(frame);
        return;
    }
    int64_t bits = 0;
    // The eight bytes from offset 5 hold one bit for each player. They are copied because that
    // offset need not be aligned for a 64-bit read.
    std::memcpy(&bits, payload.data() + 5, sizeof bits);
    if (outcomeFrame_ < frame && bits != outcomeBits_) {
        for (std::size_t i = 0; i < playerOutcomes_.size() && i < 64; ++i) {
            const int64_t bit = int64_t{1} << i;
            // Only newly set bits count. If the bits go from 001 to 101, the player at index 2 is
            // marked as lost; a bit that goes back to 0 does not undo a loss.
            if ((bits & bit) != 0 && (outcomeBits_ & bit) == 0) MarkPlayerLost(static_cast<int32_t>(i));
        }
        outcomeBits_ = bits;
        outcomeFrame_ = frame;
    }
    syncPayloads_.emplace(frame, std::vector<uint8_t>(payload.begin(), payload.end()));
}

// Counts the mismatch and closes the replay for good, with its metadata set to none. The match
// itself goes on, and RecordAndCheck skips the replay once the pointer is empty.
void Server::OnOutOfSync(int32_t frame) {
    ++desyncCount_;
    WriteLogLine(LogChannel, fmt::format("The clients are out of sync in frame {}.", frame));
    if (hostReplay_) {
        hostReplay_->SetMetadata(std::nullopt);
        hostReplay_->Dispose();
        hostReplay_.reset();
    }
}

// Outcome 0 is undecided, 2 is lost, and 1 goes to those still undecided when the match is
// settled. The first result stands, so a second call for the same player changes nothing.
void Server::MarkPlayerLost(int32_t playerIndex) {
    if (playerIndex < 0 || static_cast<std::size_t>(playerIndex) >= playerOutcomes_.size()) return;
    PlayerOutcome& outcome = playerOutcomes_[static_cast<std::size_t>(playerIndex)];
    if (outcome.Outcome != 0) return;
    outcome.Outcome = 2;
    outcome.OutcomeTime = NowUnixMilliseconds();
    // The loser's outcome is already set and no longer counts. With teams 1, 1 and 2, the loss of
    // the player in team 2 leaves only team 1, and both of its players get outcome 1 with the same
    // time.
    if (!IsGameUndecided()) {
        const int64_t now = NowUnixMilliseconds();
        for (PlayerOutcome& other : playerOutcomes_)
            if (other.Outcome == 0) {
                other.Outcome = 1;
                other.OutcomeTime = now;
            }
    }
    // The match record lists the same players in the same order.
    if (hostReplay_) {
        std::vector<int32_t> codes;
        for (const PlayerOutcome& each : playerOutcomes_) codes.push_back(each.Outcome);
        hostReplay_->SetOutcomes(std::move(codes));
    }
}

// True as soon as two undecided players are not on the same side. Team 0 means no team, so two
// players with team 0 are opponents. With one undecided player or none left, the result is false.
bool Server::IsGameUndecided() const {
    const PlayerOutcome* first = nullptr;
    for (const PlayerOutcome& outcome : playerOutcomes_) {
        if (outcome.Outcome != 0) continue;
        if (first == nullptr)
            first = &outcome;
        else if (outcome.Team != first->Team || outcome.Team == 0)
            return true;
    }
    return false;
}

// A client without an outcome record, such as one who holds no player, counts as out of the game.
bool Server::IsOutOfGame(const SessionClient& client) const {
    const auto found = std::find_if(playerOutcomes_.begin(), playerOutcomes_.end(),
                                    [&](const PlayerOutcome& o) { return o.ClientIndex == client.Index; });
    return found == playerOutcomes_.end() || found->Outcome != 0;
}

// Writes a handshake request and its response straight into the replay as client 0 in frame 0;
// nothing is sent to a connection. The response repeats the key parts that were read for the
// request.
void Server::RecordHostHandshake() {
    if (!hostReplay_) return;
    HandshakeRequest request;
    request.ContentId = content_.ContentId;
    request.ContentVersion = content_.ContentVersion;
    SourceReference::TryGetParts(content_.ContentKey, request.KeyId, request.KeyName);
    CommandRecord requestCommand =
        CommandRecord::CreateNamed(std::string(EngineCommandNames::HandshakeRequest), true, request.Serialize());
    requestCommand.SetForm(CommandRecord::ShortForm);
    hostReplay_->ReceiveFromClient(0, 0, CommandRecordWriter::Write(requestCommand));
    HandshakeResponse response;
    response.ProtocolNumber = HandshakeResponse::CurrentProtocolNumber;
    response.ContentId = content_.ContentId;
    response.ContentVersion = content_.ContentVersion;
    response.KeyId = request.KeyId;
    response.KeyName = request.KeyName;
    response.Client = SessionClient();
    CommandRecord responseCommand =
        CommandRecord::CreateNamed(std::string(EngineCommandNames::HandshakeResponse), true, response.Serialize());
    responseCommand.SetForm(CommandRecord::ShortForm);
    hostReplay_->ReceiveFromClient(0, 0, CommandRecordWriter::Write(responseCommand));
}

// Turns a window of ping samples into a quality level and stores it at once, but broadcasts the
// levels only now and then. An empty window is refused, as the average divides by the sample
// count.
void Server::UpdateConnectionQuality(const ServerConnection& connection, std::span<const int32_t> samples) {
    if (samples.empty()) throw ArgumentError("No ping samples were given.", "samples");
    int32_t sum = 0;
    for (int32_t sample : samples)
        if (__builtin_add_overflow(sum, sample, &sum)) {
            // A client can echo any time; such a window says nothing.
            WriteLogLine(LogChannel, fmt::format("The ping samples of client {} overflow; skipped.", connection.Id));
            return;
        }
    const int32_t average = sum / static_cast<int32_t>(samples.size());
    // Samples of 200, 250 and 300 average 250, which is Moderate. The limits belong to the worse
    // level: 240 is already Moderate and 360 already Poor.
    const auto quality = average < 240   ? ConnectionQualityLevel::Good
                         : average < 360 ? ConnectionQualityLevel::Moderate
                                         : ConnectionQualityLevel::Poor;
    std::lock_guard lock(lobbyLock_);
    // A bot has no connection of its own, so it takes the level of the client that controls it.
    for (SessionClient& client : lobbyInfo_.Clients)
        if (client.Index == connection.Id || (client.IsBot() && client.BotControllerIndex == connection.Id))
            client.ConnectionQuality = quality;
    // Levels stored during the wait are not lost: the next broadcast lists all clients, not just
    // the one measured here.
    if (clock_.NowMilliseconds() - qualityTimerStart_ <= 5000) return;
    std::vector<TextEntry> entries;
    for (const SessionClient& client : lobbyInfo_.Clients)
        entries.emplace_back(SharedText(fmt::format("{}{}", ConnectionQualityPrefix, client.Index)),
                             SharedText(TypedObjectSaver::FormatValueAsText(client.ConnectionQuality)), SharedText());
    BroadcastCommand(CommandRecord::CreateNamed(std::string(EngineCommandNames::ClientEntryUpdate), true,
                                                WriteTextNodesToString(entries)));
    qualityTimerStart_ = clock_.NowMilliseconds();
}

} // namespace Veltor
