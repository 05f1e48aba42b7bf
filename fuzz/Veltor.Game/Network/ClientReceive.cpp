// Arbitrary bytes as what a game host sends to a client: through a scripted
// socket into a network connection's receive thread (greeting, framing,
// length limits), then every queued packet through the connection's packet
// handling. Nothing may crash or raise out of Receive.

#include "Veltor.Game/Network/ConnectionState.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/FrameDataTarget.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include "tests/TestSupport/Network/ScriptedSocket.h"

#include "FuzzSupport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

class DiscardingSink final : public Veltor::LogSink {
public:
    void Write(std::string_view, std::string_view) override {}
};

// Accepts everything except data for clients above 8, which have no queue.
class CountingTarget final : public Veltor::FrameDataTarget {
public:
    void HandleFrameCommands(int32_t, const Veltor::FramePacketPtr& packet) override {
        bytes += packet->Bytes().size();
    }
    void StoreClientFrameData(int32_t client, int32_t, const Veltor::FramePacketPtr& packet) override {
        if (client > 8) throw Veltor::InvalidOperationError("no queue");
        bytes += packet->Bytes().size();
    }
    void CheckSyncValue(const Veltor::SyncCheckEntry&) override {}
    void ClientDropped(int32_t, int32_t) override {}
    void SetSpeedFactor(float) override {}
    uint8_t QueuedFrameValue() const override { return 0; }

    std::size_t bytes = 0;
};

} // namespace

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = (Veltor::InstallLogSink(std::make_shared<DiscardingSink>()), true);
    (void)installed;

    std::vector<uint8_t> input(data, data + size);
    Veltor::NetworkConnection::Options options;
    options.Connector = [&input](const Veltor::IpEndPoint& endPoint,
                                 std::stop_token) -> std::unique_ptr<Veltor::NetworkSocket> {
        return std::make_unique<Veltor::Testing::ScriptedSocket>(std::move(input), endPoint);
    };
    Veltor::NetworkConnection connection(Veltor::EndpointList::CreateSingle("127.0.0.1", 4000), std::move(options));
    // Two frames waiting for an acknowledgement, and one sync check.
    connection.Send(1, {});
    connection.Send(2, {});
    connection.SendSync(1, 2, 3);

    // The scripted input ends, and with it the receive thread; the end is
    // reported once what arrived before it was handed on, as a game's ticks
    // hand it on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    CountingTarget target;
    while (connection.State() != Veltor::ConnectionState::NotConnected) {
        Check(std::chrono::steady_clock::now() < deadline);
        connection.Receive(target);
        std::this_thread::yield();
    }
    Check(connection.QueuedPacketCount() == 0);
    connection.Dispose();
    return 0;
}
