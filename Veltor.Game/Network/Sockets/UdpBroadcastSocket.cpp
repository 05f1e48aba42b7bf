/*
 * Opens, binds and runs one IPv4 datagram socket through the POSIX calls. The constructor either
 * leaves a bound socket with its port recorded or throws, so sends and waits can start right after
 * it. SendTo and ReceiveFrom share the descriptor and report failed calls in their results instead
 * of throwing. Close gives the descriptor up, and the destructor goes through it too.
 */
#include "Veltor.Game/Network/Sockets/UdpBroadcastSocket.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace Veltor {

UdpBroadcastSocket::UdpBroadcastSocket(const IpAddress& bindAddress, uint16_t port, std::string_view owner) {
    if (!bindAddress.IsV4())
        throw ArgumentError(fmt::format("The {} binds to an IPv4 address, not {}", owner, bindAddress.ToString()),
                            "bindAddress");
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        throw InvalidOperationError(fmt::format("No UDP socket for the {}: {}", owner, std::strerror(errno)));
    const int on = 1;
    // Address reuse must be set before bind to count for it; without SO_BROADCAST the system
    // refuses sends to a broadcast address.
    setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    setsockopt(socket_, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    std::memcpy(&local.sin_addr.s_addr, bindAddress.Bytes().data(), 4);
    local.sin_port = htons(port);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) {
        // Saved first, since close may overwrite errno. The explicit close is needed because the
        // destructor does not run when the constructor throws.
        const int error = errno;
        ::close(socket_);
        throw InvalidOperationError(fmt::format("The {} socket did not bind to {}:{}: {}", owner,
                                                bindAddress.ToString(), port, std::strerror(error)));
    }
    // With port 0 the system picks a free port, so the real one is read back.
    socklen_t length = sizeof(local);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &length);
    localPort_ = ntohs(local.sin_port);
}

UdpBroadcastSocket::~UdpBroadcastSocket() { Close(); }

void UdpBroadcastSocket::Close() {
    if (socket_ >= 0) ::close(socket_);
    // The -1 turns a second Close, such as the destructor's, into a no-op; the old number may
    // belong to another file by then.
    socket_ = -1;
}

bool UdpBroadcastSocket::SendTo(std::span<const uint8_t> datagram, const IpEndPoint& target, std::string& error) {
    if (!target.Address().IsV4()) {
        error = fmt::format("{} is no IPv4 endpoint", target.ToString());
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    std::memcpy(&to.sin_addr.s_addr, target.Address().Bytes().data(), 4);
    to.sin_port = htons(static_cast<uint16_t>(target.Port()));
    if (::sendto(socket_, datagram.data(), datagram.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
                 sizeof(to)) >= 0)
        return true;
    error = std::strerror(errno);
    return false;
}

UdpBroadcastSocket::Received UdpBroadcastSocket::ReceiveFrom(std::span<uint8_t> buffer, int timeoutMilliseconds) {
    Received result;
    pollfd waiting{socket_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, timeoutMilliseconds);
    if (ready < 0) {
        result.Error = errno;
        return result;
    }
    if (ready == 0 || (waiting.revents & (POLLIN | POLLERR)) == 0) return result;
    sockaddr_in from{};
    socklen_t length = sizeof(from);
    // MSG_DONTWAIT keeps the wait bounded: if the announced datagram is gone by now, the call
    // fails with EAGAIN instead of blocking. A datagram longer than the buffer is cut to fit.
    const ssize_t size =
        ::recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
    if (size < 0) {
        result.Error = errno;
        return result;
    }
    if (length < sizeof(sockaddr_in) || from.sin_family != AF_INET) return result;
    std::array<uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &from.sin_addr.s_addr, 4);
    result.Ok = true;
    result.Size = static_cast<std::size_t>(size);
    result.From = IpEndPoint(IpAddress::V4(bytes), ntohs(from.sin_port));
    return result;
}

} // namespace Veltor
