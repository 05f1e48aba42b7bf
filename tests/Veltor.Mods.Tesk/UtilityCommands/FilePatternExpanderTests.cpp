/*
 * Checks the expansion of file patterns into paths against a small real directory tree. The
 * fixture builds the tree and makes it the current directory, because relative patterns are
 * resolved from there. Expand returns a range that lists directories while it is being iterated,
 * so the tests look at the order of results, at several passes over one range, and at errors that
 * appear during the walk.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/FilePatternExpander.h"

#include "Veltor.Game/Support/Errors.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

// The walk happens in this loop, so a directory that cannot be listed makes this function throw,
// not the Expand call that made the range.
std::vector<std::string> Paths(FilePatternPaths&& paths) {
    std::vector<std::string> all;
    for (const std::string& path : paths) all.push_back(path);
    return all;
}

// A small tree in a temporary directory that is the current directory for
// the test's length.
class FilePatternExpanderTest : public ::testing::Test {
protected:
    FilePatternExpanderTest() {
        for (const char* file :
             {"b.png", "a.png", "c.txt", "one/x.png", "one/y.txt", "two/x.png", "three/z.png", "c:d.txt"}) {
            std::filesystem::create_directories((temp_ / file).parent_path());
            ::Veltor::Testing::WriteFileText(temp_ / file, "x");
        }
        // A directory whose name matches "*.png"; its absence from the expected results shows that
        // the last part of a pattern matches files alone.
        std::filesystem::create_directories(temp_ / "dir.png");
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(temp_.Path());
    }
    // The body runs before the members are destroyed, so the process has left the temporary
    // directory by the time temp_ goes away.
    ~FilePatternExpanderTest() override { std::filesystem::current_path(old_); }

    ::Veltor::Testing::TempDirectory temp_;
    std::filesystem::path old_;
};

TEST(FilePatternWildcards, StarAndQuestionMarkAreWildcards) {
    EXPECT_TRUE(FilePatternExpander::HasWildcards("a*"));
    EXPECT_TRUE(FilePatternExpander::HasWildcards("a?b"));
    EXPECT_FALSE(FilePatternExpander::HasWildcards("a[b]:c"));
    EXPECT_THROW(FilePatternExpander::HasWildcards(static_cast<const char*>(nullptr)), NullReferenceError);
}

TEST_F(FilePatternExpanderTest, PatternsExpandToSortedExistingPaths) {
    struct Case {
        std::string Pattern;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        // Without wildcards the name passes, existing or not.
        {"missing/none.png", {"missing/none.png"}},
        // Files only, in name order, below the current directory.
        {"*.png", {"./a.png", "./b.png"}},
        {"?.txt", {"./c.txt"}},
        {"./*.txt", {"./c.txt", "./c:d.txt"}},
        // ':' is an ordinary character: the pattern is relative.
        {"c:*", {"./c:d.txt"}},
        {"one/*", {"./one/x.png", "./one/y.txt"}},
        // A wildcard directory joins the fixed name to each match, existing or not.
        {"t*/x.png", {"./three/x.png", "./two/x.png"}},
        {"*/*.png", {"./one/x.png", "./three/z.png", "./two/x.png"}},
        // A double separator is the same directory.
        {"one//*.png", {"./one/x.png"}},
        {"missing/*.png", {}},
        {"*.jpg", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths(FilePatternExpander::Expand(c.Pattern)), c.Expected) << c.Pattern;
}

TEST_F(FilePatternExpanderTest, ParentAndAbsolutePatternsExpand) {
    std::filesystem::current_path(temp_ / "one");
    EXPECT_EQ(Paths(FilePatternExpander::Expand("../t*/z.png")),
              (std::vector<std::string>{"../three/z.png", "../two/z.png"}));
    const std::string absolute = temp_.Path().string();
    EXPECT_EQ(Paths(FilePatternExpander::Expand(absolute + "/t?o/*.png")),
              std::vector<std::string>{absolute + "/two/x.png"});
    EXPECT_EQ(Paths(FilePatternExpander::Expand(absolute + "/*.txt")),
              (std::vector<std::string>{absolute + "/c.txt", absolute + "/c:d.txt"}));
}

TEST_F(FilePatternExpanderTest, EveryPassStartsAfreshAndEarlyEndsAreClean) {
    FilePatternPaths paths = FilePatternExpander::Expand("*/*.png");
    {
        auto first = paths.begin();
        ASSERT_FALSE(first == paths.end());
        EXPECT_EQ(*first, "./one/x.png");
        // A second pass while the first one is open starts from the beginning.
        EXPECT_EQ(Paths(FilePatternExpander::ExpandFrom("./", {"*"}, 0, "*.png")).size(), 3u);
        std::vector<std::string> second;
        for (auto it = paths.begin(); !(it == paths.end()); ++it) second.push_back(*it);
        EXPECT_EQ(second.size(), 3u);
        // The second iterator has run to the end, yet this one moves on to its own second result,
        // so each keeps its own position.
        ++first;
        EXPECT_EQ(*first, "./three/z.png");
    }
    std::vector<std::string> onOtherThread;
    std::thread([&] {
        for (const std::string& path : paths) onOtherThread.push_back(path);
    }).join();
    EXPECT_EQ(onOtherThread.size(), 3u);
    EXPECT_THROW(paths.Reset(), NotSupportedError);
    // Index 2 lies beyond the single directory part, and the call itself throws, without any
    // iteration.
    EXPECT_THROW(FilePatternExpander::ExpandFrom("./", {"*"}, 2, "x"), ArgumentOutOfRangeError);
}

TEST_F(FilePatternExpanderTest, UnlistableDirectoriesRaiseWhileIterating) {
    if (geteuid() == 0) GTEST_SKIP() << "root lists every directory";
    std::filesystem::permissions(temp_ / "one", std::filesystem::perms::none);
    FilePatternPaths paths = FilePatternExpander::Expand("one/*.png");
    EXPECT_THROW(Paths(std::move(paths)), IoError);
    // Access is given back so that the temporary directory can be cleared.
    std::filesystem::permissions(temp_ / "one", std::filesystem::perms::owner_all);
}

} // namespace
} // namespace Veltor::Tesk::Testing
