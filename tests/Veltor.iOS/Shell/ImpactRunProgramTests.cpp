// The impact run as an unattended tester starts it: the scenario package
// made by scripts/make-scenario-content.py, the program watching a local
// match of it off screen with the runner's environment set, and the run's
// end ending the program with its verdict.

#include "ScenarioProgramTest.h"
#include "TestSupport/Files/FileText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::iOS {
namespace ImpactRunProgramTests {

namespace fs = std::filesystem;

constexpr const char* RunName = "program";

using ProcessRun = ::Veltor::Testing::ProgramRun;

class ImpactRunProgramTest : public ScenarioProgramTest {
public:
    ImpactRunProgramTest() : ScenarioProgramTest("VELTOR_IMPACT_RUN_TESTS", "Veltor.Program.ImpactRun") {}

    fs::path RunFolder() const { return ScenarioProgramTest::RunFolder("Impacts", RunName); }

    // The program with the impact run switched on, recording its impacts.
    ProcessRun RunProgram() const {
        return ScenarioProgramTest::RunProgram("impact-run.setup",
                                               {"VELTOR_SCENARIO_IMPACTS=true",
                                                fmt::format("VELTOR_SCENARIO_IMPACTS_RUN_NAME={}", RunName),
                                                "VELTOR_RECORD_IMPACTS=true"});
    }

    std::vector<std::string> Lines(std::string_view file) const {
        return ::Veltor::Testing::ReadFileLines(RunFolder() / file);
    }

    nlohmann::json LastStatus() const {
        const std::vector<std::string> lines = Lines("status.jsonl");
        return lines.empty() ? nlohmann::json() : nlohmann::json::parse(lines.back());
    }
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
