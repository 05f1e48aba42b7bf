/*
 * Builds the script environment of a match and drives it. The constructor sorts the binding
 * classes, prepares the globals, runs the script files and looks up the tick function; after that
 * the engine calls WorldLoaded and Tick. Both do nothing once a fatal error is flagged or the
 * context is disposed. Fatal errors from scripts and from the engine meet in ReportFatal, which
 * writes them out, halts the runtime and queues the end of the game.
 */
#include "Veltor.Game/Scripting/ScriptContext.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptSandbox.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogChannels.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <execinfo.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace Veltor {
namespace {

constexpr std::string_view OutputPrefix = "[lua] ";
constexpr std::string_view FatalPrefix = "Fatal script error: ";
constexpr std::string_view TickStatisticsName = "ScriptTick";

// Starts at frame 1, since frame 0 is this function itself. If the symbol lookup fails, a "?"
// stands for each frame. The symbols come as one block, so a single free releases them, and
// freeing null is harmless.
std::string EngineStackTrace() {
    void* frames[64];
    int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    for (int i = 1; i < count; ++i) {
        if (!trace.empty()) trace += '\n';
        trace += symbols != nullptr ? symbols[i] : "?";
    }
    std::free(symbols);
    return trace;
}

} // namespace

// The numbered steps depend on their order: scripts must find the sandbox, the globals and the
// memory limit in place when they run. The cache's function reads entityTypes_ only when asked, so
// it may be set up here before step 2 fills that list. An error outside step 1 leaves the
// constructor, and no context exists then.
ScriptContext::ScriptContext(SimulationWorld& world, WorldRenderer* worldRenderer, const TypeRegistry& types,
                             std::vector<std::string> scriptFiles, ScriptContextOptions options)
    : world_(&world), worldRenderer_(worldRenderer), runtime_(std::make_unique<LuaRuntime>()),
      options_(std::move(options)),
      typesPerDescriptor_([this](const EntityDescriptor* d) { return FilterBindingTypes(d, entityTypes_); }) {
    // 1. The log channel.
    try {
        if (options_.OpenLogChannel)
            options_.OpenLogChannel(LogChannel, LogFileName);
        else
            LogChannels::Shared().AddChannel(LogChannel, LogFileName, false);
    } catch (const Error& e) {
        // A log that can't be opened is only noted; the scripts run without it.
        WriteLogLine("debug", fmt::format("The script log could not be opened: {}", e.what()));
    }

    // 2, 3. The binding classes.
    std::vector<const TypeInfo*> participantCandidates;
    std::vector<const TypeInfo*> tableTypes;
    for (const TypeInfo* t : types.Types()) {
        // Is also holds for the base class itself, which is no binding class to apply, so each
        // branch leaves its own base out.
        if (t->Is(EntityScriptProperties::StaticType()) && t != &EntityScriptProperties::StaticType())
            entityTypes_.push_back(t);
        else if (t->Is(ParticipantScriptProperties::StaticType()) && t != &ParticipantScriptProperties::StaticType())
            participantCandidates.push_back(t);
        else if (t->Is(ScriptGlobalTable::StaticType()) && t != &ScriptGlobalTable::StaticType())
            tableTypes.push_back(t);
    }
    // Stays null when the world has no descriptors or none of that name. The filter then keeps
    // just the participant classes that require no component.
    const EntityDescriptor* participantDescriptor =
        world.EntityDescriptors() == nullptr
            ? nullptr
            : world.EntityDescriptors()->TryGetValue(std::string(ParticipantDescriptorName));
    participantTypes_ = FilterBindingTypes(participantDescriptor, participantCandidates);

    // 4, 5. The environment.
    ApplyScriptSandbox(*runtime_);
    // The scripts' own random numbers follow the match, as the world's do.
    runtime_->SeedRandom(world.CommandManager() == nullptr ? 0 : world.CommandManager()->SessionRandomSeed());
    runtime_->SetGlobal("EngineVersion", ScriptValue::String(options_.EngineText));
    // Joins the arguments with tabs, so print(1, "a") gives "1", a tab and "a" on one line; no
    // arguments give an empty line. The function captures this context, which owns the runtime
    // holding it.
    runtime_->SetGlobal("print", runtime_->CreateFunction([this](LuaRuntime&, std::span<ScriptValue> args) {
        std::string line;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i > 0) line += '\t';
            line += LuaRuntime::TextOf(args[i]);
        }
        Print(line);
        return std::vector<ScriptValue>{};
    }));
    runtime_->SetGlobal("FatalError", runtime_->CreateFunction([this](LuaRuntime&, std::span<ScriptValue> args) {
        FatalError(args.empty() ? std::string("(no message)") : LuaRuntime::TextOf(args[0]));
        return std::vector<ScriptValue>{};
    }));
    runtime_->SetGlobal("OneMillion", ScriptValue::Integer(1000000));

    // 6. The global tables.
    std::type_index contextArgument[] = {typeid(ScriptContext*)};
    for (const TypeInfo* t : tableTypes) {
        // Looks for a constructor whose one parameter is exactly ScriptContext*, the type that the
        // std::any below holds.
        const ConstructorInfo* constructor = t->FindConstructor(contextArgument);
        if (constructor == nullptr)
            throw InvalidOperationError(
                fmt::format("{} has no public constructor taking the script context.", t->Name()));
        // The table's constructor receives a context still being set up: the scripts haven't run
        // and the tick function isn't known, so it should do no more than keep the pointer or use
        // what earlier steps prepared.
        std::any self(this);
        const std::any* values[] = {&self};
        std::shared_ptr<Object> object(constructor->Invoke(values));
        auto* table = TypeCast<ScriptGlobalTable>(object.get());
        if (table == nullptr) throw InvalidCastError(fmt::format("{} is not a ScriptGlobalTable.", t->Name()));
        // Must come before GlobalName is read below, because Bind is what sets the name.
        table->Bind();
        // This list keeps the table alive; the instance pointer that Bind registers doesn't own
        // it.
        globalTables_.push_back(object);
        RegisterGlobal(table->GlobalName(), ScriptValueConversions::ToScriptValue(table, *runtime_, this));
    }

    // 7. The memory limit.
    runtime_->SetMemoryLimit(runtime_->MemoryUse() + MemoryAllowance);

    // 8. The scripts.
    for (const std::string& file : scriptFiles) {
        std::string text;
        if (options_.ReadFile) {
            text = options_.ReadFile(file);
        } else {
            if (world.Map() == nullptr) throw InvalidOperationError("The world has no map to read scripts from.");
            text = ReadAllText(world.Map()->OpenFile(file));
        }
        // The files run in the given order in one runtime, so a later file sees, and can replace,
        // the globals of an earlier one.
        runtime_->Run(text, file);
    }

    // 9. The tick function.
    ScriptValue tick = runtime_->GetGlobal(TickFunctionName);
    // Looked up once, after the last file: a script that assigns a new Tick later doesn't change
    // what is called. If the global is no function, the member stays nil and Tick does nothing.
    if (tick.Kind() == ScriptValueKind::Function) tickFunction_ = std::move(tick);
}

ScriptContext::~ScriptContext() { Dispose(); }

void ScriptContext::RegisterGlobal(std::string_view name, const ScriptValue& value) {
    // A global that holds nil counts as free.
    if (!runtime_->GetGlobal(name).IsNil()) throw ScriptError(fmt::format("The global '{}' is already defined.", name));
    runtime_->SetGlobal(name, value);
}

void ScriptContext::WriteOut(std::string_view line) const {
    if (options_.WriteOutput) {
        options_.WriteOutput(line);
    } else {
        // Written by length, because a string view need not end in a null character.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}

void ScriptContext::Print(std::string_view message) {
    // The prefix goes to the output only; the log channel gets the bare message.
    WriteOut(fmt::format("{}{}", OutputPrefix, message));
    WriteLogLine(LogChannel, message);
}

void ScriptContext::FatalError(const std::exception& error, std::string_view hook) {
    fatalErrorText_ = error.what();
    std::string trace;
    // Only a ScriptError carries a Lua trace; other exceptions, and script errors with an empty
    // trace, get the placeholder.
    if (const auto* script = dynamic_cast<const ScriptError*>(&error)) trace = script->ScriptStackTrace();
    if (trace.empty()) trace = "(no script stack trace)";
    ReportFatal(fatalErrorText_, trace, hook);
}

// There is no exception to take a trace from, so the engine's own call stack is logged.
void ScriptContext::FatalError(std::string_view message) { ReportFatal(message, EngineStackTrace(), {}); }

void ScriptContext::SetFatalErrorOccurred(bool value) noexcept {
    fatalErrorOccurred_ = value;
    // The runtime is left alone after Dispose. Passing false lifts the halt as well as the flag,
    // so hooks run again.
    if (!disposed_) runtime_->SetHalted(value);
}

void ScriptContext::ReportFatal(std::string_view message, const std::string& trace, std::string_view hook) {
    // The running hook is known only while the call is on the stack. A script calling FatalError
    // inside Tick is logged as "in Tick", but an exception thrown out of Tick has already restored
    // the slot when the caller catches it, so that caller must pass the hook to have it named.
    if (hook.empty()) hook = runningHook_.empty() ? std::string_view("a callback") : runningHook_;
    std::string map = world_->Map() != nullptr ? world_->Map()->Title : std::string();
    std::string first = fmt::format("{}{}", FatalPrefix, message);
    std::string where = fmt::format("(map '{}', in {})", map, hook);
    WriteOut(first);
    WriteOut(where);
    WriteOut(trace);
    WriteLogLine(LogChannel, first);
    WriteLogLine(LogChannel, where);
    WriteLogLine(LogChannel, trace);
    SetFatalErrorOccurred(true);
    // Queued rather than done here, since a script may still be running further up the stack. The
    // task captures nothing and so doesn't need this context to live until the frame ends.
    world_->AddFrameEndTask([](SimulationWorld& w) { w.EndGame(); });
}

namespace {
// Names the script function the engine calls while it runs.
class RunningHookScope {
public:
    // The old name is saved before the slot is overwritten and comes back on scope exit, also when
    // the script call throws. The slot stores a view, so the text must outlive the scope.
    RunningHookScope(std::string_view& slot, std::string_view hook) : slot_(slot), saved_(slot) { slot = hook; }
    ~RunningHookScope() { slot_ = saved_; }
    RunningHookScope(const RunningHookScope&) = delete;
    RunningHookScope& operator=(const RunningHookScope&) = delete;

private:
    std::string_view& slot_;
    std::string_view saved_;
};
} // namespace

void ScriptContext::WorldLoaded() {
    if (fatalErrorOccurred_ || disposed_) return;
    // Looked up at call time, unlike the tick function; a missing or non-function global is
    // skipped.
    ScriptValue function = runtime_->GetGlobal(WorldLoadedFunctionName);
    RunningHookScope hook(runningHook_, WorldLoadedFunctionName);
    if (function.Kind() == ScriptValueKind::Function) runtime_->Call(function);
}

void ScriptContext::Tick() {
    if (fatalErrorOccurred_ || disposed_ || tickFunction_.IsNil()) return;
    PerfStatsScope scope = PerfStats::Shared().Begin(TickStatisticsName);
    RunningHookScope hook(runningHook_, TickFunctionName);
    runtime_->Call(tickFunction_);
}

// Safe to repeat, as the destructor calls it too. The tick function is released first because it
// refers to a value inside the runtime that is disposed next.
void ScriptContext::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    tickFunction_.Release();
    runtime_->Dispose();
}

std::vector<const TypeInfo*> ScriptContext::BindingTypesFor(const EntityDescriptor* descriptor) {
    return typesPerDescriptor_.Get(descriptor);
}

std::vector<const TypeInfo*> ScriptContext::RequiredComponentTypes(const TypeInfo& type) {
    std::vector<const TypeInfo*> required;
    for (const RequiresComponentMarker* m : type.MarkersOf<RequiresComponentMarker>()) required.push_back(&m->Type());
    return required;
}

// Turns type names into short component names: "Game::MobileInfo" is cut after the last separator
// to "MobileInfo" and then loses the suffix, giving "Mobile".
std::vector<std::string> ScriptContext::RequiredComponentNames(const TypeInfo& type) {
    constexpr std::string_view Suffix = "Info";
    std::vector<std::string> names;
    for (const TypeInfo* t : RequiredComponentTypes(type)) {
        std::string_view name = t->Name();
        // The part after the last separator of a qualified name.
        while (!name.empty()) {
            std::size_t dot = name.find_last_of(".:");
            if (dot == std::string_view::npos) break;
            if (dot + 1 < name.size()) {
                name = name.substr(dot + 1);
                break;
            }
            // Nothing follows the separator, so it is dropped and the search repeats: "Foo."
            // becomes "Foo".
            name = name.substr(0, dot);
        }
        if (name.size() >= Suffix.size() && name.substr(name.size() - Suffix.size()) == Suffix)
            name = name.substr(0, name.size() - Suffix.size());
        names.emplace_back(name);
    }
    return names;
}

// Keeps, in their order, the types whose required components are all in the descriptor. A type
// without requirements passes even for a null descriptor; one with a requirement then fails.
std::vector<const TypeInfo*> ScriptContext::FilterBindingTypes(const EntityDescriptor* descriptor,
                                                               std::span<const TypeInfo* const> types) {
    std::vector<const TypeInfo*> kept;
    for (const TypeInfo* t : types) {
        bool all = true;
        for (const TypeInfo* required : RequiredComponentTypes(*t))
            if (descriptor == nullptr || !descriptor->Configs().Contains(*required)) {
                all = false;
                break;
            }
        if (all) kept.push_back(t);
    }
    return kept;
}

} // namespace Veltor
