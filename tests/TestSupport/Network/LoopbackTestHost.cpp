/*
 * Plays the host's side of a connection with plain blocking sockets, one client at a time. The
 * constructor already listens, so a client can connect before Accept is called and waits in the
 * queue. Accept then sets the client socket that the reads and writes work on, so it comes before
 * them. Failures to listen or send throw IoError, while a read that runs out of time or meets a
 * closed client returns none.
 */
#include "TestSupport/Network/LoopbackTestHost.h"

#include "TestSupport/Network/PacketBytes.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Veltor::Testing {

namespace {

// Reads errno itself, so nothing that could change it may run between the failed call and this
// one.
[[noreturn]] void Fail(const char* what) {
    throw IoError(fmt::format("Test host: {} failed: {}", what, std::strerror(errno)), errno);
}

// Little-endian, lowest byte first: 05 01 00 00 gives 5 + 256 = 261. Needs four bytes.
int32_t LoadInt32(const std::vector<uint8_t>& bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(value);
}

} // namespace

LoopbackTestHost::LoopbackTestHost(std::optional<IpAddress> address) {
    const IpAddress bound = address.value_or(IpAddress::V4({127, 0, 0, 1}));
    // Large enough for either address family, so that bind and getsockname below share one buffer.
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (bound.IsV4()) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        std::memcpy(&v4->sin_addr, bound.Bytes().data(), 4);
        length = sizeof(sockaddr_in);
    } else {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        std::memcpy(&v6->sin6_addr, bound.Bytes().data(), 16);
        length = sizeof(sockaddr_in6);
    }
    listener_ = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) Fail("socket");
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(listener_, 8) != 0) {
        // close may overwrite errno, so the error of bind or listen is put back for Fail to
        // report.
        const int error = errno;
        ::close(listener_);
        errno = error;
        Fail("bind");
    }
    // The port was left at 0 for the system to choose; only now can the real one be read back.
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) Fail("getsockname");
    const uint16_t port = bound.IsV4() ? ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port)
                                       : ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
    endPoint_ = IpEndPoint(bound, port);
}

LoopbackTestHost::~LoopbackTestHost() {
    CloseClient();
    if (listener_ >= 0) ::close(listener_);
}

bool LoopbackTestHost::Accept(std::chrono::milliseconds timeout) {
    pollfd wait{listener_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(timeout.count())) <= 0) return false;
    // The former client is dropped only when a new one is waiting; a timeout leaves it connected.
    CloseClient();
    client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client_ < 0) return false;
    // Each packet a test writes goes out at once.
    const int on = 1;
    ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

void LoopbackTestHost::CloseClient() {
    if (client_ >= 0) ::close(client_);
    // Makes a second call do nothing, as when the destructor follows a test's own CloseClient.
    client_ = -1;
}

void LoopbackTestHost::Write(std::span<const uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, hence the loop. With MSG_NOSIGNAL a closed client
        // shows up as an IoError instead of a SIGPIPE.
        const ssize_t n = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0) Fail("send");
        done += static_cast<std::size_t>(n);
    }
}

void LoopbackTestHost::WriteGreeting(int32_t version, int32_t clientIndex) {
    Write(PacketBytes().Int32(version).Int32(clientIndex).Get());
}

void LoopbackTestHost::WritePacket(int32_t client, std::span<const uint8_t> data) {
    // The length counts the data alone, not the client number: 5 bytes of data give length 5 and
    // 13 bytes on the wire.
    Write(PacketBytes().Int32(static_cast<int32_t>(data.size())).Int32(client).Bytes(data).Get());
}

std::optional<std::vector<uint8_t>> LoopbackTestHost::Read(std::size_t count, std::chrono::milliseconds timeout) {
    std::vector<uint8_t> bytes(count);
    std::size_t done = 0;
    // The deadline covers the whole count, however many pieces it comes in. A count of 0 returns
    // an empty vector at once, without touching the socket.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (done < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{client_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        const ssize_t n = ::recv(client_, bytes.data() + done, count - done, 0);
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> LoopbackTestHost::ReadPacket(std::chrono::milliseconds timeout) {
    const auto length = Read(4, timeout);
    if (!length) return std::nullopt;
    const int32_t count = LoadInt32(*length);
    // A negative length would turn into a huge size in the cast below.
    if (count < 0) return std::nullopt;
    // The data gets the timeout anew, so a call can take up to twice the time given. Length 0
    // gives an empty vector, not none.
    return Read(static_cast<std::size_t>(count), timeout);
}

bool LoopbackTestHost::WaitForClientClose(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{client_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
        uint8_t byte = 0;
        const ssize_t n = ::recv(client_, &byte, 1, 0);
        // Bytes still under way are dropped until the end of the stream; a reset connection counts
        // as closed too.
        if (n <= 0) return true;
    }
}

} // namespace Veltor::Testing
