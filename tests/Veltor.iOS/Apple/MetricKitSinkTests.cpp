/*
 * Drives the MetricKit sink through its start and stop functions and the shared MetricManager,
 * then judges it by the files left in a temporary folder. Payloads delivered while the sink is
 * subscribed are written at once, and those delivered earlier are written at the start. The
 * manager is shared by the whole process, so the fixture resets it around each test.
 */
#include "Veltor.iOS/Apple/MetricKitSink.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.iOS/Apple/MetricManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace Veltor::iOS {
namespace MetricKitSinkTests {

DiagnosticPayload Payload(std::string_view json) { return DiagnosticPayload({json.begin(), json.end()}); }

// A missing folder gives an empty list, so a test can check that nothing was stored whether or not
// the folder was made.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class MetricKitSinkTest : public ::testing::Test {
protected:
    void SetUp() override { MetricManager::Shared().Reset(); }
    // Stops first, so that no subscription from this test is left when the manager is reset. Tests
    // that never started the sink come through here too.
    void TearDown() override {
        VeltorStopMetricKitDiagnostics();
        MetricManager::Shared().Reset();
    }
    Veltor::Testing::TempDirectory temp;
};

TEST_F(MetricKitSinkTest, EachReportOfABatchGetsItsOwnFileInAFolderMadeOnTheWay) {
    const std::filesystem::path folder = temp / "Library" / "Diagnostics";
    VeltorStartMetricKitDiagnostics(folder.c_str());
    EXPECT_EQ(MetricManager::Shared().SubscriberCount(), 1u);

    MetricManager::Shared().DeliverDiagnosticPayloads({Payload(R"({"crash":1})"), Payload(R"({"hang":2})")});
    std::vector<std::filesystem::path> files = FilesIn(folder);
    ASSERT_EQ(files.size(), 2u);
    // The name holds an upper-case version 4 UUID: its third group starts with 4 and its fourth
    // with 8, 9, A or B.
    const std::regex name("metrickit-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\.json");
    // A set, because the random names give the two files no fixed order.
    std::set<std::string> contents;
    for (const auto& file : files) {
        EXPECT_TRUE(std::regex_match(file.filename().string(), name)) << file;
        contents.insert(Veltor::Testing::ReadFileText(file));
    }
    EXPECT_EQ(contents, (std::set<std::string>{R"({"crash":1})", R"({"hang":2})"}));
}

TEST_F(MetricKitSinkTest, StartingStoresTheReportsReceivedBefore) {
    MetricManager::Shared().DeliverDiagnosticPayloads({Payload("{}")});
    const std::filesystem::path folder = temp / "reports";
    VeltorStartMetricKitDiagnostics(folder.c_str());
    EXPECT_EQ(FilesIn(folder).size(), 1u);
}

TEST_F(MetricKitSinkTest, StoppingUnsubscribesAndStoppingAgainIsHarmless) {
    VeltorStopMetricKitDiagnostics(); // never started
    const std::filesystem::path folder = temp / "reports";
    VeltorStartMetricKitDiagnostics(folder.c_str());
    VeltorStopMetricKitDiagnostics();
    VeltorStopMetricKitDiagnostics();
    EXPECT_EQ(MetricManager::Shared().SubscriberCount(), 0u);
    // Delivered with no subscriber left. The folder may not even exist, which FilesIn reads as
    // empty.
    MetricManager::Shared().DeliverDiagnosticPayloads({Payload("{}")});
    EXPECT_TRUE(FilesIn(folder).empty());
}

TEST_F(MetricKitSinkTest, AReportThatCannotBeWrittenDoesNotStopTheNext) {
    // A file where the folder should be: nothing can be stored, and nothing raises.
    Veltor::Testing::WriteFileText(temp / "blocked", "x");
    // Persist is called directly with two payloads, so the second is tried after the first has
    // failed.
    VeltorMetricKitSink sink((temp / "blocked").string());
    EXPECT_NO_THROW(sink.Persist({Payload("{}"), Payload("{}")}));
}

} // namespace MetricKitSinkTests
} // namespace Veltor::iOS
