#pragma once

// The client end of a network game: the frame connection of a match on a
// game host reached over TCP.
//
// The constructor starts a connection thread that resolves the endpoints and
// starts one connect thread per address; the first connection made within
// 5000 ms wins, later ones are closed. A receive thread then checks the
// host's greeting ([int32 7][int32 client index]) and queues every packet
// ([int32 length][int32 sending client][length bytes]). The game thread
// sends its packets directly ([int32 length][packet], pending sync checks
// appended behind) and, once per tick, handles what was queued (Receive).
//
// Every thread has a name, is owned here and is joined by Dispose (which the
// destructor calls); nothing is detached.

#include "Veltor.Game/Network/ConnectionState.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Network/JoinableConnection.h"
#include "Veltor.Game/Network/Sockets/NetworkSocket.h"
#include "Veltor.Game/Network/Sync/SyncCheckEntry.h"
#include "Veltor.Game/Support/Threading/MpscQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Veltor {

class FrameDataTarget;
class HostNameResolver;
class MillisecondClock;
class ReplayRecorder;

class NetworkConnection final : public FrameConnection, public JoinableConnection {
public:
    // The version in the host's greeting.
    static constexpr int32_t ProtocolVersion = 7;
    static constexpr int64_t ConnectTimeoutMs = 5000;
    // The largest packet a host may announce; anything above it (or below
    // 1) is a broken or hostile stream, not something to allocate for.
    static constexpr int32_t MaxPacketLength = 16 * 1024 * 1024;
    static constexpr std::string_view LogChannel = "network";

    static constexpr std::string_view NoAddressText = "The host name did not resolve to any address";
    static constexpr std::string_view ConnectFailedText = "Could not connect to the host";
    static constexpr std::string_view ConnectionEndedText = "The connection to the host ended";

    struct Options {
        // How a connection to an address is made; TCP unless replaced.
        NetworkSocketConnector Connector;
        // None: the current resolver.
        std::shared_ptr<const HostNameResolver> Resolver;
        // Times the wait for the first connection; none: the steady clock.
        // A given clock must outlive the connection.
        const MillisecondClock* Clock = nullptr;
    };

    explicit NetworkConnection(EndpointList endpoints);
    NetworkConnection(EndpointList endpoints, Options options);
    ~NetworkConnection() override;
    NetworkConnection(const NetworkConnection&) = delete;
    NetworkConnection& operator=(const NetworkConnection&) = delete;

    // A host that turns a player away sends its reason and closes at once:
    // what arrived before the end is handed on (Receive) before the end is
    // reported, so that whoever watches the state finds the reason there.
    ConnectionState State() const noexcept override {
        const auto state = static_cast<ConnectionState>(state_.load(std::memory_order_acquire));
        if (state == ConnectionState::NotConnected && queuedPackets_.load(std::memory_order_acquire) > 0)
            return ConnectionState::Connected;
        return state;
    }
    std::optional<IpEndPoint> RemoteEndPoint() const;
    std::optional<std::string> ErrorText() const override;
    const EndpointList& Endpoints() const noexcept override { return endpoints_; }
    // The names of the threads started so far, in the order they started.
    std::vector<std::string> ThreadNames() const;
    // Packets read by the receive thread and not handled yet.
    int32_t QueuedPacketCount() const noexcept { return queuedPackets_.load(); }

    int32_t LocalClientIndex() const override { return localClientIndex_.load(); }
    // The host's packets start the game.
    void StartGame() override {}
    void Send(int32_t frame, std::span<const CommandRecord> commands) override;
    void SendImmediate(std::span<const CommandRecord> commands) override;
    // Written behind the next packet that goes out.
    void SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) override;
    void Receive(FrameCommandManager& manager) override;
    // Hands over the own immediate packets and sync checks, then every
    // queued packet. An error while handling a received packet ends the
    // connection (ErrorText, NotConnected, socket closed) instead of passing
    // into the frame loop.
    void Receive(FrameDataTarget& target);

    // Replaces (and disposes) the recorder of the packets the game handled:
    // what arrived as it arrived, the own immediate packets and sync checks
    // under the local index, acknowledged frames as the frame data they became.
    void AttachRecorder(std::unique_ptr<ReplayRecorder> recorder);
    // A recorder of the engine's own packet rules, naming its file through
    // the provider, in the directory (the content's replay folder).
    void AttachRecorder(std::function<std::string()> nameProvider, std::filesystem::path directory);
    ReplayRecorder* Recorder() const noexcept { return recorder_.get(); }

    // Closes the socket, stops and joins every thread, disposes the
    // recorder. Only the first call does anything.
    void Dispose() override;
    bool IsDisposed() const noexcept { return disposed_; }

    // Writes [int32 length][packet] and the pending sync checks in one write.
    // A closed or broken connection loses the bytes silently: the receive
    // thread reports it.
    void SendData(std::span<const uint8_t> packet);

private:
    struct QueuedPacket {
        int32_t Client = 0;
        std::vector<uint8_t> Data;
    };
    struct RecordedPacket {
        int32_t Client = 0;
        std::vector<uint8_t> Data;
    };

    void RunConnection(std::stop_token stop);
    void RunConnect(const IpEndPoint& endPoint, std::stop_token stop);
    void RunReceive(std::shared_ptr<NetworkSocket> socket);
    std::string ThreadName(std::string_view what, std::string_view where);
    // What to record of the packet; none for the kinds that are not recorded.
    std::optional<RecordedPacket> HandleReceived(FrameDataTarget& target, const QueuedPacket& packet);
    void FailWhileHandling(const QueuedPacket& packet, const std::exception& error);
    void Record(int32_t client, std::span<const uint8_t> packet);
    void CloseSocket();

    const EndpointList endpoints_;
    NetworkSocketConnector connector_;
    std::shared_ptr<const HostNameResolver> resolver_;
    const MillisecondClock* clock_;

    // Game thread only.
    std::unique_ptr<ReplayRecorder> recorder_;
    std::deque<SyncCheckEntry> sentSyncs_;
    std::deque<SyncCheckEntry> pendingSyncs_;
    std::deque<std::pair<int32_t, FramePacketPtr>> sentFrames_;
    std::deque<FramePacketPtr> sentImmediates_;
    bool disposed_ = false;
    // Set when handling a received packet failed: what is still queued is dropped.
    bool failed_ = false;

    // Filled by the receive thread, drained by the game thread.
    MpscQueue<QueuedPacket> receivedPackets_;
    std::atomic<int32_t> queuedPackets_{0};
    std::atomic<int32_t> state_;
    std::atomic<int32_t> localClientIndex_{0};

    mutable std::mutex lock_;
    // Guarded by lock_.
    std::shared_ptr<NetworkSocket> socket_;
    std::optional<IpEndPoint> remoteEndPoint_;
    std::optional<std::string> errorText_;
    std::vector<std::string> threadNames_;
    // The sockets the connect threads made, waiting for the connection thread.
    std::deque<std::unique_ptr<NetworkSocket>> connected_;
    bool connectedClosed_ = false;
    // The socket was closed on purpose (Dispose, a failed packet): its end
    // is no news.
    bool closedLocally_ = false;
    std::condition_variable_any connectedChanged_;
    std::vector<std::jthread> connectThreads_;
    std::jthread receiveThread_;

    std::jthread connectionThread_;
};

} // namespace Veltor
