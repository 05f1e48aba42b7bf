/*
 * Checks the rules for root paths, the identity taken from an opened path, the search for links
 * along a path, and the sorting of exceptions into file errors and others. The file system cases
 * build small trees in a temporary directory and start from its canonical path. An identity is
 * first read from an open handle and later compared with what the same path gives, so the tests
 * cover refusals as well as what may change between the two readings.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/OpenFlags.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PathHandles.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <sys/stat.h>
#include <system_error>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace PathHandlesTests {

namespace fs = std::filesystem;

// The numeric values of open flags differ between architectures, so the combined numbers are
// compared on x86-64 alone, while the other constants hold everywhere.
TEST(OpenFlagsTest, TheFixedFlagsAreThoseOfThisSystemsHeaders) {
#if defined(__x86_64__)
    EXPECT_EQ(OpenFlagsCreateExclusiveWrite, 0xA00C1);
    EXPECT_EQ(OpenFlagsExistingReadWrite, 0xA0802);
    EXPECT_EQ(OpenFlagsCreateExclusiveReadWrite, 0xA08C2);
#endif
    EXPECT_EQ(RemoveDirectoryFlag, AT_REMOVEDIR);
    EXPECT_EQ(NewFileMode, 0600);
    EXPECT_EQ(NewDirectoryMode, 0700);
}

TEST(PathHandlesTest, ARootPathMustBeAbsoluteAndFreeOfControlCharacters) {
    // Both outputs start non-empty, so the checks in the loop show that a refusal clears them
    // instead of leaving an earlier result behind.
    std::string full = "x";
    std::string canonical = "y";
    // The explicit length 4 keeps the NUL inside the path. Without it the literal would end at
    // "/a", which is a valid absolute path and would not be refused.
    for (const std::string& path : {std::string(), std::string("relative"), std::string("/a\nb"),
                                    std::string("/a\0b", 4), std::string("/a\x1b")}) {
        EXPECT_FALSE(TryResolveRootPath(path, full, canonical)) << path;
        EXPECT_TRUE(full.empty());
        EXPECT_TRUE(canonical.empty());
    }
    ASSERT_TRUE(TryResolveRootPath("/srv//store/./data/", full, canonical));
    EXPECT_EQ(full, "/srv/store/data");
    EXPECT_EQ(canonical, "/srv/store/data");

    // A prefix counts only as a whole path component at the start: "/tmp/a/b" gains "/private",
    // while "/variant" merely begins with the same letters as "/var" and "/home/var" has it in the
    // wrong place.
    const PathPrefixTable table{{"/var", "/tmp", "/etc"}, "-", "/private"};
    const std::pair<const char*, const char*> cases[] = {
        {"/var", "/private/var"}, {"/tmp/a/b", "/private/tmp/a/b"}, {"/variant", "/variant"},
        {"/etc-x", "/etc-x"},     {"/home/var", "/home/var"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(CanonicalPlatformPath(path, table), expected) << path;
    EXPECT_EQ(CanonicalPlatformPath("/var/data"), "/var/data");
}

TEST(PathHandlesTest, IdentitiesAreOnlyOfDirectoriesAndRegularFiles) {
    Veltor::Testing::TempDirectory folder;
    const fs::path root = fs::canonical(folder.Path());
    std::ofstream(root / "file") << "12345";
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    fs::create_symlink(root / "file", root / "link");

    FileIdentity file;
    ASSERT_TRUE(PathHandleIsKind((root / "file").string(), false, file));
    EXPECT_FALSE(file.IsDirectory);
    EXPECT_EQ(file.Size, 5);
    FileIdentity directory;
    ASSERT_TRUE(PathHandleIsKind(root.string(), true, directory));
    EXPECT_TRUE(directory.IsDirectory);
    EXPECT_NE(directory.FileNumber, file.FileNumber);

    FileIdentity refused;
    EXPECT_FALSE(PathHandleIsKind((root / "file").string(), true, refused));
    EXPECT_FALSE(PathHandleIsKind(root.string(), false, refused));
    EXPECT_FALSE(PathHandleIsKind((root / "link").string(), false, refused));
    EXPECT_FALSE(PathHandleIsKind((root / "missing").string(), false, refused));
    // Opening the FIFO succeeds, so its refusal comes from the handle's type and not from a failed
    // open.
    const OwnedDescriptor fifo = OpenPathHandle((root / "fifo").string(), false);
    ASSERT_TRUE(fifo.IsOpen());
    EXPECT_FALSE(HandleIdentityPosix(fifo.Get(), refused));
    // The same object went through all the refusals above and is still equal to a default
    // identity, so a caller never sees half-filled values.
    EXPECT_EQ(refused, FileIdentity());

    EXPECT_TRUE(PathIdentityMatches((root / "file").string(), false, file));
    EXPECT_FALSE(PathIdentityMatches((root / "file").string(), false, directory));
    std::ofstream(root / "file", std::ios::app) << "more";
    // The size takes no part in a match.
    EXPECT_TRUE(PathIdentityMatches((root / "file").string(), false, file));
}

TEST(PathHandlesTest, AncestorsMustExistAndNoneMayBeALink) {
    Veltor::Testing::TempDirectory folder;
    // The temporary directory may itself be reached through a link, which would make the positive
    // cases below fail.
    const fs::path root = fs::canonical(folder.Path());
    fs::create_directories(root / "a/b");
    std::ofstream(root / "a/b/file") << "x";
    fs::create_directory_symlink(root / "a", root / "link");
    fs::create_symlink(root / "a/b/file", root / "a/b/file-link");

    EXPECT_TRUE(AncestorsExistWithoutLinks((root / "a/b/file").string()));
    EXPECT_TRUE(AncestorsExistWithoutLinks((root / "a//b/").string()));
    EXPECT_TRUE(AncestorsExistWithoutLinks("/"));
    EXPECT_FALSE(AncestorsExistWithoutLinks((root / "link/b/file").string()));
    // The last component is examined like the ones before it, so a link at the end is refused
    // although its target exists.
    EXPECT_FALSE(AncestorsExistWithoutLinks((root / "a/b/file-link").string()));
    EXPECT_FALSE(AncestorsExistWithoutLinks((root / "a/missing").string()));
    EXPECT_FALSE(AncestorsExistWithoutLinks("a/b"));
    EXPECT_FALSE(AncestorsExistWithoutLinks(""));

    EXPECT_TRUE(IsFreeOfLinkAndDirectory((root / "a/b/file").string()));
    // A missing path passes, because nothing there is a link or a directory; this differs from the
    // ancestor check, which needs the path to exist.
    EXPECT_TRUE(IsFreeOfLinkAndDirectory((root / "a/b/missing").string()));
    EXPECT_FALSE(IsFreeOfLinkAndDirectory((root / "a/b").string()));
    EXPECT_FALSE(IsFreeOfLinkAndDirectory((root / "a/b/file-link").string()));
}

TEST(PathHandlesTest, FileErrorsAreTheFileSystemsAndTheStreamsReadingErrors) {
    EXPECT_TRUE(IsHandledFileError(IoError("x")));
    EXPECT_TRUE(IsHandledFileError(fs::filesystem_error("x", std::make_error_code(std::errc::no_space_on_device))));
    EXPECT_TRUE(IsHandledFileError(EndOfStreamError("x")));
    EXPECT_TRUE(IsHandledFileError(NotSupportedError("x")));
    EXPECT_TRUE(IsHandledFileError(std::ios_base::failure("x")));
    // Errors of the caller or of the program's logic must not be handled as file trouble, or they
    // would be hidden.
    EXPECT_FALSE(IsHandledFileError(ArgumentError("x", "p")));
    EXPECT_FALSE(IsHandledFileError(std::logic_error("x")));
}

} // namespace PathHandlesTests
