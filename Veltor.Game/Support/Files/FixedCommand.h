#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Veltor {

// The standard output of a program started directly, without a shell, with
// a fixed argument list (argv[0] is the program: a path, or a name looked up
// in PATH). Standard input and error are /dev/null. Waits for the program
// to end; nullopt when it cannot be started.
std::optional<std::string> RunFixedCommand(const std::vector<std::string>& argv);

} // namespace Veltor
