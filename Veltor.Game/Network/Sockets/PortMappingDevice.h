#pragma once

// A router that forwards ports on request (UPnP IGD or NAT-PMP), and the
// discovery that finds one. The engine reaches them only through these
// interfaces; the platform layer provides the real ones.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Veltor {

struct PortMap {
    int32_t PrivatePort = 0;
    int32_t PublicPort = 0;
    int32_t LifetimeSeconds = 0;
    std::string Description;
};

class PortMappingDevice {
public:
    virtual ~PortMappingDevice() = default;
    // Raise on any router error.
    virtual void CreateMapping(const PortMap& map) = 0;
    virtual void DeleteMapping(const PortMap& map) = 0;
    virtual std::string Address() const = 0;
    // "Upnp" or "Pmp".
    virtual std::string Kind() const = 0;
};

class PortMappingDiscovery {
public:
    virtual ~PortMappingDiscovery() = default;
    // Starts looking; every router found is handed to `found`, on any thread.
    virtual void Start(std::function<void(std::shared_ptr<PortMappingDevice>)> found) = 0;
    virtual bool IsRunning() const = 0;
};

} // namespace Veltor
