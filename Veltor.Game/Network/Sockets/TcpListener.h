#pragma once

// A listening TCP socket of the game host. An IPv6 listener takes IPv6
// connections only (IPV6_V6ONLY), so that an IPv4 listener on the same port
// can sit beside it.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class TcpStreamSocket;

class TcpListener {
public:
    // Binds and listens; port 0 takes an ephemeral port. IoError naming the
    // end point and the reason when it cannot.
    explicit TcpListener(const IpEndPoint& endPoint);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // The bound end point, with the port the system chose.
    const IpEndPoint& LocalEndPoint() const noexcept { return localEndPoint_; }
    // Whether a connection waits, within the time. A readable
    // `wakeDescriptor` (when not -1) ends the wait early, with false.
    bool WaitPending(int32_t timeoutMs, int wakeDescriptor = -1);
    // The next connection, or null when none was waiting.
    std::unique_ptr<TcpStreamSocket> Accept();
    void Stop() noexcept;

private:
    int descriptor_ = -1;
    IpEndPoint localEndPoint_;
};

} // namespace Veltor
