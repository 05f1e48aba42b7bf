#pragma once

// What the tests of the global tables share: a script context that reads no
// files and writes nowhere, and the message of a failing script.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"

#include <exception>
#include <string>
#include <string_view>

namespace Veltor::Common::GlobalTableTesting {

inline ScriptContextOptions QuietOptions() {
    ScriptContextOptions options;
    options.ReadFile = [](std::string_view) { return std::string(); };
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    return options;
}

// The error the code raises, or "(no error)".
inline std::string ErrorOf(ScriptContext& context, const std::string& code) {
    try {
        context.Runtime()->Run(code, "test");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace Veltor::Common::GlobalTableTesting
