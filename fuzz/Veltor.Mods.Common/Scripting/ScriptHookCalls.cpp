// Bytes as a sequence of trigger-table calls with arguments drawn from a
// pool (entities with and without hooks, a participant, groups, cells,
// numbers, kind names, callbacks that log, fail or register more), mixed
// with the world's own events (kills, event A, leaving and entering the
// world, idle ticks, frames). The table's documented errors may come out of
// a call, nothing else; callbacks never unwind the world. The same
// sequence run twice on two fresh worlds ends with the same sync hash and
// the same callback log.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHookGlobals.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"

#include "FuzzSupport.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// What the table's members document: script errors, missing subjects and
// kind names (argument errors), nil and non-function callbacks.
using CallErrors = Fuzzing::ErrorKinds<ScriptError, ArgumentError, NullReferenceError, InvalidCastError>;

// The member byte modulo 33 indexes this list, so its order is part of the input format: moving or
// inserting a name changes what a stored input replays. Op bytes 0 to 199 cover the list six times
// with two left over, so the first two names are picked by seven byte values and the others by
// six.
constexpr std::array<const char*, 33> Members = {"CallAfter",
                                                 "OnPairEventA",
                                                 "OnPairEventB",
                                                 "OnIdle",
                                                 "OnDamaged",
                                                 "OnKilled",
                                                 "WhenAllKilled",
                                                 "WhenFirstKilled",
                                                 "OnProduced",
                                                 "OnAnyProduced",
                                                 "OnParticipantWon",
                                                 "OnParticipantLost",
                                                 "OnObjectiveAdded",
                                                 "OnObjectiveCompleted",
                                                 "OnObjectiveFailed",
                                                 "OnAddedToWorld",
                                                 "OnRemovedFromWorld",
                                                 "WhenAllLeave",
                                                 "OnEntityEventA",
                                                 "WhenKilledOrEventA",
                                                 "WhenAllKilledOrEventA",
                                                 "OnEnterCells",
                                                 "OnLeaveCells",
                                                 "RemoveCellTrigger",
                                                 "OnEnterProximity",
                                                 "OnLeaveProximity",
                                                 "RemoveProximityTrigger",
                                                 "OnEntityEventB",
                                                 "OnEntityEventE",
                                                 "OnOwnerEventE",
                                                 "OnEntityEventF",
                                                 "OnWorldEventA",
                                                 "ClearHooks"};

// Each entry is Lua source pasted between the call's brackets. Bare names such as a, cell or
// failing must therefore exist as globals before the first call, while kind names carry their own
// quotes. '{a,b,a}' lists one entity twice, and '{plain,a}' mixes an entity without hooks with one
// that has them.
constexpr std::array<const char*, 20> Arguments = {
    "nil", "a",  "b",       "plain",     "ally",   "0",    "2",      "-3",    "'Idle'", "'Killed'",
    "'x'", "{}", "{a,b,a}", "{plain,a}", "{cell}", "cell", "centre", "range", "logged", "failing"};

// What two runs are compared by. It holds plain values only, so it stays valid after the world and
// the script context are gone.
struct Outcome {
    int32_t Hash = 0;
    // One number per call of the script's logged function: how many arguments it got, not what
    // they were. Two calls with one and then two arguments give "1,2".
    std::string Log;
    bool Fatal = false;
};

// Builds the lookup, map, world and script context anew on each call, so the bytes are the only
// input passed in and a second run inherits no local state from the first.
Outcome RunSequence(const uint8_t* data, std::size_t size) {
    ReadOnlyLookup::Table table;
    table.Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<ScriptEventHooksConfig>(),
                                                               std::make_shared<WorldCellMapConfig>()}));
    table.Set("player", EntityDescriptor::FromConfigs("player", {std::make_shared<ScriptEventHooksConfig>()}));
    table.Set("hooked", EntityDescriptor::FromConfigs("hooked", {std::make_shared<ScriptEventHooksConfig>()}));
    table.Set("plain", EntityDescriptor::FromConfigs("plain", {}));
    ReadOnlyLookup lookup(table);
    ::Veltor::Testing::DescriptorMapContent content(lookup);
    // A fatal script error ends the game, which pauses it through the
    // command manager.
    ::Veltor::Testing::RecordingManager commands;
    // The world is given a pointer to commands, which is declared first and so is destroyed after
    // it.
    SimulationWorld world(::Veltor::Testing::LoadTestMap(content, 6, 6, "0,0,5,5", {}), &commands, WorldKind::Match);
    std::vector<std::unique_ptr<ParticipantObject>> all;
    ParticipantSetup setup;
    setup.InternalName = "Multi0";
    all.push_back(std::make_unique<ParticipantObject>(world, setup));
    // The raw pointer is taken before the vector is moved into the world. The move hands over the
    // owning pointer, not the object, so ally keeps its address.
    ParticipantObject* ally = all[0].get();
    world.SetParticipants(std::move(all), ally);
    ally->BuildParticipantEntity();
    TypeIndexedSet none;
    // These shared pointers keep the entities alive until the function returns. The raw pointers
    // given to the script and to units stay valid even after a sequence removes an entity from the
    // world.
    std::shared_ptr<SimEntity> a = world.CreateEntityInWorld("hooked", none);
    std::shared_ptr<SimEntity> b = world.CreateEntityInWorld("hooked", none);
    std::shared_ptr<SimEntity> plain = world.CreateEntityInWorld("plain", none);
    a->SetOwner(ally);
    b->SetOwner(ally);

    TypeRegistry types;
    types.Add<ScriptHookGlobals>();
    ScriptContextOptions options;
    // Replaces the script's surroundings: a file read gives empty text, and log channels and
    // output are dropped.
    options.ReadFile = [](std::string_view) { return std::string(); };
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    // Declared outside the block below so that it survives the context, which is destroyed at the
    // end of that block.
    Outcome outcome;
    {
        ScriptContext context(world, nullptr, types, {}, std::move(options));
        context.RegisterGlobal("a", a.get());
        context.RegisterGlobal("b", b.get());
        context.RegisterGlobal("plain", plain.get());
        context.RegisterGlobal("ally", ally);
        context.RegisterGlobal("cell", PackedCell(1, 2));
        context.RegisterGlobal("centre", Int3Position(1536, 2560, 0));
        context.RegisterGlobal("range", WorldLength(2048));
        // Defines the two callbacks of the argument pool and the log table that is joined at the
        // end. It runs before any byte is read, because the calls refer to these names.
        context.Runtime()->Run(R"(
            log = {}
            calls = 0
            logged = function(...) calls = calls + 1; log[#log + 1] = tostring(select('#', ...)) end
            failing = function() error('callback fails') end
        )",
                               "setup");
        // Only the two hooked entities take part in world events. plain is left out because the
        // event code dereferences the unit's hooks, and its descriptor has none.
        SimEntity* units[] = {a.get(), b.get()};
        // A call is its member byte (below 200), a count byte and one byte
        // per argument; a world event is one byte (200 and up) and a unit byte.
        std::size_t at = 0;
        // Past the end it gives 0, so a cut-off call is still complete: the bytes 3, 2 alone
        // become Trigger.OnIdle(nil,nil), as argument 0 is nil.
        auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
        // A step starts only if a byte is left for its op. A step reads at most five bytes (op,
        // count, three arguments), so at most 640 bytes of an input matter.
        for (int step = 0; at < size && step < 128; ++step) {
            const uint8_t op = next();
            if (op < 200) {
                // Example: the bytes 4, 2, 1, 18 give Trigger.OnDamaged(a,logged).
                std::string call = std::string("Trigger.") + Members[op % Members.size()] + "(";
                // Zero to three arguments, whatever the member takes, so calls with too few, too
                // many or wrongly typed arguments are part of the mix.
                const int count = next() % 4;
                for (int k = 0; k < count; ++k) {
                    if (k > 0) call += ",";
                    call += Arguments[next() % Arguments.size()];
                }
                call += ")";
                // A refusal of a listed kind ends just this call. The result is ignored and the
                // sequence goes on with whatever was registered before.
                Fuzzing::Attempt<CallErrors>([&] { (void)context.Runtime()->Run(call, "fuzz"); });
                continue;
            }
            const uint8_t argument = next();
            // The low bit picks the unit: even is a, odd is b. Some events below use the same byte
            // again.
            SimEntity& unit = *units[argument & 1];
            ScriptEventHooks& hooks = *unit.GetOrDefault<ScriptEventHooks>();
            // Op 200 lands in case 2, 201 in case 3, 203 in the tick and 204 in case 0. Over 200
            // to 255, cases 2 and 3 get ten values each and the others nine.
            switch (op % 6) {
            case 0: {
                DamageEvent event;
                // The byte is also the damage, so a gets even amounts and b odd ones. The hook is
                // called directly, with no test of whether the unit was already reported killed or
                // is out of the world.
                event.Damage = DamageRecord({}, argument);
                hooks.NotifyKilled(unit, event);
                break;
            }
            // The parity that chose the unit also chooses this argument: a is passed itself, b is
            // passed null.
            case 1: hooks.NotifyEntityEventA(unit, argument % 2 == 0 ? &unit : nullptr, unit.Owner(), nullptr); break;
            case 2:
                // Asking InWorld each time makes the event a toggle, so a unit is not added or
                // removed twice in a row.
                if (unit.InWorld())
                    world.RemoveEntity(unit);
                else
                    world.AddEntity(unit);
                break;
            case 3: hooks.NotifyIdle(unit); break;
            case 4: world.WorldEntity()->GetOrDefault<ScriptEventHooks>()->NotifyWorldEventA(unit); break;
            default: world.Tick(); break;
            }
        }
        // Gives work that the last calls put off a few more ticks to run before the results are
        // read.
        for (int frame = 0; frame < 4; ++frame) world.Tick();
        // The log lives in the Lua state, so it must be read before the context is disposed.
        outcome.Log = LuaRuntime::TextOf(context.Runtime()->Run("return table.concat(log, ',')", "log").at(0));
        outcome.Fatal = context.FatalErrorOccurred();
        outcome.Hash = world.SyncHash();
        // The context was built on the world, so it is disposed first.
        context.Dispose();
        world.Dispose();
    }
    return outcome;
}

} // namespace

// Runs the same bytes twice and compares the results, so behaviour that depends on anything but
// the input, such as the order of addresses, shows up as a mismatch.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const Outcome first = RunSequence(data, size);
    const Outcome second = RunSequence(data, size);
    Fuzzing::Check(first.Hash == second.Hash);
    Fuzzing::Check(first.Log == second.Log);
    Fuzzing::Check(first.Fatal == second.Fatal);
    return 0;
}
