#pragma once

// Runs the map scripts of one match: one sandboxed Lua runtime with a
// cleaned global environment, the engine's global script tables, the map's
// script files, and the calls of the scripts' world-loaded and tick
// functions. A script failure becomes a fatal error: it is logged, the
// scripts get no more calls, and the game ends at the end of the frame.
// It also knows which binding classes apply to which entity descriptor.
// Game thread only.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class EntityDescriptor;
class Object;
class SimulationWorld;
class TypeInfo;
class TypeRegistry;
class WorldRenderer;

struct ScriptContextOptions {
    // Reads a script file whole; by default through the world's map (its
    // package first).
    std::function<std::string(std::string_view fileName)> ReadFile;
    // Opens the script log channel; by default a file in the logs folder.
    std::function<void(std::string_view channel, std::string_view fileName)> OpenLogChannel;
    // Where Print and fatal errors write besides the log; stdout by default.
    std::function<void(std::string_view line)> WriteOutput;
    // The text the scripts find in the global EngineVersion.
    std::string EngineText = "Veltor";
};

class ScriptContext {
public:
    static constexpr std::string_view LogChannel = "lua";
    static constexpr std::string_view LogFileName = "lua.log";
    static constexpr std::string_view WorldLoadedFunctionName = "WorldLoaded";
    static constexpr std::string_view TickFunctionName = "Tick";
    static constexpr std::size_t MemoryAllowance = 52428800; // above the use after set-up
    // The descriptor participants' bindings are chosen for.
    static constexpr std::string_view ParticipantDescriptorName = "player";

    // Entity, participant and global-table binding classes are the
    // registry's classes deriving from EntityScriptProperties,
    // ParticipantScriptProperties and ScriptGlobalTable.
    // The world renderer is null where no world is shown (a dedicated
    // server, tests).
    ScriptContext(SimulationWorld& world, WorldRenderer* worldRenderer, const TypeRegistry& types,
                  std::vector<std::string> scriptFiles, ScriptContextOptions options = {});
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    SimulationWorld& World() const noexcept { return *world_; }
    void SetWorld(SimulationWorld& world) noexcept { world_ = &world; }
    WorldRenderer* Renderer() const noexcept { return worldRenderer_; }
    LuaRuntime* Runtime() noexcept { return runtime_.get(); }

    // A script function around an engine callback, for the global tables'
    // members that hand functions to scripts.
    ScriptValue CreateFunction(LuaRuntime::Callback callback) { return runtime_->CreateFunction(std::move(callback)); }

    // ScriptError when the globals hold the name already (the first value
    // stays).
    void RegisterGlobal(std::string_view name, const ScriptValue& value);
    template <class T>
    void RegisterGlobal(std::string_view name, const T& value);

    void Print(std::string_view message);
    // The log names the map and the hook that was running: `hook` when
    // given, else the world-loaded or tick function being called, else "a
    // callback". From then on no script function is called, also not the
    // callbacks the engine holds (until the flag is cleared again).
    void FatalError(const std::exception& error, std::string_view hook = {});
    void FatalError(std::string_view message);
    bool FatalErrorOccurred() const noexcept { return fatalErrorOccurred_; }
    void SetFatalErrorOccurred(bool value) noexcept;
    const std::string& FatalErrorText() const noexcept { return fatalErrorText_; }

    // Errors of the scripts propagate; the caller ends the game through
    // FatalError.
    void WorldLoaded();
    void Tick();

    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

    std::vector<const TypeInfo*> BindingTypesFor(const EntityDescriptor* descriptor);
    const std::vector<const TypeInfo*>& ParticipantBindingTypes() const noexcept { return participantTypes_; }
    static std::vector<const TypeInfo*> FilterBindingTypes(const EntityDescriptor* descriptor,
                                                           std::span<const TypeInfo* const> types);
    static std::vector<const TypeInfo*> RequiredComponentTypes(const TypeInfo& type);
    static std::vector<std::string> RequiredComponentNames(const TypeInfo& type);

    // The global table objects, in publication order.
    const std::vector<std::shared_ptr<Object>>& GlobalTables() const noexcept { return globalTables_; }

private:
    void WriteOut(std::string_view line) const;
    // Writes the two lines to the output and the log, marks the fatal error
    // and queues the end of the game.
    void ReportFatal(std::string_view message, const std::string& trace, std::string_view hook);

    SimulationWorld* world_;
    WorldRenderer* worldRenderer_;
    std::unique_ptr<LuaRuntime> runtime_;
    ScriptContextOptions options_;
    ScriptValue tickFunction_;
    std::vector<const TypeInfo*> entityTypes_;
    KeyedMemoCache<const EntityDescriptor*, std::vector<const TypeInfo*>> typesPerDescriptor_;
    std::vector<const TypeInfo*> participantTypes_;
    std::vector<std::shared_ptr<Object>> globalTables_;
    std::string fatalErrorText_;
    std::string_view runningHook_; // a literal: the script function the engine is calling
    bool disposed_ = false;
    bool fatalErrorOccurred_ = false;
};

} // namespace Veltor

#include "Veltor.Game/Scripting/ScriptValueConversions.h"

namespace Veltor {
template <class T>
void ScriptContext::RegisterGlobal(std::string_view name, const T& value) {
    if (!runtime_->GetGlobal(name).IsNil()) RegisterGlobal(name, ScriptValue()); // raises the duplicate error
    RegisterGlobal(name, ScriptValueConversions::ToScriptValue(value, *runtime_, this));
}
} // namespace Veltor
