// Bytes as calls of the colour, facing and utility tables on a small world:
// the first byte gives the length of a text that goes to Colour.FromHex,
// then each member byte picks a member and the bytes after it (one each)
// its up to four arguments from fixed pools (numbers at and past the int32
// limits, NaN and infinities, texts, nil, booleans, tables and functions,
// some of which fail or return nothing). Every call gives a value or a
// documented refusal (a ScriptError, or the binding's argument, nil-function
// and cast errors), nothing else; a colour from FromHex is an int32, and a
// failed call leaves the context usable for the next.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptColourGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptFacingGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptUtilityGlobals.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

struct Member {
    const char* Name;
    int Arity;
};

constexpr std::array<Member, 18> Members = {{{"Colour.FromChannelFloats", 3},
                                             {"Colour.FromArgbBytes", 4},
                                             {"Colour.FromHex", 1},
                                             {"Facing.FromUnits", 1},
                                             {"Utils.ForEach", 2},
                                             {"Utils.AnyMatch", 2},
                                             {"Utils.AllMatch", 2},
                                             {"Utils.Where", 2},
                                             {"Utils.FirstN", 2},
                                             {"Utils.FromIndex", 2},
                                             {"Utils.Concat", 2},
                                             {"Utils.RandomElement", 1},
                                             {"Utils.Shuffle", 1},
                                             {"Utils.FilterByFlag", 2},
                                             {"Utils.RandomInteger", 2},
                                             {"Utils.FormatTicks", 2},
                                             {"Utils.FormatTicks", 1},
                                             {"Colour.FromArgbBytes", 3}}};

constexpr std::array<const char*, 26> Arguments = {"0",
                                                   "1",
                                                   "-1",
                                                   "255",
                                                   "300",
                                                   "2147483647",
                                                   "-2147483648",
                                                   "4294967296",
                                                   "1e300",
                                                   "-1e300",
                                                   "0/0",
                                                   "1/0",
                                                   "0.5",
                                                   "nil",
                                                   "true",
                                                   "'x'",
                                                   "''",
                                                   "'#ff00ff'",
                                                   "{}",
                                                   "{ 1, 2, 3 }",
                                                   "{ 'a', nil, 'c' }",
                                                   "{ x = 1 }",
                                                   "function(v) return v end",
                                                   "function() end",
                                                   "function() error('refused') end",
                                                   "Facing.Facing512"};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\' || byte < 0x20 || byte >= 0x7f) {
            // Always three digits: a decimal escape takes up to three, and would
            // swallow a digit that follows a shorter one.
            quoted += fmt::format("\\{:03}", byte);
            continue;
        }
        quoted += c;
    }
    return quoted + "'";
}

// The refusals the members document: script errors, and the binding's
// argument, nil-function and cast errors.
using ScriptErrors = Fuzzing::ErrorKinds<ScriptError, ArgumentError, NullReferenceError, InvalidCastError>;

// The values of the call, or false when it was refused.
bool Run(ScriptContext& context, const std::string& code, std::vector<ScriptValue>& values) {
    return Fuzzing::Attempt<ScriptErrors>([&] { values = context.Runtime()->Run(code, "fuzz"); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Fuzzing::ByteReader in{data, size};
    const std::size_t hexLength = in.Byte() % 24;
    std::string hex;
    while (hex.size() < hexLength && in.More()) hex.push_back(static_cast<char>(in.Byte()));

    Common::Testing::RulesWorld rules;
    rules.Start();
    TypeRegistry types;
    types.Add<ScriptColourGlobals>();
    types.Add<ScriptFacingGlobals>();
    types.Add<ScriptUtilityGlobals>();
    ScriptContextOptions options;
    options.ReadFile = [](std::string_view) { return std::string(); };
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    {
        ScriptContext context(rules.World(), nullptr, types, {}, std::move(options));
        std::vector<ScriptValue> values;
        if (Run(context, "return Colour.FromHex(" + Quoted(hex) + ")", values)) {
            Fuzzing::Check(values.size() == 1 && values[0].Kind() == ScriptValueKind::Number);
            const double colour = values[0].AsNumber();
            Fuzzing::Check(colour >= -2147483648.0 && colour <= 2147483647.0);
        }
        for (int calls = 0; calls < 16 && in.More(); ++calls) {
            const Member& member = Members[in.Byte() % Members.size()];
            std::string code = "return " + std::string(member.Name) + "(";
            for (int i = 0; i < member.Arity; ++i) {
                if (i > 0) code += ", ";
                code += Arguments[in.Byte() % Arguments.size()];
            }
            (void)Run(context, code + ")", values);
        }
        Fuzzing::Check(Run(context, "return Utils.RandomInteger(5, 5)", values) && values.size() == 1 &&
                       values[0].AsNumber() == 5);
        context.Dispose();
    }
    return 0;
}
