/*
 * Gives a test its own scenario package and runs the real program on it as a child process. SetUp
 * builds the package with the Python script, and RunProgram then starts the program on it with a
 * filtered copy of this process's environment. Both runs share one time limit and work in the
 * fixture's temporary folder, which also holds the home folder that RunFolder points into.
 */
#include "ScenarioProgramTest.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>

namespace Veltor::iOS {

namespace fs = std::filesystem;

namespace {

// A run that never ends is a failure, not a hung test.
constexpr auto RunLimit = std::chrono::seconds(150);

// Cuts at the first '=', so "HOME=/a=b" gives "HOME"; text without '=' comes back whole, because
// substr accepts npos as a length.
std::string NameOf(std::string_view variable) { return std::string(variable.substr(0, variable.find('='))); }

} // namespace

ScenarioProgramTest::ScenarioProgramTest(std::string enableVariable, std::string labelledTest)
    : enableVariable_(std::move(enableVariable)), labelledTest_(std::move(labelledTest)) {}

void ScenarioProgramTest::SetUp() {
    const char* enabled = std::getenv(enableVariable_.c_str());
    // The skip returns from SetUp before the script runs, so without the variable no package is
    // made.
    if (enabled == nullptr || std::string(enabled) != "on")
        GTEST_SKIP() << "runs as " << labelledTest_ << " (" << enableVariable_ << "=on)";
    fs::create_directories(Home());
    // The script is given PATH and nothing else, so the tester's other variables cannot influence
    // the package.
    const ::Veltor::Testing::ProgramRun made = ::Veltor::Testing::RunProgramIn(
        {"python3", (fs::path(VELTOR_SOURCE_DIR) / "scripts" / "make-scenario-content.py").string(),
         Package().string()},
        {"PATH=" + std::string(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "")}, Folder(), RunLimit);
    ASSERT_EQ(made.Status, 0) << made.Errors;
}

fs::path ScenarioProgramTest::RunFolder(std::string_view area, std::string_view runName) const {
    return Home() / ".local" / "share" / "veltor" / "Documents" / "Veltor" / "ScenarioRuns" / area / runName;
}

::Veltor::Testing::ProgramRun ScenarioProgramTest::RunProgram(std::string_view setupFile,
                                                              const std::vector<std::string>& variables,
                                                              int32_t speed) const {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = NameOf(text);
        bool overridden = false;
        for (const std::string& variable : variables) overridden = overridden || NameOf(variable) == name;
        if (!overridden && name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
            name != "SDL_AUDIODRIVER" && name != "HOME" && !name.starts_with("XDG_") &&
            !name.starts_with("VELTOR_SCENARIO_"))
            environment.push_back(text);
    }
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("SDL_AUDIODRIVER=dummy");
    environment.insert(environment.end(), variables.begin(), variables.end());
    // The inherited HOME was filtered out above, so this one decides where the program's documents
    // go, in step with RunFolder.
    environment.push_back("HOME=" + Home().string());
    std::vector<std::string> words = {VELTOR_PROGRAM,
                                      "BotMatch=local",
                                      "Watch=on",
                                      "WaitAtEnd=off",
                                      "Content=" + Package().string(),
                                      "Setup=" + (Package() / setupFile).string()};
    // Game speed adds no word; a speed of 4 adds "Speed=4".
    if (speed != 1) words.push_back(fmt::format("Speed={}", speed));
    return ::Veltor::Testing::RunProgramIn(words, environment, Folder(), RunLimit);
}

} // namespace Veltor::iOS
