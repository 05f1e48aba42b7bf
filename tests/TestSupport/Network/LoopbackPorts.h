#pragma once

// Loopback ports for tests that start programs or services of their own: a
// port nothing listens on, and a TCP listener whose connections the test
// handles itself (or leaves waiting in its queue).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace Veltor::Testing {

// A free loopback port of the socket type: bound once to learn it, then let
// go (0 when none could be had).
inline int32_t FreeLoopbackPort(int type = SOCK_STREAM) {
    const int socket = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int32_t port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

// A TCP socket listening on 127.0.0.1 on a port the system picks; Port() is
// 0 when it could not listen. Nothing accepts its connections unless the
// test does: a connection waits in the queue until the listener closes,
// which refuses it.
class LoopbackTcpListener {
public:
    explicit LoopbackTcpListener(int backlog = 4) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(socket_, backlog) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~LoopbackTcpListener() { Close(); }
    LoopbackTcpListener(const LoopbackTcpListener&) = delete;
    LoopbackTcpListener& operator=(const LoopbackTcpListener&) = delete;

    int32_t Port() const { return port_; }
    // -1 once closed.
    int Socket() const { return socket_; }
    void Close() {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
    }

private:
    int socket_ = -1;
    int32_t port_ = 0;
};

} // namespace Veltor::Testing
