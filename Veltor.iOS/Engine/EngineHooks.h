#pragma once

// The hooks the application installs before it starts the engine: the
// platform of the device, the device idiom, the registry of creatable
// types, the factory of named platform objects and the LAN discovery
// service. LaunchEngine hands them to the engine's start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class PlatformApi;
class TypeRegistry;
namespace Platforms {
class LanDiscoveryService;
}
} // namespace Veltor

namespace Veltor::iOS {

class EngineHooks {
public:
    using NamedObjectFactory = std::function<std::unique_ptr<PlatformApi>(std::string_view name)>;

    static void SetDeviceIdiomTextHook(std::function<std::string()> hook);
    static std::string DeviceIdiomText();
    static void SetTypeRegistryHook(std::function<TypeRegistry&()> hook);
    static bool HasTypeRegistry();
    // InvalidOperationError when no hook is installed.
    static TypeRegistry& Types();
    static void SetNamedObjectFactoryHook(NamedObjectFactory hook);
    static std::unique_ptr<PlatformApi> CreateNamedObject(std::string_view name);
    static void UseDiscoveryService(std::shared_ptr<Platforms::LanDiscoveryService> service);
    static std::shared_ptr<Platforms::LanDiscoveryService> DiscoveryService();
    static void ResetForTesting();
};

// The engine's start for the application: builds the launch arguments from
// the texts, starts the engine with the installed hooks on the content the
// arguments name, and runs it until the frame loop ends. Its error
// reaches the caller; the exit status otherwise.
int32_t LaunchEngine(const std::vector<std::string>& arguments);

} // namespace Veltor::iOS
