#pragma once

// A connection of client 1 that sends nothing and receives nothing: enough
// for a command manager whose session and panels are driven by hand.

#include "Veltor.Game/Network/FrameConnection.h"

#include <cstdint>
#include <span>

namespace Veltor::Testing {

class QuietFrameConnection final : public FrameConnection {
public:
    int32_t LocalClientIndex() const override { return 1; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t, int32_t, int64_t) override {}
    void Receive(FrameCommandManager&) override {}
    void Dispose() override {}
};

} // namespace Veltor::Testing
