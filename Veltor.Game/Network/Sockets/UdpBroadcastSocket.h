#pragma once

// An IPv4 UDP socket with address reuse and broadcast on, as the LAN probe
// and its beacons use it: bound once, sending datagrams to endpoints and
// waiting a bounded time for the next one. Close only once no other thread
// is in a call on it (the owners join their threads first).

#include "Veltor.Game/Network/Sockets/IpAddress.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class UdpBroadcastSocket {
public:
    struct Received {
        // False when nothing came within the wait or the receive failed
        // (Error holds the system's error number then, 0 for a timeout).
        bool Ok = false;
        std::size_t Size = 0;
        // The sender's address and port.
        IpEndPoint From;
        int Error = 0;
    };

    // ArgumentError for an address that is not IPv4; InvalidOperationError,
    // naming the owner, when the socket cannot be made or bound.
    UdpBroadcastSocket(const IpAddress& bindAddress, uint16_t port, std::string_view owner);
    ~UdpBroadcastSocket();
    UdpBroadcastSocket(const UdpBroadcastSocket&) = delete;
    UdpBroadcastSocket& operator=(const UdpBroadcastSocket&) = delete;

    uint16_t LocalPort() const noexcept { return localPort_; }

    // False with the reason for an endpoint that is not IPv4 or a failed send.
    bool SendTo(std::span<const uint8_t> datagram, const IpEndPoint& target, std::string& error);
    // Waits at most the timeout for one IPv4 datagram.
    Received ReceiveFrom(std::span<uint8_t> buffer, int timeoutMilliseconds);
    void Close();

private:
    int socket_ = -1;
    uint16_t localPort_ = 0;
};

} // namespace Veltor
