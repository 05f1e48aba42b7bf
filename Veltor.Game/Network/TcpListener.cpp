/*
 * Opens a listening TCP socket, waits for connections and wraps each accepted one in a
 * TcpStreamSocket. The constructor does the whole setup and either ends with a listening
 * descriptor and the address it is bound to, or throws. A caller that must not block calls
 * WaitPending before Accept, since the socket is opened in blocking mode. Stop sets the descriptor
 * to -1, the mark for closed that WaitPending and Stop itself check.
 */
#include "Veltor.Game/Network/TcpListener.h"

#include "Veltor.Game/Network/TcpStreamSocket.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace Veltor {

namespace {

IpEndPoint FromSocketAddress(const sockaddr_storage& storage) {
    if (storage.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&storage);
        std::array<uint8_t, 4> bytes{};
        std::memcpy(bytes.data(), &v4->sin_addr, 4);
        // The address bytes are already in network order and are copied as they are; only the port
        // is converted.
        return IpEndPoint(IpAddress::V4(bytes), ntohs(v4->sin_port));
    }
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&storage);
    std::array<uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), &v6->sin6_addr, 16);
    return IpEndPoint(IpAddress::V6(bytes), ntohs(v6->sin6_port));
}

} // namespace

TcpListener::TcpListener(const IpEndPoint& endPoint) {
    const auto fail = [&](std::string_view what) {
        // The error number is saved before close, which may overwrite it. Closing here is needed
        // because the destructor does not run when the constructor throws.
        const int error = errno;
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
        throw IoError(fmt::format("Could not {} on {}: {}", what, endPoint.ToString(), std::strerror(error)), error);
    };
    sockaddr_storage storage{};
    socklen_t length = 0;
    const auto bytes = endPoint.Address().Bytes();
    if (endPoint.Address().IsV4()) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(endPoint.Port()));
        std::memcpy(&v4->sin_addr, bytes.data(), 4);
        length = sizeof(sockaddr_in);
    } else {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(endPoint.Port()));
        std::memcpy(&v6->sin6_addr, bytes.data(), 16);
        length = sizeof(sockaddr_in6);
    }
    descriptor_ = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (descriptor_ < 0) fail("open a socket");
    const int on = 1;
    ::setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Sockets that have no such option (IPv4) refuse it; that is fine.
    if (!endPoint.Address().IsV4()) ::setsockopt(descriptor_, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&storage), length) != 0) fail("bind");
    if (::listen(descriptor_, SOMAXCONN) != 0) fail("listen");
    // Port 0 lets the system choose a port, so the address is read back after binding rather than
    // taken from endPoint.
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    if (::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0) fail("read the address");
    localEndPoint_ = FromSocketAddress(bound);
}

TcpListener::~TcpListener() { Stop(); }

bool TcpListener::WaitPending(int32_t timeoutMs) {
    if (descriptor_ < 0) return false;
    pollfd entry{descriptor_, POLLIN, 0};
    // A timeout of 0 returns at once and a negative one waits without limit. An expired timeout
    // gives false, and so does a wait cut short by a signal.
    return ::poll(&entry, 1, timeoutMs) > 0 && (entry.revents & POLLIN) != 0;
}

std::unique_ptr<TcpStreamSocket> TcpListener::Accept() {
    sockaddr_storage remote{};
    socklen_t length = sizeof remote;
    const int client = ::accept4(descriptor_, reinterpret_cast<sockaddr*>(&remote), &length, SOCK_CLOEXEC);
    if (client < 0) {
        // These errors mean there is no connection to hand over this time, for instance because
        // the peer dropped it while it was queued. The listener stays open and the caller may try
        // again.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) return nullptr;
        throw IoError(fmt::format("Could not accept on {}: {}", localEndPoint_.ToString(), std::strerror(errno)),
                      errno);
    }
    return std::make_unique<TcpStreamSocket>(client, FromSocketAddress(remote));
}

void TcpListener::Stop() noexcept {
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    // With the mark set, a second Stop or the destructor does not close a descriptor number that
    // the system may have given out again.
    descriptor_ = -1;
}

} // namespace Veltor
