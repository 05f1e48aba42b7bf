#pragma once

// Starting another program of the engine (a relaunch on another package)
// without a shell: the program path and each argument go to posix_spawn as
// they are, so no text of an argument can add arguments or commands.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Veltor {

// The child's process id, or none when it could not be started.
std::optional<pid_t> SpawnProcess(const std::string& program, const std::vector<std::string>& arguments);

// Whether the child has ended (it is reaped then); a child that is still
// running is left running.
bool ProcessHasExited(pid_t child);

} // namespace Veltor
