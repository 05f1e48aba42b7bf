// Bytes as the text of a map script, run in the scripts' sandbox under an
// instruction budget and a memory limit, twice in two runtimes. Whatever
// the text does (string patterns that backtrack, walks restarted over big
// tables, sorts, endless loops, memory floods), each run ends within the
// budget with its results or a ScriptError, and both runs end alike: the
// same results or the same error text, as two peers of a match must.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptSandbox.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Veltor;

// The scripts' allowance, smaller: floods reach it sooner.
constexpr std::size_t FuzzMemoryAllowance = 8 * 1024 * 1024;
// A call's budget, a tenth of a match's: endless loops and restarted walks
// end sooner, through the same charges.
constexpr int64_t FuzzCallBudget = LuaRuntime::InstructionBudget / 10;

// The text of a run's outcome.
std::string Outcome(const std::string& text) {
    LuaRuntime runtime;
    ApplyScriptSandbox(runtime);
    runtime.SetMemoryLimit(runtime.MemoryUse() + FuzzMemoryAllowance);
    runtime.SetCallBudget(FuzzCallBudget);
    std::string outcome;
    try {
        for (const ScriptValue& value : runtime.Run(text, "fuzz.lua")) outcome += LuaRuntime::TextOf(value) + "\n";
    } catch (const ScriptError& e) {
        outcome = std::string("error: ") + e.what();
    }
    // The runtime is still usable after whatever happened.
    Fuzzing::Check(runtime.Run("return 1 + 1", "after.lua").at(0).AsNumber() == 2);
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string first = Outcome(text);
    Fuzzing::Check(Outcome(text) == first);
    return 0;
}
