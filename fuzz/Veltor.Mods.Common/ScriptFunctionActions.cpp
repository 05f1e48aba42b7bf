// Arbitrary bytes as a Lua chunk whose results are queued as script
// function actions on an entity and run: functions that return, throw or
// run out of their instruction budget, and values that are no function.
// Only script errors (from the chunk), invalid casts and null references
// (from values that are no function) may come out; every queued action
// ends in its first tick and holds no function afterwards.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/RunEntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/WorldServices/ScriptFunctionAction.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

using ChunkErrors = Fuzzing::ErrorKinds<ScriptError>;
using ValueErrors = Fuzzing::ErrorKinds<InvalidCastError, NullReferenceError>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const std::string chunk(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096));
    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    ParticipantSetup setup;
    setup.InternalName = "a";
    all.push_back(std::make_unique<ParticipantObject>(world, setup));
    ParticipantObject* a = all[0].get();
    world.SetParticipants(std::move(all), a);
    a->BuildParticipantEntity({});
    SimEntity& entity = *a->ParticipantEntity();

    TypeRegistry types;
    ScriptContextOptions options;
    options.ReadFile = [](std::string_view) { return std::string(); };
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    ScriptContext context(world, nullptr, types, {}, std::move(options));
    std::vector<ScriptValue> values;
    Fuzzing::Attempt<ChunkErrors>([&] { values = context.Runtime()->Run(chunk, "fuzz"); });
    for (std::size_t i = 0; i < values.size() && i < 16; ++i) {
        std::shared_ptr<ScriptFunctionAction> action;
        if (!Fuzzing::Attempt<ValueErrors>(
                [&] { action = std::make_shared<ScriptFunctionAction>(values[i], context); }))
            continue;
        if (i % 3 == 2) action->Cancel(entity, false); // canceled before it runs: never called
        if (action->State() != EntityActionState::Done) Fuzzing::Check(RunEntityAction(entity, action) == nullptr);
        Fuzzing::Check(!action->HoldsFunction());
    }
    values.clear();
    context.Dispose();
    world.Dispose();
    return 0;
}
