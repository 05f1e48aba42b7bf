// The flight run as an unattended tester starts it: the scenario package
// made by scripts/make-scenario-content.py, the program watching a local
// match of it off screen with the flight run switched on against the
// committed reference track, and the run's end ending the program with its
// verdict.

#include "ScenarioProgramTest.h"
#include "TestSupport/Files/FileText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Veltor::iOS {
namespace FlightRunProgramTests {

namespace fs = std::filesystem;

constexpr const char* RunName = "program";

using ProcessRun = ::Veltor::Testing::ProgramRun;

fs::path CommittedReference() { return fs::path(VELTOR_SOURCE_DIR) / "scripts" / "flight-reference-track.csv"; }

class FlightRunProgramTest : public ScenarioProgramTest {
public:
    FlightRunProgramTest() : ScenarioProgramTest("VELTOR_FLIGHT_RUN_TESTS", "Veltor.Program.FlightRun") {}

    fs::path RunFolder() const { return ScenarioProgramTest::RunFolder("Flights", RunName); }

    // The program with the flight run switched on against the reference,
    // at eight times game speed: the run follows the world tick by tick,
    // whatever the frames drawn, and drawing them in software at game speed
    // was nearly all of what it cost (101 s against 14 s).
    ProcessRun RunProgram(const fs::path& reference) const {
        return ScenarioProgramTest::RunProgram(
            "flight-run.setup",
            {"VELTOR_SCENARIO_FLIGHTS=true", fmt::format("VELTOR_SCENARIO_FLIGHTS_RUN_NAME={}", RunName),
             "VELTOR_SCENARIO_FLIGHTS_REFERENCE=" + fs::absolute(reference).string()},
            8);
    }

    std::vector<std::string> Results() const { return ::Veltor::Testing::ReadFileLines(RunFolder() / "results.csv"); }
    nlohmann::json Status() const {
        return nlohmann::json::parse(::Veltor::Testing::ReadFileText(RunFolder() / "status.json"));
    }
    std::string Log() const { return ::Veltor::Testing::ReadFileText(RunFolder() / "flights.log"); }
};

TEST_F(FlightRunProgramTest, AllNineChecksPassAgainstTheCommittedTrackAndTheProgramEndsWithStatus0) {
    const ProcessRun run = RunProgram(CommittedReference());
    EXPECT_EQ(run.Status, 0) << run.Output << run.Errors << Log();
    // A header, the eight cases and the final comparison.
    const std::vector<std::string> results = Results();
    ASSERT_EQ(results.size(), 10u) << Log();
    for (std::size_t i = 1; i < results.size(); ++i)
        EXPECT_NE(results[i].find(",passed,"), std::string::npos) << results[i];
    EXPECT_EQ(results[2].substr(0, results[2].find(',')), "\"Pair switched at 06 cells\"");
    EXPECT_EQ(results[8].substr(0, results[8].find(',')), "\"Single reference flyer\"");
    const nlohmann::json status = Status();
    EXPECT_EQ(status.value("finished", false), true) << status.dump();
    EXPECT_EQ(status.value("passChecks", 0), 9) << status.dump();
    EXPECT_EQ(status.value("failChecks", -1), 0) << status.dump();
}

TEST_F(FlightRunProgramTest, AReferenceOneStepOffFailsTheSingleCasesAndTheProgramEndsWithStatus1) {
    // The committed track with the last sample one unit further east.
    std::vector<std::string> lines = ::Veltor::Testing::ReadFileLines(CommittedReference());
    ASSERT_GT(lines.size(), 2u);
    std::string& last = lines.back();
    std::vector<std::string> fields;
    for (std::size_t from = 0, comma = 0; comma != std::string::npos; from = comma + 1) {
        comma = last.find(',', from);
        fields.push_back(last.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    }
    ASSERT_GE(fields.size(), 10u) << last;
    fields[3] = std::to_string(std::stoi(fields[3]) + 1);
    last.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) last += (i == 0 ? "" : ",") + fields[i];
    const fs::path shifted = Folder() / "shifted.csv";
    {
        std::ofstream out(shifted);
        for (const std::string& line : lines) out << line << "\n";
    }
    const ProcessRun run = RunProgram(shifted);
    EXPECT_EQ(run.Status, 1) << run.Output << run.Errors << Log();
    const std::vector<std::string> results = Results();
    ASSERT_EQ(results.size(), 10u) << Log();
    for (std::size_t i = 1; i <= 6; ++i) EXPECT_NE(results[i].find(",passed,"), std::string::npos) << results[i];
    for (std::size_t i = 7; i <= 9; ++i) EXPECT_NE(results[i].find(",failed,"), std::string::npos) << results[i];
    EXPECT_NE(results[7].find("does not match the reference"), std::string::npos) << results[7];
    EXPECT_EQ(Status().value("failChecks", 0), 3);
}

} // namespace FlightRunProgramTests
} // namespace Veltor::iOS
