/*
 * Cuts the script environment down to an allow-list, then trims the string table that the list
 * keeps.
 */
#include "Veltor.Game/Scripting/ScriptSandbox.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

void ApplyScriptSandbox(LuaRuntime& runtime) {
    // A global added to the environment later is dropped as well unless its name is listed.
    for (const std::string& name : runtime.GlobalNames())
        if (std::find(ScriptSandboxGlobals.begin(), ScriptSandboxGlobals.end(), name) == ScriptSandboxGlobals.end())
            runtime.SetGlobal(name, ScriptValue());
    // The table is edited in place because stock Lua also resolves method calls such as s:rep(2)
    // through it.
    ScriptValue strings = runtime.GetGlobal("string");
    if (strings.IsNil()) throw NullReferenceError("The script environment has no string table.");
    if (strings.Kind() != ScriptValueKind::Table) throw InvalidCastError("The script global 'string' is not a table.");
    for (const auto& [key, value] : runtime.Entries(strings)) {
        std::string text = LuaRuntime::TextOf(key);
        if (std::find(ScriptSandboxRemovedStringFunctions.begin(), ScriptSandboxRemovedStringFunctions.end(), text) !=
            ScriptSandboxRemovedStringFunctions.end())
            runtime.RawSet(strings, key, ScriptValue());
    }
}

} // namespace Veltor
