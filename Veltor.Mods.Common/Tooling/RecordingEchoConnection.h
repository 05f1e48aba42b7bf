#pragma once

// A local echo that also keeps a recording of the match: what the echo
// hands back is written to a replay recorder as a host would have relayed
// it. The recording starts with the game setup and the start command in
// frame 0 (the host's, client 0), then every frame's data and sync values of
// the local client, so that a ReplayConnection plays it back like any
// recorded match. Game thread only.

#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Veltor {
class ReplayRecorder;
}

namespace Veltor::Common {

class RecordingEchoConnection final : public FrameConnection {
public:
    // Sees the frame data the local client sends: (frame it becomes, packet data).
    using SentHook = std::function<void(int32_t frame, std::span<const uint8_t> packetData)>;

    // The recorder may be null (nothing is recorded); the setup text is the
    // serialised game setup that the recording opens with; the local
    // client has the echo's index unless one is given.
    RecordingEchoConnection(std::unique_ptr<ReplayRecorder> recorder, std::string setupText, SentHook sent = {},
                            std::optional<int32_t> localClient = std::nullopt);
    ~RecordingEchoConnection() override;

    int32_t LocalClientIndex() const override { return echo_.LocalClientIndex(); }
    void StartGame() override;
    void Send(int32_t frame, std::span<const CommandRecord> commands) override;
    void SendImmediate(std::span<const CommandRecord> commands) override;
    void SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) override;
    void Receive(FrameCommandManager& manager) override { echo_.Receive(manager); }
    // Disposes the echo and finishes the recording.
    void Dispose() override;
    bool IsLocalEcho() const override { return true; }

    ReplayRecorder* Recorder() const noexcept { return recorder_.get(); }

private:
    void Record(int32_t client, const std::vector<uint8_t>& packetData);

    LocalEchoConnection echo_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::string setupText_;
    SentHook sent_;
};

} // namespace Veltor::Common
