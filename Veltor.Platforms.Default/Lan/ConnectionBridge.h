#pragma once

// Joins a connection of the local-network service layer to a plain local
// TCP connection of the game and copies bytes both ways until either side
// ends. Two kinds:
// - incoming: a remote player reached our advertised listener; the bridge
//   connects to the local game server at 127.0.0.1 and the game port;
// - outgoing: the local player joins a discovered game; the bridge listens
//   on a loopback port for the game to connect to, and dials the remote
//   service.
// The local side and the remote side must both be up within ConnectTimeout
// of Start. When one direction ends, the end is passed on (the other
// side's sending direction shuts down) and the other direction has
// DrainTimeout to end as well; then the bridge closes. Peers bridged in
// arrive at the game from 127.0.0.1: the game must not trust that address.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Veltor::Platforms {

class ConnectionBridge {
public:
    using CloseCallback = std::function<void(ConnectionBridge&)>;

    static constexpr std::chrono::milliseconds ConnectTimeout{12000};
    static constexpr std::chrono::milliseconds DrainTimeout{2000};
    static constexpr std::size_t ChunkBytes = 65536;

    // Takes ownership of the connected network socket.
    static std::unique_ptr<ConnectionBridge> CreateIncoming(int networkSocket, int32_t gamePort,
                                                            CloseCallback onClosed);
    // Listens on 127.0.0.1, port 0; localEndpoint receives where the game
    // should connect. InvalidOperationError when no loopback listener can
    // be made.
    static std::unique_ptr<ConnectionBridge> CreateOutgoing(const IpEndPoint& remote, CloseCallback onClosed,
                                                            IpEndPoint& localEndpoint);
    ~ConnectionBridge();
    ConnectionBridge(const ConnectionBridge&) = delete;
    ConnectionBridge& operator=(const ConnectionBridge&) = delete;

    // Starts the bridge's thread and returns at once. Once.
    void Start();
    // Tears down once, from any thread (the bridge's own included), and
    // then calls the close callback. The callback must not destroy the
    // bridge: its owner does that later, from its own thread.
    void Close();
    bool IsClosed() const { return closed_.load(); }

    // Shorter limits for tests.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds drain) {
        connectTimeout_ = connect;
        drainTimeout_ = drain;
    }

private:
    ConnectionBridge(CloseCallback onClosed, bool outgoing);
    void Run(std::stop_token stop);
    bool ConnectLocal(std::chrono::steady_clock::time_point deadline, const std::stop_token& stop);
    bool AcceptLocal(std::chrono::steady_clock::time_point deadline, const std::stop_token& stop);
    bool ConnectRemote(std::chrono::steady_clock::time_point deadline, const std::stop_token& stop);
    void Pump(const std::stop_token& stop);

    CloseCallback onClosed_;
    bool outgoing_;
    int networkSocket_ = -1;
    int listenSocket_ = -1;
    int localSocket_ = -1;
    int32_t gamePort_ = 0;
    IpEndPoint remote_;
    std::mutex lock_;
    std::jthread thread_;
    std::atomic<bool> closed_{false};
    std::chrono::milliseconds connectTimeout_ = ConnectTimeout;
    std::chrono::milliseconds drainTimeout_ = DrainTimeout;
};

} // namespace Veltor::Platforms
