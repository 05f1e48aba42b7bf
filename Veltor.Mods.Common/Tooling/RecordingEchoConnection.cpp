/*
 * Wraps a local echo so that the opening, commands and sync values are also packed as network
 * packets and given to the recorder. Each sending method records first and then passes its
 * unpacked arguments to the echo. StartGame writes the opening, so it has to run before the first
 * Send if the recording is to begin with the setup.
 */
#include "Veltor.Mods.Common/Tooling/RecordingEchoConnection.h"

#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Simulation/CommandRecord.h"

#include <vector>

namespace Veltor::Common {

namespace {
// The sender of the setup and the start, as a host would be.
constexpr int32_t HostClient = 0;
} // namespace

RecordingEchoConnection::RecordingEchoConnection(std::unique_ptr<ReplayRecorder> recorder, std::string setupText,
                                                 SentHook sent, std::optional<int32_t> localClient)
    : echo_(localClient.value_or(LocalEchoConnection::LocalClient)), recorder_(std::move(recorder)),
      setupText_(std::move(setupText)), sent_(std::move(sent)) {}

// Defined here because the header only forward-declares ReplayRecorder, and the unique_ptr needs
// the complete type to delete it.
RecordingEchoConnection::~RecordingEchoConnection() = default;

void RecordingEchoConnection::StartGame() {
    const std::vector<CommandRecord> opening = {
        CommandRecord::CreateNamed(std::string(EngineCommandNames::GameSetup), true, setupText_),
        CommandRecord::CreateNamed(std::string(EngineCommandNames::StartGame), true, std::string("NewGame"))};
    Record(HostClient, FramePacket::Finish(*FramePacketWriter(opening), 0));
    echo_.StartGame();
    // The echo's empty data of frame 1.
    Record(echo_.LocalClientIndex(), FramePacket::Finish(*FramePacket::Empty(), 1));
}

void RecordingEchoConnection::Send(int32_t frame, std::span<const CommandRecord> commands) {
    // Commands sent in frame 5 are packed as frame 6, while the echo below still receives the
    // unshifted 5.
    FramePacketPtr packet = FramePacketWriter(commands);
    // The echo hands frame F's commands back as the data of frame F + 1.
    std::vector<uint8_t> data = FramePacket::Finish(*packet, frame + 1);
    // The hook runs even without a recorder. Its span points into this local buffer, so a hook
    // that keeps the data must copy it.
    if (sent_) sent_(frame + 1, data);
    Record(echo_.LocalClientIndex(), data);
    echo_.Send(frame, commands);
}

void RecordingEchoConnection::SendImmediate(std::span<const CommandRecord> commands) {
    // Immediate commands carry frame 0, like the opening, and are not reported to the hook.
    Record(echo_.LocalClientIndex(), FramePacket::Finish(*FramePacketWriter(commands), 0));
    echo_.SendImmediate(commands);
}

void RecordingEchoConnection::SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) {
    Record(echo_.LocalClientIndex(), BuildSyncPacket(frame, syncHash, syncMask));
    echo_.SendSync(frame, syncHash, syncMask);
}

void RecordingEchoConnection::Dispose() {
    echo_.Dispose();
    // The recorder is finished but not released, so Recorder() still returns it afterwards.
    if (recorder_) recorder_->Dispose();
}

void RecordingEchoConnection::Record(int32_t client, const std::vector<uint8_t>& packetData) {
    // The null test sits here so that the callers can record unconditionally.
    if (recorder_) recorder_->Receive(client, packetData);
}

} // namespace Veltor::Common
