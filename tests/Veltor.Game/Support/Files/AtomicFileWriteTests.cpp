/*
 * Checks that a file is replaced as a whole: a reader finds the old text or the new, and a failed
 * write leaves the old file in place. The path form writes through a symbolic link, while the form
 * that takes a folder descriptor replaces the link itself. Several tests list the folder
 * afterwards, because a forgotten temporary file would show up there.
 */
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor {
namespace AtomicFileWriteTests {

namespace fs = std::filesystem;

// Sorted because directory iteration has no fixed order, and the results are compared as whole
// lists.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
    Testing::TempDirectory dir;
    fs::path file = dir / "settings.yaml";
    WriteFileAtomically(file, "first\n");
    ASSERT_EQ(Testing::ReadFileText(file), "first\n");
    ::chmod(file.c_str(), 0600);

    WriteFileAtomically(file, "second, longer\n");
    EXPECT_EQ(Testing::ReadFileText(file), "second, longer\n");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"settings.yaml"});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the permissions of the old file stay";
}

TEST(AtomicFileWrite, WritesThroughALinkAndKeepsIt) {
    Testing::TempDirectory dir;
    fs::create_directory(dir / "real");
    fs::path real = dir / "real" / "settings.yaml";
    WriteFileAtomically(real, "old\n");
    // The target is relative, so it must be resolved against the link's folder and not the working
    // directory.
    fs::create_symlink(fs::path("real") / "settings.yaml", dir / "link.yaml");

    WriteFileAtomically(dir / "link.yaml", "new\n");
    EXPECT_TRUE(fs::is_symlink(dir / "link.yaml"));
    EXPECT_EQ(Testing::ReadFileText(real), "new\n");
}

TEST(AtomicFileWrite, InAFolderALinkIsReplacedNotFollowed) {
    Testing::TempDirectory dir;
    fs::path real = dir / "real.yaml";
    WriteFileAtomically(real, "old\n");
    fs::create_symlink(real, dir / "link.yaml");
    int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    std::string text = "new\n";
    WriteFileAtomicallyAt(folder, "link.yaml", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                          dir / "link.yaml");
    ::close(folder);
    EXPECT_FALSE(fs::is_symlink(dir / "link.yaml"));
    EXPECT_EQ(Testing::ReadFileText(dir / "link.yaml"), "new\n");
    EXPECT_EQ(Testing::ReadFileText(real), "old\n");
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"link.yaml", "real.yaml"}));
}

TEST(AtomicFileWrite, AFailedWriteKeepsTheOldFileAndCleansUp) {
    Testing::TempDirectory dir;
    // A missing parent folder is an error and is not created.
    EXPECT_THROW(WriteFileAtomically(dir / "missing" / "x.yaml", "x"), IoError);

    fs::create_directory(dir / "folder");
    EXPECT_THROW(WriteFileAtomically(dir / "folder", "x"), IoError);
    EXPECT_TRUE(fs::is_directory(dir / "folder"));

    fs::create_directory(dir / "locked");
    fs::path file = dir / "locked" / "kept.yaml";
    WriteFileAtomically(file, "kept\n");
    // Without write permission on the folder no new file can be made in it. The old file itself is
    // still writable, so this would catch a fallback to writing in place.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    if (::access((dir / "locked").c_str(), W_OK) != 0) { // root writes anyway
        EXPECT_THROW(WriteFileAtomically(file, "lost\n"), IoError);
        EXPECT_EQ(Testing::ReadFileText(file), "kept\n");
    }
    // Given back so that the temporary directory can be emptied when the test ends.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_EQ(FolderNames(dir / "locked"), std::vector<std::string>{"kept.yaml"});
}

} // namespace AtomicFileWriteTests
} // namespace Veltor
