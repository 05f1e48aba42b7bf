/*
 * Races connection attempts over the host's addresses, then passes what the host sends to the game
 * thread and writes the game's packets out. Sockets travel from RunConnect through connected_ to
 * RunConnection, which picks one and starts RunReceive; packets travel from there through
 * receivedPackets_ to Receive, which hands them to a FrameDataTarget and then to the recorder. The
 * game's own output also returns to it: immediate packets and sync checks at the next Receive,
 * frame packets once the host acknowledges them. lock_ guards what the threads share, while the
 * sent and pending queues have no lock and belong to the game thread.
 */
#include "Veltor.Game/Network/NetworkConnection.h"

#include "Veltor.Game/Network/Commands/CommandPayloadCheck.h"

#include "Veltor.Game/Network/FrameDataTarget.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Sockets/HostNameResolver.h"
#include "Veltor.Game/Network/ReceivedPacket.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Network/Sockets/TcpSocket.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <variant>

namespace Veltor {

namespace {

// The connection thread looks at its clock at least this often while it
// waits, so that a clock other than the steady one is followed too.
constexpr std::chrono::milliseconds WaitSlice{25};

// Used both for sending and for recording, so a recorded sync check has the same bytes as the one
// written to the host.
std::vector<uint8_t> SyncPacketOf(const SyncCheckEntry& entry) {
    return BuildSyncPacket(entry.Frame, entry.SyncHash, entry.SyncMask);
}

// Merges several lambdas into one object with all their call operators, so that std::visit picks
// the handler by the packet type. A packet type without a matching handler does not compile.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Lets Overloaded{...} take its template arguments from the lambdas, whose types cannot be written
// out.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

NetworkConnection::NetworkConnection(EndpointList endpoints) : NetworkConnection(std::move(endpoints), Options{}) {}

// An empty connector or resolver and a null clock are replaced by the defaults here, so the
// threads can use all three without checking them.
NetworkConnection::NetworkConnection(EndpointList endpoints, Options options)
    : endpoints_(std::move(endpoints)),
      connector_(options.Connector ? std::move(options.Connector) : TcpSocket::Connector()),
      resolver_(options.Resolver ? std::move(options.Resolver) : HostNameResolver::Current()),
      clock_(options.Clock != nullptr ? options.Clock : &MillisecondClock::Steady()),
      state_(static_cast<int32_t>(ConnectionState::Connecting)) {
    // Held until connectionThread_ is assigned. The new thread may start at once, but it cannot
    // get past its first use of lock_ before the constructor is done with the members.
    std::lock_guard guard(lock_);
    const std::string name = ThreadName("connect to", endpoints_.ToString());
    connectionThread_ = std::jthread([this, name](std::stop_token stop) {
        SetCurrentThreadName(name);
        RunConnection(std::move(stop));
    });
}

NetworkConnection::~NetworkConnection() { Dispose(); }

// The caller must hold lock_: the name is added to threadNames_ here without locking, and locking
// a second time would deadlock, since the mutex is not recursive.
std::string NetworkConnection::ThreadName(std::string_view what, std::string_view where) {
    std::string name = fmt::format("NetworkConnection {} {} thread", what, where);
    threadNames_.push_back(name);
    return name;
}

// Returns a copy made under the lock, because the connection thread may set the value at the same
// moment. ErrorText and ThreadNames do the same.
std::optional<IpEndPoint> NetworkConnection::RemoteEndPoint() const {
    std::lock_guard guard(lock_);
    return remoteEndPoint_;
}

std::optional<std::string> NetworkConnection::ErrorText() const {
    std::lock_guard guard(lock_);
    return errorText_;
}

std::vector<std::string> NetworkConnection::ThreadNames() const {
    std::lock_guard guard(lock_);
    return threadNames_;
}

void NetworkConnection::RunConnection(std::stop_token stop) {
    // Runs before lock_ is taken, so a slow name lookup does not block RemoteEndPoint, ErrorText
    // or a send.
    const std::vector<IpEndPoint> endPoints = endpoints_.ResolveAll(*resolver_);
    {
        // The connect threads start while the lock is held. They can connect meanwhile, but cannot
        // deliver a socket or an error before this block ends.
        std::lock_guard guard(lock_);
        for (const IpEndPoint& endPoint : endPoints) {
            if (stop.stop_requested()) break;
            const std::string name = ThreadName("connect to", endPoint.ToString());
            connectThreads_.emplace_back([this, endPoint, name](std::stop_token connectStop) {
                SetCurrentThreadName(name);
                RunConnect(endPoint, std::move(connectStop));
            });
        }
        // Without an address there is nothing to wait for, so the state changes at once instead of
        // after the timeout. The text is set before the state, so that whoever sees NotConnected
        // also finds the reason.
        if (endPoints.empty()) {
            errorText_ = std::string(NoAddressText);
            state_.store(static_cast<int32_t>(ConnectionState::NotConnected));
            connectedClosed_ = true;
            return;
        }
    }

    std::unique_ptr<NetworkSocket> winner;
    std::vector<std::unique_ptr<NetworkSocket>> losers;
    {
        std::unique_lock guard(lock_);
        const int64_t start = clock_->NowMilliseconds();
        // Runs the full time even when every attempt has failed already: a
        // late answer still counts.
        while (connected_.empty() && !stop.stop_requested()) {
            // Measured on clock_, not counted in slices. With a start at 1000 and the clock at
            // 5990, 10 ms are left, so the next wait takes 10 ms instead of the full 25; at 6000
            // the loop ends.
            const int64_t left = start + ConnectTimeoutMs - clock_->NowMilliseconds();
            if (left <= 0) break;
            connectedChanged_.wait_for(guard, stop, std::min(WaitSlice, std::chrono::milliseconds(left)),
                                       [this] { return !connected_.empty(); });
        }
        // The front is the attempt that delivered first. It is also taken out when the loop ended
        // by a stop request, so that it gets closed below.
        if (!connected_.empty()) {
            winner = std::move(connected_.front());
            connected_.pop_front();
        }
        // CloseSocket may have run during the wait. It found no socket to shut down then, so a
        // winner must not be put into use now; it stays in the local variable and closes after the
        // lock is released.
        if (winner != nullptr && !closedLocally_) {
            socket_ = std::shared_ptr<NetworkSocket>(std::move(winner));
            remoteEndPoint_ = socket_->RemoteEndPoint();
            const std::string name = ThreadName("receive from", remoteEndPoint_->ToString());
            // The thread gets its own reference to the socket, so the socket stays alive when
            // CloseSocket empties socket_. It takes no stop token: a read is ended by shutting the
            // socket down.
            receiveThread_ = std::jthread([this, name, socket = socket_] {
                SetCurrentThreadName(name);
                RunReceive(socket);
            });
        } else {
            state_.store(static_cast<int32_t>(ConnectionState::NotConnected));
        }
        // Set under the same lock that empties connected_. An attempt finishing at this moment is
        // either among the losers or sees the flag in RunConnect; no socket can be left behind in
        // the queue.
        connectedClosed_ = true;
        for (auto& socket : connected_) losers.push_back(std::move(socket));
        connected_.clear();
    }
    // Closed outside the lock: the later successes and a winner that came too late.
    winner.reset();
    losers.clear();
}

// Makes one attempt for one address and offers the socket to RunConnection. A failure sets the
// error text but leaves the state alone, since another address may still answer.
void NetworkConnection::RunConnect(const IpEndPoint& endPoint, std::stop_token stop) {
    try {
        std::unique_ptr<NetworkSocket> socket = connector_(endPoint, stop);
        // Declared after the socket, so on the early return the lock is released first and the
        // socket closes outside it.
        std::unique_lock guard(lock_);
        // Another attempt won, or the wait is over: the socket closes on return.
        if (connectedClosed_) return;
        connected_.push_back(std::move(socket));
        connectedChanged_.notify_all();
    } catch (const OperationCanceledError&) {
        // Dispose stopped the attempt; nothing to report.
    } catch (const std::exception& error) {
        {
            std::lock_guard guard(lock_);
            errorText_ = std::string(ConnectFailedText);
        }
        WriteLogLine(LogChannel, fmt::format("Connecting to {} failed: {}", endPoint.ToString(), error.what()));
    }
}

// Reads the greeting, then packets until something throws; the loop has no other exit. A closed
// socket, a wrong version and a bad length therefore all end in the same handler.
void NetworkConnection::RunReceive(std::shared_ptr<NetworkSocket> socket) {
    try {
        const int32_t version = ReadInt32(*socket);
        if (version != ProtocolVersion)
            throw InvalidDataError(
                fmt::format("The host speaks protocol version {}, expected {}", version, ProtocolVersion));
        // Stored before the state, so whoever sees Connected already reads the index the host
        // assigned.
        localClientIndex_.store(ReadInt32(*socket));
        state_.store(static_cast<int32_t>(ConnectionState::Connected));
        for (;;) {
            // Both header fields are read before the length is judged, so the errors can name the
            // client.
            const int32_t length = ReadInt32(*socket);
            const int32_t client = ReadInt32(*socket);
            if (length == 0) throw InvalidDataError(fmt::format("The host sent an empty packet for client {}", client));
            // Checked before the buffer is allocated, since the length comes from the stream.
            // 16777216 bytes still pass, 16777217 do not.
            if (length < 0 || length > MaxPacketLength)
                throw InvalidDataError(
                    fmt::format("The host announced a packet of {} bytes for client {}; at most {} are allowed", length,
                                client, MaxPacketLength));
            QueuedPacket packet{client, ReadExactBytes(*socket, length)};
            // Counted before the push. The other way round, the game thread could take the packet
            // and subtract it first, and State could report NotConnected while a packet is still
            // waiting.
            queuedPackets_.fetch_add(1);
            receivedPackets_.Push(std::move(packet));
        }
    } catch (const std::exception& error) {
        bool report = false;
        std::optional<IpEndPoint> remote;
        {
            std::lock_guard guard(lock_);
            // After CloseSocket a read error is the expected end: it is not logged and does not
            // replace an error text that FailWhileHandling has set.
            if (!closedLocally_) {
                report = true;
                errorText_ = std::string(ConnectionEndedText);
                remote = remoteEndPoint_;
            }
        }
        if (report)
            WriteLogLine(LogChannel, fmt::format("Receiving from {} failed: {}",
                                                 remote ? remote->ToString() : std::string("?"), error.what()));
    }
    // Comes after the error text, so the reason is there when the state changes. State still
    // answers Connected until the queued packets are handled.
    state_.store(static_cast<int32_t>(ConnectionState::NotConnected));
}

// Sends the commands and keeps the packet in sentFrames_. It reaches the local game only when the
// host acknowledges it, at the frame the host names: sent for frame 10 and acknowledged for 12, it
// is stored for 12.
void NetworkConnection::Send(int32_t frame, std::span<const CommandRecord> commands) {
    FramePacketPtr packet = FramePacketWriter(commands);
    const std::vector<uint8_t> data = FramePacket::Finish(*packet, frame);
    sentFrames_.emplace_back(frame, std::move(packet));
    SendData(data);
}

// Frame 0 marks commands that belong to no frame. The host does not need to acknowledge them; the
// next Receive hands them to the local game.
void NetworkConnection::SendImmediate(std::span<const CommandRecord> commands) {
    FramePacketPtr packet = FramePacketWriter(commands);
    const std::vector<uint8_t> data = FramePacket::Finish(*packet, 0);
    sentImmediates_.push_back(std::move(packet));
    SendData(data);
}

// Only queues the check. Any later SendData takes it along, a ping reply included.
void NetworkConnection::SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) {
    pendingSyncs_.push_back(SyncCheckEntry{frame, syncHash, syncMask});
}

// Builds one buffer from the packet and the pending checks, each with its own length in front. A
// 20-byte packet with one 17-byte sync check goes out as 4 + 20 + 4 + 17 = 45 bytes.
void NetworkConnection::SendData(std::span<const uint8_t> packet) {
    TraceScopeHandle scope = TraceEventRing::BeginScope(TraceCategory::CommandTick, "NetworkConnection.SendData");
    scope.Annotate(static_cast<int64_t>(packet.size()), queuedPackets_.load());

    MemoryStream bytes;
    WriteInt32(bytes, static_cast<int32_t>(packet.size()));
    bytes.Write(packet);
    for (const SyncCheckEntry& entry : pendingSyncs_) {
        const std::vector<uint8_t> sync = SyncPacketOf(entry);
        WriteInt32(bytes, static_cast<int32_t>(sync.size()));
        bytes.Write(sync);
        // Moved on before the socket is looked at, so the local check in Receive takes place even
        // when nothing can be sent.
        sentSyncs_.push_back(entry);
    }
    pendingSyncs_.clear();

    std::shared_ptr<NetworkSocket> socket;
    {
        // Only the reference is taken under the lock. A write that blocks then does not hold up
        // the other threads, and the socket outlives the write.
        std::lock_guard guard(lock_);
        socket = socket_;
    }
    // Not connected (yet, or any more): the bytes are lost like those of a
    // broken connection.
    if (socket == nullptr) return;
    try {
        socket->Write(bytes.Bytes());
    } catch (const IoError&) {
        // The receive thread sees the broken connection and reports it.
    } catch (const ObjectDisposedError&) {
    }
}

// Own immediate packets come first, then own sync checks, then the host's packets in the order
// they arrived. Call it on the game thread only, as it uses the queues without a lock.
void NetworkConnection::Receive(FrameDataTarget& target) {
    TraceScopeHandle scope = TraceEventRing::BeginScope(TraceCategory::CommandTick, "NetworkConnection.Receive");
    scope.Annotate(queuedPackets_.load(), static_cast<int64_t>(sentImmediates_.size()));
    const int32_t local = LocalClientIndex();

    while (!sentImmediates_.empty()) {
        // Taken out of the queue before the target sees it, so the target may call SendImmediate
        // meanwhile; a packet added that way is handled in this same loop.
        const FramePacketPtr packet = std::move(sentImmediates_.front());
        sentImmediates_.pop_front();
        target.HandleFrameCommands(local, packet);
        Record(local, FramePacket::Finish(*packet, 0));
        // The target may have called Dispose. The recorder is closed and the queue emptied then,
        // so nothing more is handed over.
        if (disposed_) return;
    }

    while (!sentSyncs_.empty()) {
        const SyncCheckEntry entry = sentSyncs_.front();
        sentSyncs_.pop_front();
        target.CheckSyncValue(entry);
        Record(local, SyncPacketOf(entry));
    }

    QueuedPacket packet;
    while (receivedPackets_.TryPop(packet)) {
        queuedPackets_.fetch_sub(1);
        // Arrived before the receive thread saw the socket close.
        if (failed_) continue;
        std::optional<RecordedPacket> recorded;
        try {
            // Memory shortage goes on to the caller; any other standard exception counts as a bad
            // packet and ends the connection.
            recorded = HandleReceived(target, packet);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            FailWhileHandling(packet, error);
            // The rest of the stream is not to be trusted: drop what came with it.
            while (receivedPackets_.TryPop(packet)) queuedPackets_.fetch_sub(1);
            return;
        }
        // Reached only when the target accepted the packet, so a recording holds no packet that
        // failed. It stands outside the try, so an error of the recorder does not end the
        // connection.
        if (recorded) Record(recorded->Client, recorded->Data);
        if (disposed_) return;
    }
}

// Finds the packet's kind, acts on it and returns what belongs in the recording. Speed changes and
// pings return nothing; an acknowledgement is replaced by the frame data it released.
std::optional<NetworkConnection::RecordedPacket> NetworkConnection::HandleReceived(FrameDataTarget& target,
                                                                                   const QueuedPacket& packet) {
    const int32_t client = packet.Client;
    const RecordedPacket asReceived{client, packet.Data};
    ReceivedPacket received = ReceivedPacket::Classify(client, packet.Data);
    return std::visit(Overloaded{
                          [&](const ClientDroppedPacket& dropped) -> std::optional<RecordedPacket> {
                              target.ClientDropped(dropped.DroppedClient, dropped.Frame);
                              return asReceived;
                          },
                          [&](const SyncPacket& sync) -> std::optional<RecordedPacket> {
                              target.CheckSyncValue(SyncCheckEntry{sync.Frame, sync.Hash, sync.Mask});
                              return asReceived;
                          },
                          [&](const SpeedFactorChange& change) -> std::optional<RecordedPacket> {
                              target.SetSpeedFactor(change.Factor);
                              return std::nullopt;
                          },
                          [&](const PingRequest& ping) -> std::optional<RecordedPacket> {
                              // Goes through SendData, so pending sync checks leave with the
                              // reply. Their local check waits for the next Receive, because this
                              // one is already past that loop.
                              SendData(BuildPingReplyPacket(ping.Time, target.QueuedFrameValue()));
                              return std::nullopt;
                          },
                          [&](const FrameAckPacket& ack) -> std::optional<RecordedPacket> {
                              // Checked before anything is removed: front() on an empty deque is
                              // undefined.
                              if (sentFrames_.size() < ack.Count)
                                  throw InvalidOperationError(
                                      fmt::format("The host acknowledged {} frame packets, but only {} are waiting",
                                                  ack.Count, sentFrames_.size()));
                              // The acknowledged packets, oldest first, become the local
                              // client's data for the frame the host scheduled them at.
                              FramePacketPtr acknowledged;
                              if (ack.Count == 1) {
                                  acknowledged = std::move(sentFrames_.front().second);
                                  sentFrames_.pop_front();
                              } else {
                                  std::vector<FramePacketPtr> packets;
                                  // With three packets waiting and a count of 2, the two oldest
                                  // are joined into one and the third stays for a later
                                  // acknowledgement.
                                  for (uint8_t i = 0; i < ack.Count; ++i) {
                                      packets.push_back(std::move(sentFrames_.front().second));
                                      sentFrames_.pop_front();
                                  }
                                  acknowledged = FramePacket::Combine(packets);
                              }
                              const int32_t local = LocalClientIndex();
                              target.StoreClientFrameData(local, ack.Frame, acknowledged);
                              // Recorded under the local index with the host's frame number, so it
                              // has the form of frame data from any other client.
                              return RecordedPacket{local, FramePacket::Finish(*acknowledged, ack.Frame)};
                          },
                          [&](const FrameDataPacket& frameData) -> std::optional<RecordedPacket> {
                              // What cannot be read ends the connection here, not
                              // later in the match's tick.
                              CommandPayloadCheck::Require(frameData.Commands->Bytes(), client);
                              // Frame 0 means at once, as in SendImmediate; any other number files
                              // the commands under that frame.
                              if (frameData.Frame == 0)
                                  target.HandleFrameCommands(client, frameData.Commands);
                              else
                                  target.StoreClientFrameData(client, frameData.Frame, frameData.Commands);
                              return asReceived;
                          },
                      },
                      received.Packet);
}

// Ends the connection from the game thread after a packet could not be handled. The caller then
// empties the queue, which State needs before it reports NotConnected.
void NetworkConnection::FailWhileHandling(const QueuedPacket& packet, const std::exception& error) {
    failed_ = true;
    std::optional<IpEndPoint> remote;
    {
        std::lock_guard guard(lock_);
        errorText_ = fmt::format("A packet from the host could not be handled: {}", error.what());
        remote = remoteEndPoint_;
    }
    state_.store(static_cast<int32_t>(ConnectionState::NotConnected));
    // Follows the error text on purpose: the read error this causes finds closedLocally_ set and
    // leaves the text as it is.
    CloseSocket();
    WriteLogLine(LogChannel, fmt::format("Handling {} bytes from client {} of {} failed: {}", packet.Data.size(),
                                         packet.Client, remote ? remote->ToString() : std::string("?"), error.what()));
}

void NetworkConnection::Record(int32_t client, std::span<const uint8_t> packet) {
    if (recorder_ != nullptr) recorder_->Receive(client, packet);
}

// The old recorder is disposed before the new one takes its place. Passing null ends the
// recording, and Record then does nothing.
void NetworkConnection::AttachRecorder(std::unique_ptr<ReplayRecorder> recorder) {
    if (recorder_ != nullptr) recorder_->Dispose();
    recorder_ = std::move(recorder);
}

void NetworkConnection::AttachRecorder(std::function<std::string()> nameProvider, std::filesystem::path directory) {
    AttachRecorder(std::make_unique<ReplayRecorder>(std::move(nameProvider), std::move(directory)));
}

// Marks the end as intended and empties socket_, so later sends are dropped and a second call
// finds nothing to shut down.
void NetworkConnection::CloseSocket() {
    std::shared_ptr<NetworkSocket> socket;
    {
        std::lock_guard guard(lock_);
        closedLocally_ = true;
        socket = std::move(socket_);
    }
    // The receive thread holds its own reference; shutting down wakes it.
    if (socket != nullptr) socket->Shutdown();
}

// Must run on the game thread, never on a thread owned here, which would wait for itself. The
// joins follow the order in which the threads start one another.
void NetworkConnection::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    CloseSocket();

    // Joined first because this thread creates the others; afterwards no connect or receive thread
    // can be added.
    connectionThread_.request_stop();
    if (connectionThread_.joinable()) connectionThread_.join();
    std::vector<std::jthread> connects;
    std::jthread receive;
    {
        std::lock_guard guard(lock_);
        // Moved out under the lock and joined outside it, since a connect thread needs lock_ to
        // finish.
        connects = std::move(connectThreads_);
        receive = std::move(receiveThread_);
        // A winner handed over after CloseSocket looked.
        if (socket_ != nullptr) socket_->Shutdown();
    }
    // All are told to stop before the first join, so they wind down side by side instead of one
    // after another.
    for (std::jthread& thread : connects) thread.request_stop();
    for (std::jthread& thread : connects)
        if (thread.joinable()) thread.join();
    if (receive.joinable()) receive.join();
    {
        std::lock_guard guard(lock_);
        socket_.reset();
    }
    // Nobody hands them on any more.
    QueuedPacket dropped;
    while (receivedPackets_.TryPop(dropped)) queuedPackets_.fetch_sub(1);
    // Also when Dispose came before any thread got that far.
    state_.store(static_cast<int32_t>(ConnectionState::NotConnected));
    // Last, when no thread is left and nothing more will be recorded.
    if (recorder_ != nullptr) recorder_->Dispose();
}

} // namespace Veltor
