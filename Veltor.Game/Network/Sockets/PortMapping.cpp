/*
 * Keeps one process-wide record of the router, the discovery and the last requested mapping, all
 * guarded by DeviceLock. Initialize starts the discovery, whose callback stores a device that
 * TryForward and TryRemove then use. Both copy what they need under the lock and talk to the
 * router after releasing it. Router errors end as a log line and a false result.
 */
#include "Veltor.Game/Network/Sockets/PortMapping.h"

#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

namespace Veltor {

PortMapping::State& PortMapping::Shared() {
    // Built on first use, which the language makes thread-safe.
    static State state;
    return state;
}

void PortMapping::Initialize(bool discoverDevices, std::shared_ptr<PortMappingDiscovery> discovery,
                             int32_t lifetimeSeconds) {
    State& state = Shared();
    {
        std::lock_guard lock(state.DeviceLock);
        if (state.Initialized) return;
        // Set before the setting is looked at, so a first call with discovery off also uses up the
        // one start; later calls change nothing.
        state.Initialized = true;
        state.Lifetime = lifetimeSeconds;
        if (!discoverDevices || !discovery) return;
        state.Discovery = discovery;
    }
    // Started outside the lock: a discovery that reports a router from within Start would
    // otherwise block on DeviceLock in OnDeviceFound.
    discovery->Start([](std::shared_ptr<PortMappingDevice> device) { OnDeviceFound(std::move(device)); });
}

void PortMapping::OnDeviceFound(std::shared_ptr<PortMappingDevice> device) {
    State& state = Shared();
    std::lock_guard lock(state.DeviceLock);
    try {
        // A later router replaces the earlier one, and a null clears it.
        state.Device = device;
        if (device) {
            WriteLogLine(LogChannel, fmt::format("Device found: {}", device->Address()));
            WriteLogLine(LogChannel, fmt::format("Type: {}", device->Kind()));
        }
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, fmt::format("Could not take the router: {}", error.what()));
    }
}

PortMappingStatus PortMapping::Status() {
    State& state = Shared();
    std::lock_guard lock(state.DeviceLock);
    // Checked first, so a device found earlier does not count once the discovery has stopped
    // running.
    if (!state.Discovery || !state.Discovery->IsRunning()) return PortMappingStatus::NotRunning;
    return state.Device ? PortMappingStatus::DeviceFound : PortMappingStatus::Searching;
}

bool PortMapping::TryForward(int32_t privatePort, int32_t publicPort) {
    State& state = Shared();
    std::shared_ptr<PortMappingDevice> device;
    PortMap map;
    {
        std::lock_guard lock(state.DeviceLock);
        device = state.Device;
        if (!device) return false;
        map = PortMap{privatePort, publicPort, state.Lifetime, std::string(Description)};
        // Recorded before the router answers, so TryRemove has a mapping to delete even when
        // CreateMapping raised.
        state.CurrentMapping = map;
    }
    try {
        device->CreateMapping(map);
        return true;
    } catch (const std::exception& error) {
        WriteLogLine(ServerLogChannel, fmt::format("The router did not forward the port: {}", error.what()));
        return false;
    }
}

bool PortMapping::TryRemove() {
    State& state = Shared();
    std::shared_ptr<PortMappingDevice> device;
    std::optional<PortMap> map;
    {
        std::lock_guard lock(state.DeviceLock);
        // The copied pointer keeps the device alive if OnDeviceFound replaces it during the router
        // call.
        device = state.Device;
        map = state.CurrentMapping;
    }
    if (!device) return false;
    try {
        // Without an earlier forward there is no mapping to delete.
        if (!map) throw std::runtime_error("no port mapping was made");
        device->DeleteMapping(*map);
        return true;
    } catch (const std::exception& error) {
        WriteLogLine(ServerLogChannel, fmt::format("The router did not remove the port mapping: {}", error.what()));
        return false;
    }
}

void PortMapping::ResetForTesting() {
    State& state = Shared();
    std::lock_guard lock(state.DeviceLock);
    state.Device.reset();
    state.CurrentMapping.reset();
    state.Discovery.reset();
    // Lets the next Initialize take effect again.
    state.Initialized = false;
    state.Lifetime = DefaultLifetime;
}

} // namespace Veltor
