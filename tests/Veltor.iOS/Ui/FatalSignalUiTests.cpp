// A front end that dies of a fatal signal in the middle of a skirmish: the
// run leaves the crash report an unhandled error leaves (with the stack and
// the run's log folder), and the match's recording is closed with its
// information block, so that the next run's replay browser lists it and
// watches it to its end.

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.iOS/Shell/FatalSignalReport.h"

#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "TestSupport/Files/FileText.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Testing {
namespace FatalSignalUiTests {

namespace fs = std::filesystem;

std::vector<fs::path> FilesBelow(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == extension) found.push_back(it->path());
    return found;
}

TEST(FatalSignalUiTest, ASegfaultLeavesACrashReportAndAListedPlayableRecording) {
    // Forked as it stands, so that the program's files go to this test's
    // own folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    const UiDriver::Options options = WindowChecks::ForThisTest();
    const fs::path documents = options.OutputFolder / "documents";
    // Only this run's report and recording count.
    fs::remove_all(documents);
    // The program as it runs, fault and all, in a process of its own.
    EXPECT_EXIT(
        {
            iOS::FatalSignalReport::Install();
            UiDriver ui(options);
            MatchDriving::StartSkirmish(ui);
            MatchDriving::PlayTicks(ui, 60);
            ui.OnGameThread([] { std::raise(SIGSEGV); });
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGSEGV), "fatal signal");

    std::vector<fs::path> reports;
    for (const fs::path& text : FilesBelow(options.OutputFolder, ".txt"))
        if (text.parent_path().filename() == "Crashes") reports.push_back(text);
    ASSERT_EQ(reports.size(), 1u) << "one crash report";
    const std::string report = ReadFileText(reports[0]);
    EXPECT_NE(report.find("Error: fatal signal 11 (SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("Stack trace:\n  #0 "), std::string::npos) << report;
    EXPECT_NE(report.find("Log folder: "), std::string::npos) << report;
    EXPECT_NE(report.find("Engine version: "), std::string::npos) << report;

    const std::vector<fs::path> replays = FilesBelow(documents, ".vreplay");
    ASSERT_EQ(replays.size(), 1u) << "the skirmish was recorded";
    ASSERT_TRUE(ReplayInfoBlock::TryReadFromFile(replays[0].string()).has_value())
        << "the recording has its information block";

    // The next run: the browser lists the recording and watches it to the
    // point of the crash.
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("REPLAYBROWSER_PANEL"));
    ASSERT_TRUE(ui.WaitForWidget("WATCH_BUTTON"));
    ui.Frames(3);
    ASSERT_TRUE(ui.Click("WATCH_BUTTON"));
    bool watched = false;
    bool ended = false;
    int32_t ticks = 0;
    for (int32_t frame = 0; frame < 2000 && !(watched && ended); frame += 5) {
        ui.OnGameThread([&] {
            FrameCommandManager* manager = ApplicationCore::CurrentManager();
            const auto* replay =
                manager != nullptr ? dynamic_cast<const ReplayConnection*>(&manager->Connection()) : nullptr;
            if (replay == nullptr) return;
            watched = true;
            ended = replay->Chunks().empty();
            if (manager->World() != nullptr) ticks = manager->World()->FrameNumber();
        });
        ui.Frames(5);
    }
    EXPECT_TRUE(watched) << "the recording is watched";
    EXPECT_TRUE(ended) << "the recording plays to its end";
    EXPECT_GE(ticks, 60) << "it holds the match up to the crash";
}

} // namespace FatalSignalUiTests
} // namespace Veltor::Testing
