/*
 * Checks how a run gets its own log folder and which older ones are cleared away. StartRun is
 * called on a prepared root and the folder's listing is compared afterwards; IsRunFolderName tells
 * run folders from other entries.
 */
#include "Veltor.Game/Support/Logging/LogRunFolders.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor {
namespace LogRunFoldersTests {

namespace fs = std::filesystem;

// Sorted, because directory_iterator gives entries in no particular order.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LogRunFoldersTest, ARunGetsAFolderAndOnlyTheNewestEarlierRunsStay) {
    Testing::TempDirectory temp;
    const fs::path root = temp / "state" / "logs";
    // Created out of order, so that age has to come from the names and not from the order of
    // creation.
    for (const char* earlier : {"20200101-000003-7", "20200101-000001-7", "20200101-000002-7"})
        fs::create_directories(root / earlier);
    // A file inside the oldest folder, so removing it takes more than deleting an empty directory.
    Testing::WriteFileText(root / "20200101-000001-7" / "debug.log", "old\n");
    fs::create_directories(root / "notes");
    Testing::WriteFileText(root / "readme.txt", "mine\n");

    // The limit counts the new run as well: 3 leaves room for two earlier ones, and
    // 20200101-000001-7 goes.
    const fs::path run = LogRunFolders::StartRun(root, 3);
    EXPECT_TRUE(fs::is_directory(run));
    EXPECT_EQ(run.parent_path(), root);
    EXPECT_TRUE(LogRunFolders::IsRunFolderName(run.filename().string())) << run;
    // Of the three earlier runs the two newest stay; what no run made stays.
    std::vector<std::string> expected = {"20200101-000002-7", "20200101-000003-7", "notes", "readme.txt",
                                         run.filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(root), expected);

    EXPECT_THROW(LogRunFolders::StartRun(root, 0), ArgumentOutOfRangeError);
    Testing::WriteFileText(temp / "file", "x");
    // The parent is a regular file, so no folder can be created below it.
    EXPECT_THROW(LogRunFolders::StartRun(temp / "file" / "logs"), IoError);
}

TEST(LogRunFoldersTest, RunFolderNamesAreTimeAndProcess) {
    for (const char* name : {"20270105-093012-4711", "20270105-093012-1"})
        EXPECT_TRUE(LogRunFolders::IsRunFolderName(name)) << name;
    // In order: no process number, a seven-digit date, a wrong separator, no time at all, and a
    // letter in the time.
    for (const char* name : {"20270105-093012-", "2027015-093012-1", "20270105_093012-1", "notes", "20270105-09301x-1"})
        EXPECT_FALSE(LogRunFolders::IsRunFolderName(name)) << name;
}

} // namespace LogRunFoldersTests
} // namespace Veltor
