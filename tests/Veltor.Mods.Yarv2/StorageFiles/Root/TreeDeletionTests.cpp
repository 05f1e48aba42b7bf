/*
 * Lays out a small directory tree, adds one awkward entry per case, and deletes the tree's
 * contents by two routes: the strict one works through an opened StorageRoot, the lenient one
 * takes a bare descriptor and the platform constants. The result has to be all or nothing, so the
 * entries are counted before and after. The tree directory itself and the store above it must
 * remain in both outcomes.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/TreeDeletion.h"

#include "tests/TestSupport/Files/FileText.h"
#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::OpenDescriptorCount;
using Veltor::Testing::WriteFileText;

namespace TreeDeletionTests {

namespace fs = std::filesystem;

struct NoHook : StoragePathHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
};

struct NoDirectoryHook : StorageDirectoryHook {
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

std::size_t CountEntries(const fs::path& directory) {
    std::size_t count = 0;
    // The iterator does not follow directory links by default, so a link counts as one entry and
    // the walk cannot climb through it into the parent directory.
    for (auto it = fs::recursive_directory_iterator(directory); it != fs::recursive_directory_iterator(); ++it) ++count;
    return count;
}

TEST(StorageTreeDeletionTest, ATreeGoesWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> lay;
        bool strict;
        bool lenient;
    };
    // Each row adds to the same six entries: a, a/file, b, b/c, b/c/file and top. The hard link's
    // twin lies beside the tree, so that row still counts six; the fifo, link and odd-name rows
    // count seven. The two flags say whether the strict and the lenient route are expected to
    // delete the tree.
    const Case cases[] = {
        {"plain tree", [](const fs::path&) {}, true, true},
        {"hard-linked file",
         [](const fs::path& t) { fs::create_hard_link(t / "a" / "file", t.parent_path() / "twin"); }, false, true},
        {"fifo", [](const fs::path& t) { ::mkfifo((t / "b" / "pipe").c_str(), 0600); }, false, true},
        {"deep link", [](const fs::path& t) { fs::create_symlink(t.parent_path(), t / "b" / "c" / "link"); }, false,
         false},
        {"name that is not UTF-8", [](const fs::path& t) { WriteFileText(t / "b" / "c" / "\xff\xfe", "x"); }, false,
         false},
    };
    for (const Case& c : cases) {
        for (const bool strict : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (strict ? " strict" : " lenient"));
            Veltor::Testing::TempDirectory temp;
            char resolved[PATH_MAX];
            const fs::path base(::realpath(temp.Path().c_str(), resolved));
            const fs::path tree = base / "store" / "tree";
            fs::create_directories(tree / "a");
            fs::create_directories(tree / "b" / "c");
            WriteFileText(tree / "a" / "file", "1");
            WriteFileText(tree / "b" / "c" / "file", "2");
            WriteFileText(tree / "top", "3");
            c.lay(tree);
            const std::size_t entries = CountEntries(tree);
            auto opened = StorageRoot::Open((base / "store").string(), std::make_shared<NoHook>(),
                                            std::make_shared<NoDirectoryHook>());
            ASSERT_TRUE(opened.Succeeded());
            const int directory = ::open(tree.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // Taken once the root and the directory are both open, so a difference afterwards
            // comes from the deletion. An equal count also shows that the passed descriptor is
            // still the caller's to close.
            const std::size_t before = OpenDescriptorCount();
            PlatformConstants constants;
            ASSERT_TRUE(GetCurrentPlatformConstants(constants));
            const bool deleted = strict ? DeleteTreeContents(*opened.Value(), directory)
                                        : DeleteTreeContentsStatic(directory, constants);
            EXPECT_EQ(OpenDescriptorCount(), before);
            ::close(directory);
            EXPECT_EQ(deleted, strict ? c.strict : c.lenient);
            EXPECT_TRUE(fs::is_directory(tree));
            // A refusal may not leave a half-deleted tree: with the fifo, the strict run keeps all
            // seven entries and the lenient run ends at zero.
            EXPECT_EQ(CountEntries(tree), deleted ? 0 : entries);
            EXPECT_TRUE(fs::exists(base / "store"));
        }
    }
}

} // namespace TreeDeletionTests
