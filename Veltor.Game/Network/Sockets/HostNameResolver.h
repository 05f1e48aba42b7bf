#pragma once

// Looks host names up. Everything in the engine that turns a name into
// addresses goes through the current resolver, so that a test can put one of
// its own in place and no test ever asks the real name service.

#include "Veltor.Game/Network/Sockets/IpAddress.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class HostNameResolver {
public:
    virtual ~HostNameResolver() = default;

    // The addresses of the host, in the order the name service gives them.
    // A host that cannot be found raises an Error (the system resolver an
    // IoError naming the host and the reason).
    virtual std::vector<IpAddress> Resolve(const std::string& host) const = 0;

    // The system's name service (an address text resolves to itself without
    // a lookup).
    static std::shared_ptr<const HostNameResolver> System();

    // The resolver in use: the system one unless replaced.
    static std::shared_ptr<const HostNameResolver> Current();
    // Puts a resolver in place (none restores the system one) and returns the
    // one it replaced.
    static std::shared_ptr<const HostNameResolver> SetCurrent(std::shared_ptr<const HostNameResolver> resolver);
};

} // namespace Veltor
