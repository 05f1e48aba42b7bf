#pragma once

// The games a discovery service of the platform has found, for the server
// list, which cannot reach the platform itself: a snapshot of the records
// (Key: the game's address key, Info: its data-tree text), a change
// notification and the address a key stands for. Where no service runs the
// registry is empty.

#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class DiscoveryRegistry {
public:
    using ChangedHandler = std::function<void()>;
    using HandlerId = uint64_t;

    virtual ~DiscoveryRegistry() = default;

    // Any thread.
    virtual std::vector<DiscoveredEntry> Records() const = 0;
    // The handler may run on any thread.
    virtual HandlerId AddChanged(ChangedHandler handler) = 0;
    virtual void RemoveChanged(HandlerId id) = 0;
    // The joinable address ("host:port") of a record's key; none when the
    // key resolves to nothing.
    virtual std::optional<std::string> ResolveAddress(const std::string& key) = 0;

    // The registry of the process: the one set, else an empty one.
    static std::shared_ptr<DiscoveryRegistry> Current();
    // Null sets the empty one back.
    static void SetCurrent(std::shared_ptr<DiscoveryRegistry> registry);

protected:
    DiscoveryRegistry() = default;
    DiscoveryRegistry(const DiscoveryRegistry&) = default;
    DiscoveryRegistry& operator=(const DiscoveryRegistry&) = default;
};

} // namespace Veltor
