// The program's last words after a fatal error in a running engine.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

namespace Veltor::Testing {
namespace FatalErrorUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;

// An error that escapes a logic step of a running engine ends the run: its
// last words say it stopped while it ran, where the crash report is, and
// not that it could not start.
TEST(FatalErrorUiTest, AnErrorMidRunIsToldAsSuchWithItsReport) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    std::optional<int32_t> status;
    {
        UiDriver ui(ForThisTest());
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
        ui.OnGameThread(
            [] { QueueForNextTick([] { throw InvalidOperationError("A fault in the middle of a run."); }); });
        status = ui.WaitForExit();
    }
    const std::string said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(said.find("could not start"), std::string::npos) << said;
    EXPECT_NE(said.find("The engine stopped on a fatal error: A fault in the middle of a run."), std::string::npos)
        << said;
    std::smatch report;
    ASSERT_TRUE(std::regex_search(said, report, std::regex("Its crash report is (\\S+)\\n"))) << said;
    EXPECT_NE(said.find("while it ran (see above); its crash report is " + report[1].str()), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(report[1].str())) << report[1].str();
}

} // namespace FatalErrorUiTests
} // namespace Veltor::Testing
