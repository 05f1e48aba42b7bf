// Bytes as a map script run with the engine's objects in reach: the script
// context of a small world publishes every global table the rules
// register but the map table (which needs a map), and the script finds a
// participant as `player` and its entity as `self`, with their binding
// classes. The chunk runs, then the world's tick function, then the
// context is disposed. Whatever the script does
// with them (calls with any arguments, members that do not exist, objects
// kept after they die), the engine's errors reach the script as the
// documented refusals: nothing else may come out.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;

// Members may also refuse a missing subject (argument errors) and a nil or
// non-function callback, as the trigger table documents.
using ScriptErrors = Fuzzing::ErrorKinds<ScriptError, ArgumentError, NullReferenceError, InvalidCastError>;

const TypeRegistry& Types() {
    static TypeRegistry registry;
    static const bool filled = [] {
        // The map table needs a world with a map and its placed entities,
        // which this mapless world lacks: every other table is published.
        TypeRegistry all;
        iOS::RegisterAllTypes(all);
        for (const TypeInfo* type : all.Types())
            if (type->Name() != "ScriptMapGlobals") registry.Add(*type);
        return true;
    }();
    (void)filled;
    return registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const std::string chunk(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096));
    SimulationWorld world;
    // The date and time table needs a game speed of at least 1 ms a tick.
    world.SetTimestep(40);
    std::vector<std::unique_ptr<ParticipantObject>> all;
    ParticipantSetup setup;
    setup.InternalName = "Multi0";
    all.push_back(std::make_unique<ParticipantObject>(world, setup));
    ParticipantObject* player = all[0].get();
    world.SetParticipants(std::move(all), player);
    player->BuildParticipantEntity({});

    ScriptContextOptions options;
    options.ReadFile = [](std::string_view) { return std::string(); };
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    {
        ScriptContext context(world, nullptr, Types(), {}, std::move(options));
        context.RegisterGlobal("player", player);
        context.RegisterGlobal("self", player->ParticipantEntity());
        if (Fuzzing::Attempt<ScriptErrors>([&] { (void)context.Runtime()->Run(chunk, "fuzz"); }))
            Fuzzing::Attempt<ScriptErrors>([&] { context.Tick(); });
        // The scripts first, then the world, whose last entities tell their
        // bindings while the context still exists.
        context.Dispose();
        world.Dispose();
    }
    return 0;
}
