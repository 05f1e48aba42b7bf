#pragma once
// Runs a program as a separate process the way an unattended tester would:
// with exactly the environment given, in a folder of the test's own, its
// output and errors kept in files there, and a time limit after which it is
// killed and the test fails instead of hanging.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Testing {

struct ProgramRun {
    // The exit status, or 128 + the signal that ended the program; -1 when it
    // did not start.
    int Status = -1;
    std::string Output;
    std::string Errors;
};

// The first argument is the program (looked up on PATH when it has no
// slash). A program that cannot start, or still runs at the limit, is a test
// failure.
ProgramRun RunProgramIn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                        const std::filesystem::path& folder, std::chrono::seconds limit);

} // namespace Veltor::Testing
