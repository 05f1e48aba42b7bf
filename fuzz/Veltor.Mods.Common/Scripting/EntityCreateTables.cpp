// Bytes as a script's call of Entity.Create on a small world: the type (one
// of the rules' or an unknown one), whether to add it to the world, and a
// table of init keys and values drawn from pools (every init class of the
// shared rules and a table-filled one, qualified keys, keys of no class,
// participants, cells, positions, numbers, texts, tables). The call gives
// an entity or a ScriptError, nothing else, and a failing call takes no
// entity ID. The same pairs put into the table in the opposite order, on a
// fresh world, give the same outcome: the same error text, or an entity of
// the same owner, presence and sync hash after two ticks.

#include "Veltor.Game/Entities/FieldsInit.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptEntityGlobals.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// A table-filled init, as content may declare.
class FuzzCargoInit final : public FieldsInit {
public:
    int32_t Count = 0;
    std::string Label;
    static std::unique_ptr<Object> CreateEmpty() { return std::make_unique<FuzzCargoInit>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FuzzCargoInit>("FuzzCargoInit")
                                          .Base<FieldsInit>()
                                          .Field("Count", &FuzzCargoInit::Count)
                                          .Field("Label", &FuzzCargoInit::Label)
                                          .Factory(&FuzzCargoInit::CreateEmpty);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

constexpr std::array<const char*, 24> Keys = {
    "Owner",   "Owner@a",        "Owner@a@b", "Owner@",         "Location",   "Location@x", "CenterPosition",
    "Facing",  "Facing@a",       "Health",    "Faction",        "Experience", "Slot",       "ParentEntity",
    "Integer", "EffectiveOwner", "FuzzCargo", "FuzzCargo@hold", "Nonsense",   "",           "@",
    "1",       "owner",          "Rules"};

constexpr std::array<const char*, 24> Values = {"ally",
                                                "enemy",
                                                "'Multi1'",
                                                "'Multi9'",
                                                "''",
                                                "cell",
                                                "centre",
                                                "range",
                                                "0",
                                                "-7",
                                                "2147483647",
                                                "1.5",
                                                "true",
                                                "'x'",
                                                "{}",
                                                "{ Count = 3 }",
                                                "{ Count = 'many' }",
                                                "{ Label = 'ore', Count = 2 }",
                                                "{ Weight = 1 }",
                                                "{ 1, 2 }",
                                                "{ [cell] = 1 }",
                                                "ally",
                                                "function() end",
                                                "Entity"};

constexpr std::array<const char*, 3> TypeNames = {"plain", "PLAIN", "nothing"};

struct Call {
    std::string TypeName;
    bool AddToWorld = false;
    std::vector<std::pair<std::string, std::string>> Pairs; // distinct keys
};

Call ReadCall(const uint8_t* data, std::size_t size) {
    Fuzzing::ByteReader in{data, size};
    Call call;
    const uint8_t head = in.Byte();
    call.TypeName = TypeNames[head % TypeNames.size()];
    call.AddToWorld = (head & 0x80) != 0;
    while (in.More() && call.Pairs.size() < 12) {
        const std::string key = Keys[in.Byte() % Keys.size()];
        const std::string value = Values[in.Byte() % Values.size()];
        bool seen = false;
        for (const auto& pair : call.Pairs) seen = seen || pair.first == key;
        if (!seen) call.Pairs.emplace_back(key, value);
    }
    return call;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// The classes the world's content offers Entity.Create: the engine core's
// (as every test content registers them), the shared rules' and the
// harness's own. Registered once: they are the same for every world.
struct InitTypeRegistry {
    TypeRegistry types;
    InitTypeRegistry() {
        Veltor::RegisterTypes(types);
        Common::RegisterTypes(types);
        types.Add<FuzzCargoInit>();
    }
};

const TypeRegistry& InitTypes() {
    static const InitTypeRegistry registry;
    return registry.types;
}

// The outcome of the call on a fresh world, the pairs assigned in the order given.
std::string Outcome(const Call& call, bool reversed) {
    Common::Testing::RulesWorld rules;
    rules.AddDescriptor("plain", {});
    rules.Start();
    rules.content->objectTypes = &InitTypes();
    TypeRegistry types;
    types.Add<ScriptEntityGlobals>();
    ScriptContextOptions options;
    options.ReadFile = [](std::string_view) { return std::string(); };
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    std::string outcome;
    {
        ScriptContext context(rules.World(), nullptr, types, {}, std::move(options));
        context.RegisterGlobal("ally", rules.ally);
        context.RegisterGlobal("enemy", rules.enemy);
        context.RegisterGlobal("cell", PackedCell(3, 4));
        context.RegisterGlobal("centre", Int3Position(3584, 4608, 0));
        context.RegisterGlobal("range", WorldLength(2048));

        std::string code = "local t = {}\n";
        auto assign = [&](const std::pair<std::string, std::string>& pair) {
            code += "t[" + Quoted(pair.first) + "] = " + pair.second + "\n";
        };
        if (reversed)
            for (auto pair = call.Pairs.rbegin(); pair != call.Pairs.rend(); ++pair) assign(*pair);
        else
            for (const auto& pair : call.Pairs) assign(pair);
        code += "return Entity.Create(" + Quoted(call.TypeName) + ", " + (call.AddToWorld ? "true" : "false") + ", t)";

        // Reading the next ID takes it.
        const uint32_t before = rules.World().NextEntityId();
        try {
            const ScriptValue made = context.Runtime()->Run(code, "fuzz").at(0);
            SimEntity* entity = nullptr;
            Fuzzing::Check(ScriptValueConversions::TryGetHostValueAs(made, entity) && entity != nullptr);
            rules.World().Tick();
            rules.World().Tick();
            const ParticipantObject* owner = entity->Owner();
            outcome = "entity of " + (owner != nullptr ? owner->InternalName() : std::string("nobody")) +
                      (entity->InWorld() ? " in the world" : " outside") + ", hash " +
                      std::to_string(rules.World().SyncHash());
            Fuzzing::Check(entity->InWorld() == call.AddToWorld);
        } catch (const ScriptError& error) {
            Fuzzing::Check(rules.World().NextEntityId() == before + 1);
            outcome = std::string("error: ") + error.what();
        }
        context.Dispose();
    }
    return outcome;
}

} // namespace

// A world that ticks, driven from a script, reaches tens of thousands of
// features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const Call call = ReadCall(data, size);
    const std::string forward = Outcome(call, false);
    const std::string backward = Outcome(call, true);
    if (forward != backward) {
        std::fprintf(stderr, "key order changed the outcome:\n%s\n%s\n", forward.c_str(), backward.c_str());
        std::abort();
    }
    return 0;
}
