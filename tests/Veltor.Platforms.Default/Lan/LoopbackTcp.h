#pragma once

// TCP on 127.0.0.1 for the LAN tests: a listener on an ephemeral port and a
// blocking connect.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace Veltor::Platforms::Testing {

struct LoopbackServer {
    int Fd = -1;
    int32_t Port = 0;
    LoopbackServer() {
        Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(Fd, reinterpret_cast<sockaddr*>(&local), sizeof(local));
        ::listen(Fd, 4);
        socklen_t length = sizeof(local);
        getsockname(Fd, reinterpret_cast<sockaddr*>(&local), &length);
        Port = ntohs(local.sin_port);
    }
    ~LoopbackServer() { ::close(Fd); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // A connected socket, or -1 when nobody connected in time.
    int Accept(int timeoutMs = 3000) const {
        pollfd waiting{Fd, POLLIN, 0};
        if (::poll(&waiting, 1, timeoutMs) <= 0) return -1;
        return ::accept(Fd, nullptr, nullptr);
    }
};

// -1 when the connection is refused.
inline int ConnectTo(int32_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace Veltor::Platforms::Testing
