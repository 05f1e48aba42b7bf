/*
 * Opens a listening socket in its constructor and hands out accepted connections. The usual cycle
 * is WaitPending, then Accept, which gives each new descriptor to a TcpStreamSocket that closes
 * it. Stop closes the listening descriptor and sets it to -1, which later waits and stops check.
 */
#include "Veltor.Game/Network/Sockets/TcpListener.h"

#include "Veltor.Game/Network/Sockets/SocketAddress.h"
#include "Veltor.Game/Network/Sockets/TcpStreamSocket.h"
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

TcpListener::TcpListener(const IpEndPoint& endPoint) {
    const auto fail = [&](std::string_view what) {
        // Saved first, because close may overwrite errno before the message is built.
        const int error = errno;
        // The destructor does not run when a constructor throws, so the descriptor has to be
        // closed here.
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
        throw IoError(fmt::format("Could not {} on {}: {}", what, endPoint.ToString(), std::strerror(error)), error);
    };
    const SocketAddress address = ToSocketAddress(endPoint);
    descriptor_ = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (descriptor_ < 0) fail("open a socket");
    const int on = 1;
    ::setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Sockets that have no such option (IPv4) refuse it; that is fine.
    if (!endPoint.Address().IsV4()) ::setsockopt(descriptor_, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) fail("bind");
    if (::listen(descriptor_, SOMAXCONN) != 0) fail("listen");
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    // Asks the system for the bound address, since a request for port 0 gets its real port only at
    // bind.
    if (::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0) fail("read the address");
    localEndPoint_ = FromSocketAddress(bound);
}

TcpListener::~TcpListener() { Stop(); }

bool TcpListener::WaitPending(int32_t timeoutMs, int wakeDescriptor) {
    if (descriptor_ < 0) return false;
    pollfd entries[2] = {{descriptor_, POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
    // With no wake descriptor only the first entry is polled. Timeouts and poll errors give false;
    // a waiting connection gives true even if the wake descriptor is readable too. A negative
    // timeout waits without limit.
    return ::poll(entries, wakeDescriptor >= 0 ? 2 : 1, timeoutMs) > 0 && (entries[0].revents & POLLIN) != 0;
}

std::unique_ptr<TcpStreamSocket> TcpListener::Accept() {
    sockaddr_storage remote{};
    socklen_t length = sizeof remote;
    // The listening descriptor is left in blocking mode, so a preceding WaitPending is what keeps
    // a caller from waiting here.
    const int client = ::accept4(descriptor_, reinterpret_cast<sockaddr*>(&remote), &length, SOCK_CLOEXEC);
    if (client < 0) {
        // ECONNABORTED means that the client left before it was accepted; the listener itself can
        // go on.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) return nullptr;
        throw IoError(fmt::format("Could not accept on {}: {}", localEndPoint_.ToString(), std::strerror(errno)),
                      errno);
    }
    return std::make_unique<TcpStreamSocket>(client, FromSocketAddress(remote));
}

void TcpListener::Stop() noexcept {
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    descriptor_ = -1;
}

} // namespace Veltor
