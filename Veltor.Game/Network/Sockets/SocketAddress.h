#pragma once

// Conversions between the engine's end points and the system's socket
// addresses, shared by the connecting and the listening sockets.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <sys/socket.h>

namespace Veltor {

struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

SocketAddress ToSocketAddress(const IpEndPoint& endPoint);
// IPv4 or IPv6.
IpEndPoint FromSocketAddress(const sockaddr_storage& storage);

} // namespace Veltor
