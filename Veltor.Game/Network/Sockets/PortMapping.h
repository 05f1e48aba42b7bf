#pragma once

// Asks the home router to forward the game host's TCP port, so that players
// outside the local network can join. Discovery starts at most once per
// process, and only when the setting asks for it (it is off by default);
// the last router found is the one used.

#include "Veltor.Game/Network/Sockets/PortMappingDevice.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace Veltor {

enum class PortMappingStatus : int32_t {
    DeviceFound = 0,
    NotRunning = 1,
    Searching = 2,
};

class PortMapping {
public:
    static constexpr std::string_view LogChannel = "nat";
    static constexpr std::string_view ServerLogChannel = "server";
    static constexpr std::string_view Description = "Veltor game host";
    static constexpr int32_t DefaultLifetime = 36000;

    // Runs once per process: starts the discovery when discoverDevices is
    // set. A null discovery never finds anything.
    static void Initialize(bool discoverDevices, std::shared_ptr<PortMappingDiscovery> discovery,
                           int32_t lifetimeSeconds = DefaultLifetime);
    static void OnDeviceFound(std::shared_ptr<PortMappingDevice> device);
    static PortMappingStatus Status();
    static bool TryForward(int32_t privatePort, int32_t publicPort);
    static bool TryRemove();

    // Forgets everything (tests).
    static void ResetForTesting();

private:
    struct State {
        std::mutex DeviceLock;
        std::shared_ptr<PortMappingDevice> Device;
        std::optional<PortMap> CurrentMapping;
        std::shared_ptr<PortMappingDiscovery> Discovery;
        int32_t Lifetime = DefaultLifetime;
        bool Initialized = false;
    };
    static State& Shared();
};

} // namespace Veltor
