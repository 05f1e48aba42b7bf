#pragma once

// A UDP socket bound to 127.0.0.1 on a port the system picks, for tests that
// listen for or answer datagrams.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace Veltor::Testing {

// The socket (-1 when none could be made), and its port in `port`.
inline int OpenLoopbackUdpSocket(uint16_t& port) {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    socklen_t length = sizeof(local);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&local), &length);
    port = ntohs(local.sin_port);
    return s;
}

} // namespace Veltor::Testing
