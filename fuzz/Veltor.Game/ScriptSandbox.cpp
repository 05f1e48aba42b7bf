// Bytes as a map script chunk in the sandboxed script environment: nothing
// may crash, reach outside the state, run past the instruction budget or
// hold more memory than the allowance. Errors of the script are expected.

#include "FuzzSupport.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptSandbox.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    Fuzzing::SilenceLogs();
    LuaRuntime runtime;
    ApplyScriptSandbox(runtime);
    // A smaller allowance than a match's keeps the runs quick; the cap is the
    // same mechanism.
    runtime.SetMemoryLimit(runtime.MemoryUse() + 8 * 1024 * 1024);
    std::string_view chunk(reinterpret_cast<const char*>(data), size);
    try {
        runtime.Run(chunk, "fuzz.lua");
    } catch (const Error&) {
    }
    Fuzzing::Check(runtime.MemoryUse() <= runtime.MemoryLimit());
    for (const char* name : {"io", "os", "package", "require", "debug", "dofile", "loadfile", "load", "collectgarbage"})
        try {
            ScriptValue v = runtime.GetGlobal(name);
            // A script may define a global of that name itself, but it can only
            // be one of its own values: no host library comes back.
            Fuzzing::Check(v.Kind() != ScriptValueKind::Table ||
                           runtime.RawGet(v, ScriptValue::String("execute")).IsNil());
        } catch (const Error&) {
        }
    // The state stays usable, with a fresh budget.
    try {
        Fuzzing::Check(runtime.Run("return 1 + 1", "after.lua").at(0).AsNumber() == 2);
    } catch (const Error&) {
        Fuzzing::Check(false);
    }
    return 0;
}
