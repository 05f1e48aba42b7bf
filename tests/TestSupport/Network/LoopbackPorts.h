#pragma once

// Loopback ports for tests that start programs or services of their own: a
// port held for what the test starts (or that nothing listens on), and a TCP
// listener whose connections the test handles itself (or leaves waiting in
// its queue).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace Veltor::Testing {

// A loopback port held for the test: bound on 127.0.0.1 to a port the
// system picks, so that no other process takes it (an outgoing connection's
// port, another test's server) until Release, however long the test takes
// to start what uses it. The hold allows address reuse once bound: a
// program's server or beacon, which bind with address reuse, bind the port
// beside it. The hold listens to nothing, so a connection to the port alone
// is refused. Port() is 0 when no port could be had.
class LoopbackPortHold {
public:
    explicit LoopbackPortHold(int type = SOCK_STREAM) {
        socket_ = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // Bound without reuse, so that the system's pick is a port no
        // socket uses; reuse is allowed only after.
        const int on = 1;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~LoopbackPortHold() { Release(); }
    LoopbackPortHold(const LoopbackPortHold&) = delete;
    LoopbackPortHold& operator=(const LoopbackPortHold&) = delete;

    int32_t Port() const { return port_; }
    // Lets the port go, once what the test started binds it itself: a
    // datagram port held beside a beacon could take the beacon's datagrams.
    // The port number stays.
    void Release() {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
    }

private:
    int socket_ = -1;
    int32_t port_ = 0;
};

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
