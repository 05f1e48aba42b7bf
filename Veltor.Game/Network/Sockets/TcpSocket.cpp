/*
 * Connects a TCP socket in a way that a stop request can interrupt, then serves it as a blocking
 * stream. Connect works in non-blocking mode and polls the socket together with an eventfd that
 * the stop callback writes to. Once connected, the descriptor returns to blocking mode and passes
 * to a TcpSocket. From then on Shutdown is how another thread ends a blocked Read, and Close
 * releases the descriptor once.
 */
#include "Veltor.Game/Network/Sockets/TcpSocket.h"

#include "Veltor.Game/Network/Sockets/SocketAddress.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace Veltor {

namespace {

// Closes a descriptor unless released.
class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) ::close(value_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return value_; }
    // Hands the descriptor to the caller; the -1 left behind keeps the destructor from closing it.
    int Release() noexcept {
        const int value = value_;
        value_ = -1;
        return value;
    }

private:
    int value_;
};

[[noreturn]] void ThrowConnectFailure(const IpEndPoint& endPoint, int error) {
    throw IoError(fmt::format("Could not connect to {}: {}", endPoint.ToString(), std::strerror(error)), error);
}

} // namespace

std::unique_ptr<TcpSocket> TcpSocket::Connect(const IpEndPoint& endPoint, std::stop_token stop) {
    const SocketAddress address = ToSocketAddress(endPoint);
    // Non-blocking, so that connect returns at once with EINPROGRESS and the wait can happen in
    // poll, where a stop can end it.
    Descriptor socket(::socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP));
    if (socket.Get() < 0) ThrowConnectFailure(endPoint, errno);
    const int on = 1;
    if (::setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) ThrowConnectFailure(endPoint, errno);

    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
        if (errno != EINPROGRESS) ThrowConnectFailure(endPoint, errno);
        // Wait for the outcome or for a stop request, whichever comes first.
        Descriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        if (wake.Get() < 0) ThrowConnectFailure(endPoint, errno);
        // Runs at once if the stop was already requested, so the first poll sees it. It is
        // declared after wake and so destroyed before it; that destruction waits for a callback
        // running on another thread, which therefore never writes to a closed eventfd.
        std::stop_callback onStop(stop, [&wake] {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(wake.Get(), &one, sizeof one);
        });
        for (;;) {
            pollfd waits[2] = {{socket.Get(), POLLOUT, 0}, {wake.Get(), POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0) {
                // A signal only interrupted the wait; the connection attempt is still going on.
                if (errno == EINTR) continue;
                ThrowConnectFailure(endPoint, errno);
            }
            // Looked at before the socket, so a stop wins when both are ready.
            if (waits[1].revents != 0)
                throw OperationCanceledError(fmt::format("Connecting to {} was canceled", endPoint.ToString()));
            if (waits[0].revents != 0) break;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // Poll only tells that the attempt has ended, not how. SO_ERROR holds the result: 0 for a
        // connection, or for example ECONNREFUSED.
        if (::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        if (error != 0) ThrowConnectFailure(endPoint, error);
    }

    // Reads and writes block from here on.
    const int flags = ::fcntl(socket.Get(), F_GETFL);
    // Clears only O_NONBLOCK and writes the other status flags back as they were.
    if (flags < 0 || ::fcntl(socket.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) ThrowConnectFailure(endPoint, errno);
    return std::make_unique<TcpSocket>(socket.Release(), endPoint);
}

NetworkSocketConnector TcpSocket::Connector() {
    // Captures nothing, so the connector can outlive its creator; it also widens the result to the
    // NetworkSocket interface.
    return [](const IpEndPoint& endPoint, std::stop_token stop) -> std::unique_ptr<NetworkSocket> {
        return Connect(endPoint, std::move(stop));
    };
}

TcpSocket::TcpSocket(int descriptor, IpEndPoint remoteEndPoint)
    : descriptor_(descriptor), remoteEndPoint_(remoteEndPoint) {
    if (descriptor < 0)
        throw ArgumentOutOfRangeError("descriptor", fmt::format("No socket descriptor: {}", descriptor));
}

TcpSocket::~TcpSocket() { Close(); }

int32_t TcpSocket::Read(std::span<uint8_t> buffer) {
    // Here 0 does not mean the end of the stream: nothing was asked for, and the socket is not
    // touched.
    if (buffer.empty()) return 0;
    for (;;) {
        const ssize_t count = ::recv(descriptor_, buffer.data(), buffer.size(), 0);
        if (count >= 0) return static_cast<int32_t>(count);
        if (errno == EINTR) continue;
        // A reset connection, or one shut down under the reader, has simply ended.
        if (errno == ECONNRESET || shutDown_.load()) return 0;
        throw IoError(fmt::format("Reading from {} failed: {}", remoteEndPoint_.ToString(), std::strerror(errno)),
                      errno);
    }
}

void TcpSocket::Write(std::span<const uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        // No SIGPIPE for a peer that went away: the write fails instead.
        const ssize_t count = ::send(descriptor_, buffer.data() + done, buffer.size() - done, MSG_NOSIGNAL);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw IoError(fmt::format("Writing to {} failed: {}", remoteEndPoint_.ToString(), std::strerror(errno)),
                          errno);
        }
        // The system may take only part. If 600 of 1000 bytes went out, the next send starts at
        // offset 600 with 400 left.
        done += static_cast<std::size_t>(count);
    }
}

void TcpSocket::Shutdown() noexcept {
    // Set before the system call, so a Read that fails because of the shutdown finds the flag and
    // returns 0.
    shutDown_.store(true);
    ::shutdown(descriptor_, SHUT_RDWR);
}

void TcpSocket::Close() {
    // Explicit calls and the destructor share this flag, so the descriptor number is closed once
    // and never again after the system may have reused it. A concurrent second call waits for the
    // first to finish.
    std::call_once(closed_, [this] {
        Shutdown();
        ::close(descriptor_);
    });
}

} // namespace Veltor
