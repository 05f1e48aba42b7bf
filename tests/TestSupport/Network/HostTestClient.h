#pragma once

// A raw client of the game host for tests: connects over loopback, sends
// client packets ([int32 size][int32 frame][payload]) and reads the host's
// packets ([int32 size][int32 client][data]) with timeouts, so that a test
// sees the exact bytes and never hangs.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Testing {

struct HostPacket {
    int32_t Client = 0;
    // [int32 frame][payload]
    std::vector<uint8_t> Data;
    int32_t Frame() const;
    std::span<const uint8_t> Payload() const { return std::span<const uint8_t>(Data).subspan(4); }
    bool IsPing() const { return Data.size() == 13 && Data[4] == 0x20; }
    // The names of the commands in a frame data packet.
    std::vector<std::string> CommandNames() const;
    // The text of the first command of that name, or none.
    std::optional<std::string> CommandText(std::string_view name) const;
};

class HostTestClient {
public:
    static constexpr std::chrono::milliseconds Timeout{5000};

    explicit HostTestClient(const IpEndPoint& host);
    ~HostTestClient();
    HostTestClient(const HostTestClient&) = delete;
    HostTestClient& operator=(const HostTestClient&) = delete;

    std::optional<std::vector<uint8_t>> ReadBytes(std::size_t count, std::chrono::milliseconds timeout = Timeout);
    // The next packet that is not a ping.
    std::optional<HostPacket> ReadPacket(std::chrono::milliseconds timeout = Timeout);
    // Skips packets until one matches.
    std::optional<HostPacket> ReadUntil(const std::function<bool(const HostPacket&)>& match,
                                        std::chrono::milliseconds timeout = Timeout);
    // Whether no packet (other than pings) comes within the time.
    bool NothingWithin(std::chrono::milliseconds time);
    bool WaitForClose(std::chrono::milliseconds timeout = Timeout);

    void Send(int32_t frame, std::span<const uint8_t> payload);
    void SendRaw(std::span<const uint8_t> bytes);
    // One immediate command in a frame-0 packet.
    void SendCommand(std::string_view name, std::string_view text);
    // Greeting, handshake request, then the answer; the client index.
    int32_t Join(std::string name, std::optional<std::string> password = std::nullopt, int32_t protocol = 23);
    void Close();

    int32_t Index = -1;
    std::string AuthToken;
    // When set, Join presents this profile: the fingerprint and the
    // signature SignToken makes of the host's token.
    std::optional<std::string> Fingerprint;
    std::function<std::string(const std::string& token)> SignToken;

private:
    int descriptor_ = -1;
};

} // namespace Veltor::Testing
