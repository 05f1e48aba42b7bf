#include "Veltor.Platforms.Default/Lan/ConnectionBridge.h"

#include "Veltor.Platforms.Default/Lan/LanLog.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace Veltor::Platforms {

namespace {

constexpr const char* BridgeThreadName = "lan bridge";
// How often a waiting bridge looks at its stop request.
constexpr int PollSliceMilliseconds = 50;

void SetNoDelay(int fd) {
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

void CloseSocket(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int RemainingMilliseconds(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(left.count(), PollSliceMilliseconds)));
}

// Waits until fd is ready for events, the deadline passes or a stop is
// requested; true when ready.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline, const std::stop_token& stop) {
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, events, 0};
        const int ready = ::poll(&waiting, 1, RemainingMilliseconds(deadline));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

sockaddr_in ToSockaddr(const IpEndPoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    std::memcpy(&address.sin_addr.s_addr, endpoint.Address().Bytes().data(), 4);
    address.sin_port = htons(static_cast<uint16_t>(endpoint.Port()));
    return address;
}

// A non-blocking connect that completes before the deadline; -1 otherwise.
int ConnectTcp(const IpEndPoint& to, std::chrono::steady_clock::time_point deadline, const std::stop_token& stop) {
    if (!to.Address().IsV4()) return -1;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    SetNoDelay(fd);
    const sockaddr_in address = ToSockaddr(to);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 && errno != EINPROGRESS) {
        CloseSocket(fd);
        return -1;
    }
    if (!WaitFor(fd, POLLOUT, deadline, stop)) {
        CloseSocket(fd);
        return -1;
    }
    int error = 0;
    socklen_t length = sizeof(error);
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) CloseSocket(fd);
    return fd;
}

// Writes all bytes to a non-blocking socket; false on an error or a stop.
bool SendAll(int fd, const uint8_t* data, std::size_t size, const std::stop_token& stop) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            data += sent;
            size -= static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        if (stop.stop_requested()) return false;
        pollfd waiting{fd, POLLOUT, 0};
        ::poll(&waiting, 1, PollSliceMilliseconds);
    }
    return true;
}

} // namespace

ConnectionBridge::ConnectionBridge(CloseCallback onClosed, bool outgoing)
    : onClosed_(std::move(onClosed)), outgoing_(outgoing) {}

std::unique_ptr<ConnectionBridge> ConnectionBridge::CreateIncoming(int networkSocket, int32_t gamePort,
                                                                   CloseCallback onClosed) {
    if (gamePort < 1 || gamePort > 65535)
        throw ArgumentOutOfRangeError(fmt::format("A game port of {}", gamePort), "gamePort");
    std::unique_ptr<ConnectionBridge> bridge(new ConnectionBridge(std::move(onClosed), false));
    bridge->networkSocket_ = networkSocket;
    ::fcntl(networkSocket, F_SETFL, ::fcntl(networkSocket, F_GETFL) | O_NONBLOCK);
    bridge->gamePort_ = gamePort;
    return bridge;
}

std::unique_ptr<ConnectionBridge> ConnectionBridge::CreateOutgoing(const IpEndPoint& remote, CloseCallback onClosed,
                                                                   IpEndPoint& localEndpoint) {
    std::unique_ptr<ConnectionBridge> bridge(new ConnectionBridge(std::move(onClosed), true));
    bridge->remote_ = remote;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw InvalidOperationError(fmt::format("No loopback listener for a tunnel: {}", std::strerror(errno)));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(local);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 || ::listen(fd, 1) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        const int error = errno;
        ::close(fd);
        throw InvalidOperationError(fmt::format("No loopback listener for a tunnel: {}", std::strerror(error)));
    }
    bridge->listenSocket_ = fd;
    localEndpoint = IpEndPoint(IpAddress::V4({127, 0, 0, 1}), ntohs(local.sin_port));
    return bridge;
}

ConnectionBridge::~ConnectionBridge() {
    // The callback may not outlive the bridge, but the teardown must run.
    onClosed_ = nullptr;
    Close();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void ConnectionBridge::Start() {
    if (thread_.joinable() || closed_.load()) return;
    thread_ = std::jthread([this](std::stop_token stop) {
        SetCurrentThreadName(BridgeThreadName);
        Run(stop);
    });
}

bool ConnectionBridge::ConnectLocal(std::chrono::steady_clock::time_point deadline, const std::stop_token& stop) {
    const int fd = ConnectTcp(IpEndPoint(IpAddress::V4({127, 0, 0, 1}), gamePort_), deadline, stop);
    if (fd < 0) return false;
    std::lock_guard guard(lock_);
    localSocket_ = fd;
    return true;
}

bool ConnectionBridge::AcceptLocal(std::chrono::steady_clock::time_point deadline, const std::stop_token& stop) {
    int listener = -1;
    {
        std::lock_guard guard(lock_);
        listener = listenSocket_;
    }
    if (listener < 0 || !WaitFor(listener, POLLIN, deadline, stop)) return false;
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return false;
    SetNoDelay(fd);
    std::lock_guard guard(lock_);
    // One client only: a second one is refused.
    CloseSocket(listenSocket_);
    if (closed_.load()) {
        ::close(fd);
        return false;
    }
    localSocket_ = fd;
    return true;
}

bool ConnectionBridge::ConnectRemote(std::chrono::steady_clock::time_point deadline, const std::stop_token& stop) {
    const int fd = ConnectTcp(remote_, deadline, stop);
    if (fd < 0) return false;
    std::lock_guard guard(lock_);
    networkSocket_ = fd;
    return true;
}

void ConnectionBridge::Run(std::stop_token stop) {
    const auto deadline = std::chrono::steady_clock::now() + connectTimeout_;
    try {
        bool up = false;
        if (outgoing_)
            up = AcceptLocal(deadline, stop) && ConnectRemote(deadline, stop);
        else
            up = ConnectLocal(deadline, stop);
        if (up)
            Pump(stop);
        else if (!stop.stop_requested())
            LogLan(outgoing_ ? "A LAN tunnel closed: the game or the remote service did not connect in time"
                             : "A LAN bridge closed: the local game did not accept the connection");
    } catch (const std::exception& e) {
        LogLan(fmt::format("A LAN bridge failed: {}", e.what()));
    }
    Close();
}

void ConnectionBridge::Pump(const std::stop_token& stop) {
    std::vector<uint8_t> buffer(ChunkBytes);
    // Direction 0: network to local; direction 1: local to network.
    const int from[2] = {networkSocket_, localSocket_};
    const int to[2] = {localSocket_, networkSocket_};
    bool ended[2] = {false, false};
    std::optional<std::chrono::steady_clock::time_point> drainDeadline;
    while (!stop.stop_requested() && !(ended[0] && ended[1])) {
        if (drainDeadline && std::chrono::steady_clock::now() >= *drainDeadline) {
            LogLan(fmt::format("A LAN bridge closed {} s after one side ended",
                               std::chrono::duration<double>(drainTimeout_).count()));
            return;
        }
        pollfd waiting[2];
        for (int d = 0; d < 2; ++d) waiting[d] = {ended[d] ? -1 : from[d], POLLIN, 0};
        const int ready = ::poll(waiting, 2, PollSliceMilliseconds);
        if (ready < 0 && errno != EINTR) return;
        for (int d = 0; d < 2; ++d) {
            if (ended[d] || (waiting[d].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t got = ::recv(from[d], buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                return; // a broken side ends the bridge
            }
            if (got == 0) {
                // Pass the end on, and give the other direction its time.
                ::shutdown(to[d], SHUT_WR);
                ended[d] = true;
                if (!drainDeadline) drainDeadline = std::chrono::steady_clock::now() + drainTimeout_;
                continue;
            }
            if (!SendAll(to[d], buffer.data(), static_cast<std::size_t>(got), stop)) return;
        }
    }
}

void ConnectionBridge::Close() {
    if (closed_.exchange(true)) return;
    thread_.request_stop();
    const bool ownThread = thread_.get_id() == std::this_thread::get_id();
    // The sockets are the thread's while it runs: it is joined first, unless
    // this is the thread itself ending.
    if (!ownThread && thread_.joinable()) thread_.join();
    {
        std::lock_guard guard(lock_);
        CloseSocket(listenSocket_);
        CloseSocket(localSocket_);
        CloseSocket(networkSocket_);
    }
    if (onClosed_) onClosed_(*this);
}

} // namespace Veltor::Platforms
