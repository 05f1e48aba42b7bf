// Bytes as a script expression whose value is converted to every target
// type the bindings use: conversions report failure (or raise a script
// error for a bad array element) and never crash; a failed conversion
// leaves the target's default.

#include "FuzzSupport.h"

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptSandbox.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Tries one target type. The target is value-initialised so that a refused conversion can be
// compared with T{}. A ScriptError skips that comparison, so a target abandoned midway is not
// judged; an error of another kind escapes and fails the run.
template <class T>
void TryAs(const Veltor::ScriptValue& value) {
    T result{};
    try {
        if (!Veltor::ScriptValueConversions::TryGetHostValueAs<T>(value, result)) Veltor::Fuzzing::Check(result == T{});
    } catch (const Veltor::ScriptError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    Fuzzing::SilenceLogs();
    LuaRuntime runtime;
    ApplyScriptSandbox(runtime);
    // Counted from what the runtime holds after the sandbox is applied, so the input gets 8 MiB of
    // its own.
    runtime.SetMemoryLimit(runtime.MemoryUse() + 8 * 1024 * 1024);
    // Host values the input can name: the text "cell, offset" returns both, which brings them to
    // the conversions below.
    runtime.SetGlobal("cell", ScriptValueConversions::ToScriptValue(PackedCell(1, 2), runtime));
    runtime.SetGlobal("offset", ScriptValueConversions::ToScriptValue(CellOffset{3, 4}, runtime));
    // The prefix makes the input an expression list, so "1, true" yields two values. The explicit
    // size keeps NUL bytes in the chunk.
    std::string chunk = "return " + std::string(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptValue> values;
    try {
        values = runtime.Run(chunk, "value.lua");
    } catch (const Error&) {
        return 0;
    }
    for (const ScriptValue& v : values) {
        (void)ScriptValueConversions::HostTypeOf(v);
        TryAs<bool>(v);
        TryAs<double>(v);
        TryAs<int32_t>(v);
        TryAs<int16_t>(v);
        TryAs<uint8_t>(v);
        TryAs<std::string>(v);
        TryAs<std::optional<int32_t>>(v);
        TryAs<std::vector<int32_t>>(v);
        TryAs<std::vector<std::string>>(v);
        TryAs<std::vector<PackedCell>>(v);
        TryAs<PackedCell>(v);
        TryAs<CellOffset>(v);
        // No try block here: even a ScriptError from this untyped conversion would fail the run.
        std::any any;
        (void)ScriptValueConversions::TryGetHostValue(v, FieldValueTypeOf<ScriptValue>(), any);
    }
    return 0;
}
