// Bytes as one script value of any kind handed to Entity's init maker under
// an init key: the key from a pool (value inits of the shared rules, the
// owner and location inits, a table-filled init, an init with an
// enumeration operation, qualified keys, keys of no class), the value
// nil, a boolean, a number (whole, fractional, huge, not a number), a text
// of the input's bytes, a table, a function, a participant, a cell, a
// position, a facing or a global table. The call gives an init of the
// key's class, or a ScriptError; for a value no way of making the class
// takes, that error lists the types it does take. The same call made again
// gives the same outcome.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Entities/FieldsInit.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptEntityGlobals.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

enum class FuzzGrade : int16_t { Low = -1, Mid = 0, High = 7 };

// An init made through an enumeration operation or from a text.
class FuzzGradeInit final : public EntityInit {
public:
    FuzzGrade Grade = FuzzGrade::Mid;
    std::string Label;
    void InitializeGrade(FuzzGrade grade) { Grade = grade; }
    void InitializeLabel(const std::string& label) { Label = label; }
    TextNode Save() const override { return TextNode(); }
    static std::unique_ptr<Object> CreateEmpty() { return std::make_unique<FuzzGradeInit>(); }
    static const TypeInfo& StaticType() {
        using T = FuzzGradeInit;
        static const TypeInfo& info = TypeInfo::Describe<T>("FuzzGradeInit")
                                          .Base<EntityInit>()
                                          .NonPublicMethod("Initialize", &T::InitializeGrade, {Param("grade")})
                                          .NonPublicMethod("Initialize", &T::InitializeLabel, {Param("label")})
                                          .Factory(&T::CreateEmpty);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A table-filled init.
class FuzzLoadInit final : public FieldsInit {
public:
    int32_t Count = 0;
    static std::unique_ptr<Object> CreateEmpty() { return std::make_unique<FuzzLoadInit>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FuzzLoadInit>("FuzzLoadInit")
                                          .Base<FieldsInit>()
                                          .Field("Count", &FuzzLoadInit::Count)
                                          .Factory(&FuzzLoadInit::CreateEmpty);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

constexpr std::array<const char*, 16> Keys = {
    "Owner",     "Owner@a",  "Location", "CenterPosition", "Facing",   "Health@x", "State",         "Experience",
    "FuzzGrade", "FuzzLoad", "Faction",  "Slot",           "Nonsense", "",         "FuzzGrade@g@h", "Integer"};

// The value kinds; the last three read more of the input.
constexpr std::array<const char*, 21> Values = {"nil",        "true",
                                                "false",      "0",
                                                "-1",         "7",
                                                "2147483648", "1.5",
                                                "0/0",        "1/0",
                                                "{}",         "{ Count = 3 }",
                                                "{ 1, 2 }",   "function() end",
                                                "ally",       "cell",
                                                "centre",     "facing",
                                                "Entity",     "'Multi1'",
                                                "''"};

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '\'' || c == '\\')
            // Always three digits: a decimal escape takes up to three, and would
            // swallow a digit that follows a shorter one.
            quoted += fmt::format("\\{:03}", byte);
        else
            quoted += c;
    }
    return quoted + "'";
}

struct Fixture {
    Fixture() {
        rules.AddDescriptor("plain", {});
        rules.Start();
        auto& initTypes = const_cast<TypeRegistry&>(rules.World().Map()->Content().ObjectTypes());
        Common::RegisterTypes(initTypes);
        initTypes.Add<FuzzGradeInit>();
        initTypes.Add<FuzzLoadInit>();
        types.Add<ScriptEntityGlobals>();
        ScriptContextOptions options;
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        context->RegisterGlobal("ally", rules.ally);
        context->RegisterGlobal("cell", PackedCell(3, 4));
        context->RegisterGlobal("centre", Int3Position(3584, 4608, 0));
        context->RegisterGlobal("facing", TurnAngle(256));
        table = dynamic_cast<ScriptEntityGlobals*>(context->GlobalTables().at(0).get());
        Fuzzing::Check(table != nullptr);
    }

    Common::Testing::RulesWorld rules;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    ScriptEntityGlobals* table = nullptr;
};

// Kept for the whole run: the init maker changes nothing in the world.
Fixture& Shared() {
    static Fixture* fixture = new Fixture();
    return *fixture;
}

std::string Outcome(Fixture& fixture, const std::string& key, const ScriptValue& value) {
    try {
        const std::shared_ptr<EntityInit> init = fixture.table->CreateInitValue(key, value);
        Fuzzing::Check(init != nullptr);
        const std::string className = key.substr(0, key.find('@')) + "Init";
        Fuzzing::Check(init->Type().Name() == className);
        return "init " + init->Type().Name() + " for '" + init->InstanceName + "'";
    } catch (const ScriptError& error) {
        const std::string text = error.what();
        // A class that exists but takes no such value says which it takes.
        if (text.find("cannot be made from") != std::string::npos)
            Fuzzing::Check(text.find("; it takes ") != std::string::npos);
        return "error: " + text;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::ByteReader in{data, size};
    const std::string key = Keys[in.Byte() % Keys.size()];
    const uint8_t kind = in.Byte();
    std::string code;
    switch (kind % (Values.size() + 3)) {
    case Values.size(): code = std::to_string(in.Int32()); break;
    case Values.size() + 1: code = std::to_string(in.Int32()) + " / 16"; break;
    case Values.size() + 2:
        code = Quoted(std::string_view(reinterpret_cast<const char*>(data) + in.At, size - in.At));
        break;
    default: code = Values[kind % (Values.size() + 3)]; break;
    }

    Fixture& fixture = Shared();
    std::vector<ScriptValue> results = fixture.context->Runtime()->Run("return " + code, "fuzz");
    ScriptValue value = results.empty() ? ScriptValue() : std::move(results[0]);
    results.clear();
    const std::string first = Outcome(fixture, key, value);
    const std::string again = Outcome(fixture, key, value);
    value.Release();
    if (first != again) {
        std::fprintf(stderr, "the same call gave two outcomes:\n%s\n%s\n", first.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
