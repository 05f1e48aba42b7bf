/*
 * Starts a child through posix_spawn with this process's environment and polls for its end with
 * waitpid.
 */
#include "Veltor.Game/Application/Launch/ProcessLaunch.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Veltor {

std::optional<pid_t> SpawnProcess(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // These pointers go into the strings of words, so words must stay unchanged until the spawn
    // call returns.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
    return child;
}

bool ProcessHasExited(pid_t child) {
    int status = 0;
    pid_t result = waitpid(child, &status, WNOHANG);
    // Zero means the child still runs; its id (just reaped) and -1 (no such child to wait for)
    // both count as ended.
    return result != 0;
}

} // namespace Veltor
