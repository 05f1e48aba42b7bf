/*
 * Resolves host names through getaddrinfo and keeps the resolver that the process currently uses.
 * The system resolver is one shared instance that also fills the atomic slot at first use.
 * SetCurrent swaps the slot's content and hands back the previous resolver, so a caller can put it
 * back afterwards.
 */
#include "Veltor.Game/Network/Sockets/HostNameResolver.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace Veltor {

namespace {

class SystemResolver final : public HostNameResolver {
public:
    std::vector<IpAddress> Resolve(const std::string& host) const override {
        addrinfo hints{};
        // Asks for IPv4 and IPv6 addresses alike; the loop below tells them apart by each entry's
        // family.
        hints.ai_family = AF_UNSPEC;
        // One entry per address rather than one per socket type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
        // A failed call leaves no list to free, so raising before freeaddrinfo loses nothing.
        if (result != 0)
            throw IoError(fmt::format("The host '{}' could not be looked up: {}", host, ::gai_strerror(result)));
        std::vector<IpAddress> addresses;
        for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
            if (entry->ai_family == AF_INET) {
                std::array<uint8_t, 4> bytes;
                const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
                // The socket structure already holds the address in network order, the order
                // IpAddress keeps, so the bytes are copied without swapping.
                std::memcpy(bytes.data(), &v4->sin_addr, 4);
                addresses.push_back(IpAddress::V4(bytes));
            } else if (entry->ai_family == AF_INET6) {
                std::array<uint8_t, 16> bytes;
                const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ai_addr);
                std::memcpy(bytes.data(), &v6->sin6_addr, 16);
                addresses.push_back(IpAddress::V6(bytes));
            }
        }
        ::freeaddrinfo(list);
        return addresses;
    }
};

std::atomic<std::shared_ptr<const HostNameResolver>>& HostNameResolverCurrentSlot() {
    static std::atomic<std::shared_ptr<const HostNameResolver>> slot{HostNameResolver::System()};
    return slot;
}

} // namespace

std::shared_ptr<const HostNameResolver> HostNameResolver::System() {
    static const std::shared_ptr<const HostNameResolver> system = std::make_shared<SystemResolver>();
    return system;
}

std::shared_ptr<const HostNameResolver> HostNameResolver::Current() { return HostNameResolverCurrentSlot().load(); }

std::shared_ptr<const HostNameResolver> HostNameResolver::SetCurrent(std::shared_ptr<const HostNameResolver> resolver) {
    // The slot must never hold null: EndpointList::ResolveAll dereferences the current resolver
    // without a check.
    if (!resolver) resolver = System();
    // Exchanging in one atomic step ensures that two concurrent callers never get the same
    // previous resolver back for one installation.
    return HostNameResolverCurrentSlot().exchange(std::move(resolver));
}

} // namespace Veltor
