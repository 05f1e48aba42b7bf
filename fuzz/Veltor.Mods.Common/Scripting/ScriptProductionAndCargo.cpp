// Bytes as a sequence of calls of the script groups that order production
// (a factory's batches, a participant's batches, the questions), load and
// unload a carrier and write a participant's account, with names drawn from
// a pool of buildable, unbuildable and unknown types and callbacks that
// count or fail, mixed with world ticks. Only the groups' documented errors
// may come out of a call, nothing unwinds out of the world's tick, the
// account stays within its bounds, and the same sequence run twice on two
// fresh worlds ends with the same sync hash.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Production/ProducerQueueConfig.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/BatchProductionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/CargoGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Production/ParticipantProductionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ResourceAccountGroup.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"
#include "Veltor.Mods.Common/Production/QueueWorld.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Unknown and unbuildable types, nil and strangers to the hold.
using CallErrors = Fuzzing::ErrorKinds<ScriptError, ArgumentError>;

const std::array<std::string, 7> Types = {"tank", "jeep", "boat", "rock", "unknown", "", "Tank"};
constexpr std::array<int32_t, 8> Counts = {0, 1, 5, 300, -1, -5, INT32_MIN, INT32_MAX};

int32_t RunSequence(const uint8_t* data, std::size_t size) {
    ::Veltor::Testing::RecordingManager commands; // a failing callback pauses the game through it
    int32_t hash = 0;
    {
        Common::Testing::QueueWorld t;
        t.w.commands = &commands;
        auto participantQueue = std::make_shared<ProducerQueueConfig>();
        participantQueue->QueueKind = "vehicle";
        t.playerExtras = {std::make_shared<ScriptEventHooksConfig>(), participantQueue};
        t.factoryExtras = {std::make_shared<ScriptEventHooksConfig>()};
        t.Type("tank", 100, 3);
        t.Type("jeep", 50, 5);
        t.Type("boat", 10, 1)->QueueTypes = {"naval"};
        t.w.AddDescriptor("rock", {});
        auto hold = std::make_shared<CargoHoldConfig>();
        hold->Capacity = 3;
        t.w.AddDescriptor("carrier", {hold});
        t.Start();
        t.Tick();
        SimEntity& carrier = *t.Make("carrier", t.owner);
        t.Make("rock", t.owner);
        t.Make("rock", t.other);

        TypeRegistry types;
        ScriptContextOptions options;
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        ScriptContext context(t.w.World(), nullptr, types, {}, std::move(options));
        context.Runtime()->Run("calls = 0", "fuzz");
        const std::array<ScriptValue, 3> callbacks = {
            ScriptValue(), context.Runtime()->Run("return function(list) calls = calls + #list end", "fuzz").at(0),
            context.Runtime()->Run("return function() error('no') end", "fuzz").at(0)};

        BatchProductionGroup batch(context, *t.factory);
        ParticipantProductionGroup participant(context, *t.owner);
        CargoGroup cargo(context, carrier);
        ResourceAccountGroup account(context, *t.owner);

        std::size_t at = 0;
        auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
        auto type = [&] { return Types[next() % Types.size()]; };
        auto typeList = [&] {
            std::vector<std::string> list;
            for (int n = next() % 4; n > 0; --n) list.push_back(type());
            return list;
        };
        auto count = [&] { return Counts[next() % Counts.size()]; };
        auto entity = [&]() -> SimEntity* {
            const auto& all = t.w.World().EntitiesById();
            const std::size_t pick = next();
            if (all.empty() || pick % 8 == 0) return nullptr;
            auto it = all.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(pick % all.size()));
            return it->second.get();
        };
        for (int step = 0; at < size && step < 96; ++step) {
            const uint8_t op = next();
            Fuzzing::Attempt<CallErrors>([&] {
                switch (op % 12) {
                case 0: (void)batch.BuildTypes(typeList(), callbacks[next() % callbacks.size()]); break;
                case 1: (void)participant.BuildTypes(typeList(), callbacks[next() % callbacks.size()]); break;
                case 2: (void)batch.IsBuilding(type()); break;
                case 3: (void)participant.IsBuilding(type()); break;
                case 4: cargo.LoadPassenger(entity()); break;
                case 5: (void)cargo.UnloadPassenger(entity()); break;
                case 6: account.SetResources(count()); break;
                case 7: account.SetCash(count()); break;
                default:
                    for (int ticks = next() % 8; ticks >= 0; --ticks) t.Tick();
                    break;
                }
            });
            Fuzzing::Check(account.Resources() >= 0 && account.Resources() <= std::max(account.ResourceCapacity(), 0));
            Fuzzing::Check(account.Cash() >= 0);
            Fuzzing::Check(cargo.PassengerCount() == static_cast<int32_t>(cargo.Passengers().size()));
        }
        for (int frame = 0; frame < 8; ++frame) t.Tick();
        hash = t.w.World().SyncHash();
        context.Dispose();
    }
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::Check(RunSequence(data, size) == RunSequence(data, size));
    return 0;
}
