#pragma once

// The global environment map scripts get. Map scripts come with downloaded
// maps, so they keep only the base functions that cannot reach outside the
// state or its limits, and the string, table and math tables; string.dump
// (binary chunks) and string.rep are removed from the string table.

#include <array>
#include <string_view>

namespace Veltor {

class LuaRuntime;

inline constexpr std::array<std::string_view, 13> ScriptSandboxGlobals = {
    "assert",   "error",    "ipairs", "next",   "pairs", "pcall", "select",
    "tonumber", "tostring", "type",   "string", "table", "math"};
inline constexpr std::array<std::string_view, 2> ScriptSandboxRemovedStringFunctions = {"dump", "rep"};

// Sets every other global to nil, then removes the two functions from the
// string table. NullReferenceError when there is no string table,
// InvalidCastError when it is not a table.
void ApplyScriptSandbox(LuaRuntime& runtime);

} // namespace Veltor
