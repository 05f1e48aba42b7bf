// The veltor program: the Linux stand-in for the application's launch.
//
// Arguments are Key=Value words. The engine start-up (settings, content,
// window, frame loop) does not exist yet, so the program reports what this
// build contains and what it was asked for, and exits.

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.iOS/Application/BuildSummary.h"
#include "Veltor.iOS/RegisterTypes.h"

#include <fmt/format.h>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    Veltor::TypeRegistry registry;
    Veltor::iOS::RegisterAllTypes(registry);

    fmt::print("Veltor real-time strategy engine\n");
    fmt::print("This build has:\n");
    for (const std::string& line : Veltor::iOS::BuildSummary()) fmt::print("  {}\n", line);
    fmt::print("  {} creatable classes registered\n", registry.Count());
    fmt::print("It does not yet start the engine: no settings, content, window or match.\n");

    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        std::size_t eq = word.find('=');
        if (eq == std::string_view::npos || eq == 0)
            fmt::print("ignored argument '{}' (expected Key=Value)\n", word);
        else
            fmt::print("argument {} = '{}'\n", word.substr(0, eq), word.substr(eq + 1));
    }
    return 0;
}
