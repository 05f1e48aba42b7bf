/*
 * Runs one client's connection on its own thread, from the first byte to the closing of the
 * socket. Start launches the thread, whose loop waits for bytes or for the wake signal, cuts the
 * stream into packets, and then sends what other threads put in the queue. Received packets leave
 * through the server's Post methods, so the loop itself changes no game state. The send queue also
 * carries the end: Close completes it, the loop drains it and returns, and the closed event, the
 * socket's closing and the finished flag follow in that order.
 */
#include "Veltor.Game/Hosting/ServerConnection.h"

#include "Veltor.Game/Hosting/ClientStreamCutter.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Sockets/TcpStreamSocket.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <cstring>

namespace Veltor {

namespace {

const TcpStreamSocket& RequireSocket(const std::unique_ptr<TcpStreamSocket>& socket) {
    if (!socket) throw NullReferenceError("A host connection needs a socket.");
    return *socket;
}

} // namespace

// Members are initialised in the order of their declaration, so EndPoint reads the socket before
// socket_ takes it over. A null socket throws there, before an id is taken from the server.
ServerConnection::ServerConnection(Server& server, std::unique_ptr<TcpStreamSocket> socket, std::string authToken)
    : AuthToken(std::move(authToken)), EndPoint(RequireSocket(socket).RemoteEndPoint()), Id(server.TakeConnectionId()),
      server_(server), clock_(server.Clock()), started_(clock_.NowMilliseconds()), socket_(std::move(socket)) {}

ServerConnection::~ServerConnection() { Join(); }

void ServerConnection::Start() {
    thread_ = std::jthread([this] { RunThread(); });
}

void ServerConnection::Join() {
    // A thread cannot join itself, so a call from the connection's own thread returns without
    // waiting.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

int64_t ServerConnection::ConnectionTimer() const { return clock_.NowMilliseconds() - started_; }

int64_t ServerConnection::TimeSinceLastResponse() const { return clock_.NowMilliseconds() - LastResponseTime.load(); }

bool ServerConnection::TrySend(std::vector<uint8_t> packet) {
    return TrySend(std::make_shared<const std::vector<uint8_t>>(std::move(packet)));
}

bool ServerConnection::TrySend(SharedPacket packet) {
    if (packet == nullptr) throw ArgumentNullError("packet");
    if (!sendQueue_.TryAdd(std::move(packet))) return false;
    // Signalled only after the packet is in the queue, so the woken thread finds it there.
    queued_.Signal();
    return true;
}

void ServerConnection::Close() {
    sendQueue_.CompleteAdding();
    queued_.Signal();
}

void ServerConnection::RunThread() {
    SetCurrentThreadName(fmt::format("{}{}", ThreadPrefix, EndPoint.ToString()));
    try {
        RunLoop();
    } catch (const std::exception& error) {
        WriteLogLine(Server::LogChannel,
                     fmt::format("The connection of {} failed: {}", EndPoint.ToString(), error.what()));
    }
    // Needs a shared_ptr owner, and the pointer passed on keeps this object alive while the event
    // is set up. It runs after a normal end and after a caught error alike.
    server_.PostConnectionClosed(shared_from_this());
    socket_->Close();
    // Set last: whoever reads true through HasFinished also sees the closed socket.
    finished_.store(true, std::memory_order_release);
}

void ServerConnection::RunLoop() {
    socket_->SetNonBlocking(true);
    socket_->SetNoDelay(true);
    std::vector<uint8_t> buffer(1024);
    // A MaxFrameSize of 0 or less selects the default of 131072 bytes. The limit applies to
    // network hosts only; the cutter gets none otherwise.
    const int32_t limit = server_.Settings().MaxFrameSize > 0 ? server_.Settings().MaxFrameSize : MaxNetworkPayload;
    ClientStreamCutter cutter(server_.IsNetworkHost() ? std::optional<int32_t>(limit) : std::nullopt);
    std::vector<ClientStreamCutter::Packet> packets;
    int64_t lastPing = clock_.NowMilliseconds();
    while (true) {
        if (socket_->WaitReadable(PollMs, queued_.Descriptor())) {
            const int32_t count = socket_->Receive(buffer);
            if (count == 0) {
                WriteLogLine(Server::LogChannel, fmt::format("{} closed the connection.", EndPoint.ToString()));
                return;
            }
            // A negative count means that nothing could be read now, for instance when only the
            // wake signal ended the wait. It is no error, and the loop goes on to its sending
            // part.
            if (count > 0) {
                LastResponseTime = clock_.NowMilliseconds();
                NoResponseNoticeShown = false;
                packets.clear();
                const bool usable =
                    cutter.Append(std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(count)), packets);
                // Packets cut before a bad length are still handled; only then does the connection
                // end.
                for (auto& packet : packets) HandlePayload(packet.Frame, std::move(packet.Payload));
                if (!usable) {
                    WriteLogLine(Server::LogChannel,
                                 fmt::format("{} announced a packet of {} bytes; closing the connection.",
                                             EndPoint.ToString(), cutter.BadLength()));
                    return;
                }
            }
        }
        if (sendQueue_.IsCompleted()) return;
        if (clock_.NowMilliseconds() - lastPing > PingIntervalMs) {
            // lastPing moves only when the ping was queued, so a refused one is tried again on the
            // next round.
            if (TrySend(BuildPingPacket(clock_))) lastPing = clock_.NowMilliseconds();
        }
        // Cleared before the queue is drained: a packet added later signals again. In the reverse
        // order its wake could be wiped, and it would wait for up to PollMs.
        queued_.Clear();
        while (std::optional<SharedPacket> packet = sendQueue_.TryTake(0)) SendPacket(**packet);
    }
}

void ServerConnection::HandlePayload(int32_t frame, std::vector<uint8_t> payload) {
    if (payload.size() == 10 && payload[0] == 0x20) {
        int64_t timestamp = 0;
        std::memcpy(&timestamp, payload.data() + 1, 8);
        if (pingSamples_.size() >= PingWindow) pingSamples_.pop_front();
        // The payload returns the host's own clock value, so the difference is the round trip:
        // sent at 5130 and handled at 5200 gives 70 ms. The window keeps the newest 15 samples.
        pingSamples_.push_back(static_cast<int32_t>(clock_.NowMilliseconds() - timestamp));
        server_.PostPingSamples(shared_from_this(), std::vector<int32_t>(pingSamples_.begin(), pingSamples_.end()),
                                payload[9]);
        return;
    }
    server_.PostClientFrame(shared_from_this(), frame, std::move(payload));
}

void ServerConnection::SendPacket(const std::vector<uint8_t>& packet) {
    std::size_t sent = 0;
    while (sent < packet.size()) {
        const int32_t count = socket_->Send(std::span<const uint8_t>(packet).subspan(sent));
        if (count < 0) {
            // The socket's buffer is full: finish the packet with a wait
            // that has an end, so a client that stops reading cannot hold
            // this thread for ever.
            WriteLogLine(Server::LogChannel, fmt::format("{} bytes to {} are waiting for the socket.",
                                                         packet.size() - sent, EndPoint.ToString()));
            socket_->SendAll(std::span<const uint8_t>(packet).subspan(sent), server_.Settings().SendTimeout);
            return;
        }
        sent += static_cast<std::size_t>(count);
    }
}

} // namespace Veltor
