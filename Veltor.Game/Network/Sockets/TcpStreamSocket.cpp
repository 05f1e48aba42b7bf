/*
 * Wraps one accepted connection with single-step receives and sends that report "not now" as -1,
 * and builds a time-limited full send on top of them. The mode comes from SetNonBlocking; the
 * constructor leaves the descriptor as it was. Other failures become an IoError naming the peer
 * and the failed step.
 */
#include "Veltor.Game/Network/Sockets/TcpStreamSocket.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace Veltor {

namespace {

// The error number comes in as an argument, so it is read from errno before any formatting can
// change it.
[[noreturn]] void ThrowSocketError(const IpEndPoint& endPoint, std::string_view what, int error) {
    throw IoError(fmt::format("Socket {} of {} failed: {}", what, endPoint.ToString(), std::strerror(error)), error);
}

} // namespace

TcpStreamSocket::~TcpStreamSocket() { Close(); }

void TcpStreamSocket::SetNonBlocking(bool on) {
    const int flags = ::fcntl(descriptor_, F_GETFL, 0);
    // The flags are read first so that only O_NONBLOCK changes.
    if (flags < 0 || ::fcntl(descriptor_, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) != 0)
        ThrowSocketError(remoteEndPoint_, "mode", errno);
}

void TcpStreamSocket::SetNoDelay(bool on) {
    const int value = on ? 1 : 0;
    if (::setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) != 0)
        ThrowSocketError(remoteEndPoint_, "option", errno);
}

bool TcpStreamSocket::WaitReadable(int32_t timeoutMs, int wakeDescriptor) {
    pollfd entries[2] = {{descriptor_, POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
    const int result = ::poll(entries, wakeDescriptor >= 0 ? 2 : 1, timeoutMs);
    if (result < 0) {
        // An interrupted wait looks like a timeout; the caller has to wait again.
        if (errno == EINTR) return false;
        ThrowSocketError(remoteEndPoint_, "poll", errno);
    }
    // Hang-ups and errors count as readable, so that the next Receive reports them.
    return (entries[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int32_t TcpStreamSocket::Receive(std::span<uint8_t> buffer) {
    const ssize_t count = ::recv(descriptor_, buffer.data(), buffer.size(), 0);
    if (count >= 0) return static_cast<int32_t>(count);
    if (errno == EWOULDBLOCK || errno == EAGAIN || errno == EINTR) return -1;
    if (errno == ECONNRESET) return 0;
    ThrowSocketError(remoteEndPoint_, "receive", errno);
}

int32_t TcpStreamSocket::Send(std::span<const uint8_t> buffer) {
    // MSG_NOSIGNAL makes a vanished peer an error result instead of a SIGPIPE for the process.
    const ssize_t count = ::send(descriptor_, buffer.data(), buffer.size(), MSG_NOSIGNAL);
    if (count >= 0) return static_cast<int32_t>(count);
    if (errno == EWOULDBLOCK || errno == EAGAIN) return -1;
    ThrowSocketError(remoteEndPoint_, "send", errno);
}

void TcpStreamSocket::SendAll(std::span<const uint8_t> buffer, int32_t timeoutMs) {
    // One deadline covers all rounds: with 500 ms given and 200 ms spent, the next poll waits at
    // most 300. It binds only in non-blocking mode, since Send could otherwise block past it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t sent = 0;
    while (sent < buffer.size()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // A limit of 0 fails at once when there are bytes to send; an empty buffer never gets
        // here.
        if (left <= 0) ThrowSocketError(remoteEndPoint_, "send", ETIMEDOUT);
        pollfd entry{descriptor_, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) ThrowSocketError(remoteEndPoint_, "poll", errno);
        // After a timeout or a signal the loop top decides by the deadline.
        if (ready <= 0) continue;
        const int32_t count = Send(buffer.subspan(sent));
        // A -1 means the socket would block after all; sent stays put and the same bytes are tried
        // again.
        if (count > 0) sent += static_cast<std::size_t>(count);
    }
}

void TcpStreamSocket::Close() noexcept {
    if (descriptor_ < 0) return;
    ::shutdown(descriptor_, SHUT_RDWR);
    ::close(descriptor_);
    // Makes a second Close, such as the destructor's, do nothing.
    descriptor_ = -1;
}

} // namespace Veltor
