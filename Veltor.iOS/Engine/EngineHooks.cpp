/*
 * Keeps the application's hooks in one locked set of slots and starts the engine from them.
 * Setters replace a slot; readers copy a hook out under the lock and call it after releasing the
 * lock. LaunchEngine needs the type registry hook, while the idiom and factory hooks may be
 * absent. The discovery service is also published through DiscoveryRegistry, so both places are
 * changed together.
 */
#include "Veltor.iOS/Engine/EngineHooks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Launch/HostEntry.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Context/StandardContentPresentation.h"
#include "Veltor.Game/Network/Discovery/DiscoveryRegistry.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/Server/ContentLobbyRules.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryRegistry.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"
#include "Veltor.iOS/Engine/AppLifecycle.h"

#include <mutex>

namespace Veltor::iOS {

namespace {

struct HookSlots {
    std::mutex lock;
    std::function<std::string()> idiom;
    std::function<TypeRegistry&()> types;
    EngineHooks::NamedObjectFactory factory;
    std::shared_ptr<Platforms::LanDiscoveryService> discovery;
};

HookSlots& Slots() {
    static HookSlots slots;
    return slots;
}

} // namespace

void EngineHooks::SetDeviceIdiomTextHook(std::function<std::string()> hook) {
    std::lock_guard lock(Slots().lock);
    Slots().idiom = std::move(hook);
}

// Calling the copy with the lock free lets a hook use EngineHooks itself; the mutex is not
// recursive, so a call made inside the block could deadlock. Without a hook the text is empty.
std::string EngineHooks::DeviceIdiomText() {
    std::function<std::string()> hook;
    {
        std::lock_guard lock(Slots().lock);
        hook = Slots().idiom;
    }
    return hook ? hook() : std::string();
}

void EngineHooks::SetTypeRegistryHook(std::function<TypeRegistry&()> hook) {
    std::lock_guard lock(Slots().lock);
    Slots().types = std::move(hook);
}

bool EngineHooks::HasTypeRegistry() {
    std::lock_guard lock(Slots().lock);
    return static_cast<bool>(Slots().types);
}

TypeRegistry& EngineHooks::Types() {
    std::function<TypeRegistry&()> hook;
    {
        std::lock_guard lock(Slots().lock);
        hook = Slots().types;
    }
    if (!hook) throw InvalidOperationError("No registry of creatable types was installed.");
    return hook();
}

void EngineHooks::SetNamedObjectFactoryHook(NamedObjectFactory hook) {
    std::lock_guard lock(Slots().lock);
    Slots().factory = std::move(hook);
}

// Gives null when no factory is installed; a null from the factory itself looks the same to the
// caller.
std::unique_ptr<PlatformApi> EngineHooks::CreateNamedObject(std::string_view name) {
    NamedObjectFactory hook;
    {
        std::lock_guard lock(Slots().lock);
        hook = Slots().factory;
    }
    return hook ? hook(name) : nullptr;
}

void EngineHooks::UseDiscoveryService(std::shared_ptr<Platforms::LanDiscoveryService> service) {
    // The server list reads the service's records through the engine's
    // registry.
    DiscoveryRegistry::SetCurrent(service ? std::make_shared<Platforms::LanDiscoveryRegistry>(service) : nullptr);
    // The service is moved only here because the registry above was built from the same pointer. A
    // null service clears both places.
    std::lock_guard lock(Slots().lock);
    Slots().discovery = std::move(service);
}

std::shared_ptr<Platforms::LanDiscoveryService> EngineHooks::DiscoveryService() {
    std::lock_guard lock(Slots().lock);
    return Slots().discovery;
}

void EngineHooks::ResetForTesting() {
    std::shared_ptr<Platforms::LanDiscoveryService> discovery;
    {
        std::lock_guard lock(Slots().lock);
        Slots().idiom = nullptr;
        Slots().types = nullptr;
        Slots().factory = nullptr;
        // Taken out under the lock but disposed after it, so that Dispose() never runs with the
        // lock held, and only once the registry no longer gives the service out.
        discovery = std::move(Slots().discovery);
    }
    DiscoveryRegistry::SetCurrent(nullptr);
    if (discovery) discovery->Dispose();
}

int32_t LaunchEngine(const std::vector<std::string>& texts) {
    LaunchArguments arguments(texts);
    // Types() throws when no registry hook is installed. That happens before Configure, so
    // ApplicationCore is then left as it was.
    auto runtime = std::make_shared<ContentRuntime>(EngineHooks::Types());
    runtime->Rules =
        std::make_shared<RulesContextCreator>(Common::WithWeapons(Common::WithTerrainTileSets(), EngineHooks::Types()));
    runtime->MapCaches = MakeMapCacheFactory();
    runtime->Presentation = MakeStandardContentPresentation();
    ApplicationCore::Hooks hooks;
    hooks.Runtime = runtime;
    hooks.LobbyRules = &Common::ContentLobbyRules::Create;
    // The factory hook is looked up at each call rather than copied here, so one installed later
    // still takes effect.
    hooks.BackendFactory = [](std::string_view name) { return EngineHooks::CreateNamedObject(name); };
    // The watchdog reports where the application's crash reports go.
    hooks.ReportDirectory = AppLifecycle::ReportFolder();
    ApplicationCore::Configure(std::move(hooks));
    // The guarded host entry: start-up, the first screen, the loop, and the
    // engine's objects released in order whatever ends the run.
    return HostEntry::RunWithArguments(ApplicationCore::RunSteps(), arguments);
}

} // namespace Veltor::iOS
