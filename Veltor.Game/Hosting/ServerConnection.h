#pragma once

// The game host's side of one client: a thread of its own reads the stream
// ([int32 size][int32 frame][size - 4 payload bytes] per packet), cuts it,
// answers with pings every second, and writes what the host queued. It never
// touches the game state: every packet and its own end go to the host
// thread as events.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Support/Threading/BlockingQueue.h"
#include "Veltor.Game/Support/Threading/WakeSignal.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {

class MillisecondClock;
class Server;
class TcpStreamSocket;

class ServerConnection : public std::enable_shared_from_this<ServerConnection> {
public:
    static constexpr int32_t PollMs = 100;
    static constexpr int64_t PingIntervalMs = 1000;
    static constexpr std::size_t PingWindow = 15;
    // The largest payload a network host takes from a client unless its
    // settings say otherwise.
    static constexpr int32_t MaxNetworkPayload = 131072;
    static constexpr std::string_view ThreadPrefix = "Host connection ";

    // NullReferenceError for a null socket. The thread starts with Start,
    // once the owner holds the connection.
    ServerConnection(Server& server, std::unique_ptr<TcpStreamSocket> socket, std::string authToken);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    void Start();

    const std::string AuthToken;
    const IpEndPoint EndPoint;
    const int32_t Id;

    // Milliseconds since the connection was made.
    int64_t ConnectionTimer() const;
    int64_t TimeSinceLastResponse() const;
    // A packet as the send queue holds it: the receivers of one broadcast
    // share its bytes, so that what the host keeps for clients that are
    // behind grows with the packets and not with the packets times the
    // receivers.
    using SharedPacket = std::shared_ptr<const std::vector<uint8_t>>;

    // False (nothing queued) once the connection is closing. Never blocks.
    bool TrySend(std::vector<uint8_t> packet);
    // The same for a packet that other connections may queue too (not null).
    bool TrySend(SharedPacket packet);
    // What was queued still goes out; then the thread ends.
    void Close();
    bool IsClosing() const { return sendQueue_.IsAddingCompleted(); }
    // Joins the thread (the owner, once it must be gone).
    void Join();
    // Whether the thread has done all it will do (its socket is closed):
    // a join then returns at once.
    bool HasFinished() const noexcept { return finished_.load(std::memory_order_acquire); }

    std::atomic<bool> NoResponseNoticeShown{false};
    // Host thread only.
    bool Validated = false;
    int32_t LastFrame = 0;
    // The frame of the last sync check the client sent.
    int32_t LastSyncFrame = 0;
    std::atomic<int64_t> LastResponseTime{0};

private:
    void RunThread();
    void RunLoop();
    void HandlePayload(int32_t frame, std::vector<uint8_t> payload);
    void SendPacket(const std::vector<uint8_t>& packet);

    Server& server_;
    const MillisecondClock& clock_;
    const int64_t started_;
    std::unique_ptr<TcpStreamSocket> socket_;
    BlockingQueue<SharedPacket> sendQueue_;
    // Wakes the connection thread's poll when a packet is queued, so that
    // packets go out at once rather than after the poll's time.
    WakeSignal queued_;
    // Connection thread only.
    std::deque<int32_t> pingSamples_;
    std::atomic<bool> finished_{false};
    std::jthread thread_;
};

} // namespace Veltor
