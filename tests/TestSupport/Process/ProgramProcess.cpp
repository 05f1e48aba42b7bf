/*
 * Spawns the program with its output and errors sent to files, polls until it ends or the limit
 * passes, then turns the wait status into one number and reads the files back. Problems are
 * reported as non-fatal test failures, so the caller still gets a ProgramRun.
 */
#include "TestSupport/Process/ProgramProcess.h"

#include "TestSupport/Files/FileText.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace Veltor::Testing {

ProgramRun RunProgramIn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                        const std::filesystem::path& folder, std::chrono::seconds limit) {
    // The spawn call takes mutable, null-terminated pointer arrays. These copies own the
    // characters and must not change once their pointers are taken.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const std::filesystem::path output = folder / "stdout.txt";
    const std::filesystem::path errors = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added. Changing folder after the opens lets a relative folder
    // path resolve against the caller's directory.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << arguments.front();
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, 0 means still running, the child's id means it ended, and -1 is an error that
    // also stops the loop.
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done == 0) {
        kill(child, SIGKILL);
        // Reaps the killed child so that no zombie stays. done remains 0, so Status keeps its -1
        // after a timeout.
        waitpid(child, &status, 0);
        ADD_FAILURE() << arguments.front() << " was still running after " << limit.count() << " s";
    }
    if (done > 0 && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
    // A program ended by SIGKILL (9) gives 137.
    if (done > 0 && WIFSIGNALED(status)) run.Status = 128 + WTERMSIG(status);
    run.Output = ReadFileText(output);
    run.Errors = ReadFileText(errors);
    return run;
}

} // namespace Veltor::Testing
