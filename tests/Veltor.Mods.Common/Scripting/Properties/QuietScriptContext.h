#pragma once

// A script context over a test world that opens no log files and prints
// nothing.

#include "Veltor.Game/Scripting/ScriptContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

inline std::unique_ptr<ScriptContext> QuietScriptContext(SimulationWorld& world, TypeRegistry& types) {
    ScriptContextOptions options;
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    return std::make_unique<ScriptContext>(world, nullptr, types, std::vector<std::string>{}, std::move(options));
}

} // namespace Veltor::Common::Testing
