// The impact run as an unattended tester starts it: the scenario package
// made by scripts/make-scenario-content.py, the program watching a local
// match of it off screen with the runner's environment set, and the run's
// end ending the program with its verdict.

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Process/ProgramProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::iOS {
namespace ImpactRunProgramTests {

namespace fs = std::filesystem;

// Set by the test that runs these under the window tests' label (the
// discovered copy skips them).
constexpr const char* EnableVariable = "VELTOR_IMPACT_RUN_TESTS";
constexpr const char* RunName = "program";
// A run that never ends is a failure, not a hung test.
constexpr auto RunLimit = std::chrono::seconds(150);

using ProcessRun = ::Veltor::Testing::ProgramRun;

ProcessRun Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 const fs::path& folder) {
    return ::Veltor::Testing::RunProgramIn(arguments, environment, folder, RunLimit);
}

class ImpactRunProgramTest : public ::testing::Test {
public:
    void SetUp() override {
        const char* enabled = std::getenv(EnableVariable);
        if (enabled == nullptr || std::string(enabled) != "on")
            GTEST_SKIP() << "runs as Veltor.Program.ImpactRun (" << EnableVariable << "=on)";
        fs::create_directories(Home());
        const ProcessRun made = Start(
            {"python3", (fs::path(VELTOR_SOURCE_DIR) / "scripts" / "make-scenario-content.py").string(),
             Package().string()},
            {"PATH=" + std::string(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "")}, directory_.Path());
        ASSERT_EQ(made.Status, 0) << made.Errors;
    }

    fs::path Package() const { return directory_.Path() / "bundle" / "scenario"; }
    fs::path Home() const { return directory_.Path() / "home"; }
    fs::path RunFolder() const {
        return Home() / ".local" / "share" / "veltor" / "Documents" / "Veltor" / "ScenarioRuns" / "Impacts" / RunName;
    }

    // The program on the package with the impact run switched on, drawing
    // off screen and playing through SDL's dummy audio.
    ProcessRun RunProgram() const {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
                name != "SDL_AUDIODRIVER" && name != "HOME" && !name.starts_with("XDG_") &&
                !name.starts_with("VELTOR_SCENARIO_") && name != "VELTOR_RECORD_IMPACTS")
                environment.push_back(text);
        }
        for (const std::string& variable : std::vector<std::string>{
                 "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "VELTOR_SCENARIO_IMPACTS=true",
                 fmt::format("VELTOR_SCENARIO_IMPACTS_RUN_NAME={}", RunName), "VELTOR_RECORD_IMPACTS=true"})
            environment.push_back(variable);
        environment.push_back("HOME=" + Home().string());
        return Start({VELTOR_PROGRAM, "BotMatch=local", "Watch=on", "WaitAtEnd=off", "Content=" + Package().string(),
                      "Setup=" + (Package() / "impact-run.setup").string()},
                     environment, directory_.Path());
    }

    std::vector<std::string> Lines(std::string_view file) const {
        return ::Veltor::Testing::ReadFileLines(RunFolder() / file);
    }

    nlohmann::json LastStatus() const {
        const std::vector<std::string> lines = Lines("status.jsonl");
        return lines.empty() ? nlohmann::json() : nlohmann::json::parse(lines.back());
    }

private:
    ::Veltor::Testing::TempDirectory directory_;
};

TEST_F(ImpactRunProgramTest, EveryCaseAndTheBurstPassAndTheProgramEndsWithStatus0) {
    const ProcessRun run = RunProgram();
    EXPECT_EQ(run.Status, 0) << run.Output << run.Errors
                             << ::Veltor::Testing::ReadFileText(RunFolder() / "impacts.log");

    // A header and one passed row a case, each with its changed image.
    const std::vector<std::string> cases = Lines("cases.csv");
    ASSERT_EQ(cases.size(), 17u) << ::Veltor::Testing::ReadFileText(RunFolder() / "impacts.log");
    for (std::size_t i = 1; i < cases.size(); ++i) {
        EXPECT_NE(cases[i].find(",passed,"), std::string::npos) << cases[i];
        EXPECT_NE(cases[i].find(",true,"), std::string::npos) << cases[i];
    }
    EXPECT_EQ(cases[1].substr(0, cases[1].find(',')), "\"gren-ground-position\"");
    EXPECT_EQ(cases[16].substr(0, cases[16].find(',')), "\"depth-water-entity\"");
    EXPECT_TRUE(fs::exists(RunFolder() / "before" / "gren-ground-position.png"));
    EXPECT_TRUE(fs::exists(RunFolder() / "after" / "depth-water-entity.png"));

    // The burst: its summary closes with the two aggregate rows, after one
    // sample at least.
    const std::vector<std::string> summary = Lines("summary.csv");
    ASSERT_GE(summary.size(), 4u);
    EXPECT_EQ(summary[summary.size() - 2].substr(0, 4), "p95,");
    EXPECT_EQ(summary.back().substr(0, 5), "mean,");
    const nlohmann::json status = LastStatus();
    EXPECT_EQ(status.value("outcome", ""), "passed") << status.dump();
    EXPECT_EQ(status.value("passed", 0), 16);
    EXPECT_EQ(status.value("imagesChanged", 0), 16);
    EXPECT_EQ(status.value("shotsFired", 0), 16);
    EXPECT_EQ(status.value("burstRecordCount", 0), 64);
    EXPECT_EQ(status.value("burstGone", 0), 64);
    EXPECT_TRUE(status.value("burstDone", false));
}

TEST_F(ImpactRunProgramTest, AMissingSoundFailsThePreparationAndTheProgramEndsWithStatus1) {
    ASSERT_TRUE(fs::remove(Package() / "splash"));
    const ProcessRun run = RunProgram();
    EXPECT_EQ(run.Status, 1) << run.Output << run.Errors;
    EXPECT_EQ(Lines("problems.txt"), std::vector<std::string>{"Missing sound file: splash"});
    EXPECT_EQ(Lines("cases.csv").size(), 1u); // the header alone: no case ran
    const nlohmann::json status = LastStatus();
    EXPECT_EQ(status.value("outcome", ""), "failed") << status.dump();
    EXPECT_NE(status.value("detail", "").find("problems.txt"), std::string::npos) << status.dump();
}

} // namespace ImpactRunProgramTests
} // namespace Veltor::iOS
