/*
 * Checks the log, results and status files that SurveyRunFiles keeps in a run directory below a
 * temporary support directory. Log and results are kept when a run of the same name is opened
 * again, whereas each status write replaces the whole file.
 */
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SurveyRunFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Veltor::Yarv2 {
namespace SurveyRunFilesTests {

namespace fs = std::filesystem;

const SurveyRunFiles::Names Names{"Test", "run.log", "rows.csv", "a,b", "status.json"};

TEST(SurveyRunFiles, LaterRunsAppendAndTheHeaderGoesOnlyIntoAnEmptyFile) {
    ::Veltor::Testing::TempSupportDirectory support;
    {
        // The inner scope closes the first run before the second opens the same directory.
        SurveyRunFiles files(Names, "r1");
        files.WriteResult("1,2");
        files.Log("cat\x01", "type\tname\x7f", 0, 1);
        EXPECT_EQ(files.Dispose(), "");
    }
    SurveyRunFiles files(Names, "r1");
    files.WriteResult("3,4");
    const fs::path dir = support.Path() / "ScenarioRuns" / "Test" / "r1";
    EXPECT_EQ(files.RunDirectory(), dir);
    EXPECT_EQ(::Veltor::Testing::ReadFileLines(dir / "rows.csv"), (std::vector<std::string>{"a,b", "1,2", "3,4"}));
    const auto log = ::Veltor::Testing::ReadFileLines(dir / "run.log");
    ASSERT_EQ(log.size(), 1u);
    // Tabs and control characters are removed, not replaced, so type and name join up and an entry
    // cannot spill into further columns.
    EXPECT_TRUE(log[0].ends_with(" cat typename")) << log[0];
}

TEST(SurveyRunFiles, TheStatusReplacesALinkPlantedAtItsNameAndLeavesTheTargetAlone) {
    ::Veltor::Testing::TempSupportDirectory support;
    SurveyRunFiles files(Names, "r2");
    const fs::path target = support.Path() / "elsewhere.txt";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, files.StatusPath());
    files.WriteStatus("{\"final\":false}");
    // Writing through the link would have changed the target, so the link itself must give way to
    // a regular file.
    EXPECT_FALSE(fs::is_symlink(files.StatusPath()));
    EXPECT_EQ(::Veltor::Testing::ReadFileText(files.StatusPath()), "{\"final\":false}");
    EXPECT_EQ(::Veltor::Testing::ReadFileText(target), "keep");
    files.WriteStatus("{\"final\":true}");
    EXPECT_EQ(::Veltor::Testing::ReadFileText(files.StatusPath()), "{\"final\":true}");
    // No temporary file stays behind.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(files.RunDirectory())) entries += entry.is_regular_file() ? 1 : 0;
    // Log, results and status; the first two exist although nothing was written to them here.
    EXPECT_EQ(entries, 3);
}

} // namespace SurveyRunFilesTests
} // namespace Veltor::Yarv2
