#pragma once

// A minimal game host for connection tests: listens on a loopback address
// with an ephemeral port, accepts one client, and writes and reads raw bytes
// with generous timeouts (a test never hangs on a silent peer).

#include "Veltor.Game/Network/Sockets/IpAddress.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Veltor::Testing {

class LoopbackTestHost {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    // 127.0.0.1 unless told otherwise; IoError when it cannot listen.
    explicit LoopbackTestHost(std::optional<IpAddress> address = std::nullopt);
    ~LoopbackTestHost();
    LoopbackTestHost(const LoopbackTestHost&) = delete;
    LoopbackTestHost& operator=(const LoopbackTestHost&) = delete;

    IpEndPoint EndPoint() const noexcept { return endPoint_; }

    // Waits for the client; false when none came in time.
    bool Accept(std::chrono::milliseconds timeout = DefaultTimeout);
    void CloseClient();

    void Write(std::span<const uint8_t> bytes);
    // The greeting [int32 version][int32 client index].
    void WriteGreeting(int32_t version, int32_t clientIndex);
    // A packet as a host frames it: [int32 length][int32 client][data].
    void WritePacket(int32_t client, std::span<const uint8_t> data);

    // Exactly `count` bytes; none when the client closed or the time ran out first.
    std::optional<std::vector<uint8_t>> Read(std::size_t count, std::chrono::milliseconds timeout = DefaultTimeout);
    // One client packet [int32 length][data]: the data.
    std::optional<std::vector<uint8_t>> ReadPacket(std::chrono::milliseconds timeout = DefaultTimeout);
    // Whether the client closed its end (a read gives the end of the stream).
    bool WaitForClientClose(std::chrono::milliseconds timeout = DefaultTimeout);

private:
    int listener_ = -1;
    int client_ = -1;
    IpEndPoint endPoint_;
};

} // namespace Veltor::Testing
