/*
 * Checks a package backed by a folder on disk: listing, reading, writing, deleting and opening
 * nested packages. Names are resolved against the package's root, and the tests check both sides
 * of that border: varied spellings of names inside must work, while names that lead outside give
 * null on reading and an exception on writing. Symbolic links follow a similar split, with reads
 * going through them and changes not. Each test works in its own temporary folder.
 */
#include "Veltor.Game/Content/Packages/FolderPackage.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Veltor {
namespace FolderPackageTests {

namespace fs = std::filesystem;
using Testing::Bytes;
using Testing::ReadFileText;

std::string Text(std::unique_ptr<Stream> stream) {
    std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
    return std::string(bytes.begin(), bytes.end());
}

// Lists files and folders at every depth, relative to the given folder. The iterator does not
// enter linked directories by default, and the sort is needed because its order is unspecified.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FolderPackage, CreatesAMissingFolderAndListsItsFirstLevelSorted) {
    Testing::TempDirectory temp;
    const fs::path root = temp / "a" / "b";
    FolderPackage package(root.string());
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_EQ(package.Name(), root.string());
    Testing::WriteFileText(root / "zeta.txt", "z");
    Testing::WriteFileText(root / "Alpha.txt", "A");
    Testing::WriteFileText(root / "maps" / "deep.map", "deep");
    // The files were written after the package was made, so the listing has to come from the disk
    // and not from the constructor. Only the first level counts: maps appears, deep.map does not.
    EXPECT_EQ(package.Contents(), (std::vector<std::string>{"Alpha.txt", "maps", "zeta.txt"}));
    EXPECT_EQ(Text(package.GetStream("maps/deep.map")), "deep");
    EXPECT_TRUE(package.Contains("zeta.txt"));
    // A folder is listed in Contents, yet Contains and GetStream answer for files only.
    EXPECT_FALSE(package.Contains("maps"));
    EXPECT_EQ(package.GetStream("maps"), nullptr);
    EXPECT_EQ(package.GetStream("missing"), nullptr);
    // Names inside the folder may also be spelled with its path or "..".
    EXPECT_EQ(Text(package.GetStream((root / "zeta.txt").string())), "z");
    EXPECT_EQ(Text(package.GetStream("maps/../zeta.txt")), "z");
    for (const char* spelling : {"./maps/deep.map", "maps//deep.map", "maps/./deep.map"}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(Text(package.GetStream(spelling)), "deep");
        EXPECT_TRUE(package.Contains(spelling));
    }
}

TEST(FolderPackage, NamesOutsideTheFolderAreRefused) {
    Testing::TempDirectory temp;
    const std::string root = (temp / "pkg").string();
    FolderPackage package(root);
    // Real files are placed where the names below lead, so a name that slipped through would find
    // something to read or overwrite.
    Testing::WriteFileText(temp / "x", "outside");
    Testing::WriteFileText(temp / "pkg2" / "x", "sibling");
    // Some names test particular shortcuts. root + "2/x" begins with the same characters as the
    // root but lies in the sibling pkg2, so a plain prefix comparison would accept it. The length
    // 3 keeps the null character inside "x\0y", which a C-style path would cut to "x". The empty
    // name, "." and root stand for the folder itself.
    for (const std::string& name :
         {std::string("../x"), root + "/../x", root + "2/x", (temp / "x").string(), std::string("sub/../../x"),
          std::string("../pkg2/x"), std::string(""), std::string("."), root, std::string("x\0y", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(package.GetStream(name), nullptr);
        EXPECT_FALSE(package.Contains(name));
        EXPECT_EQ(package.OpenPackage(name, nullptr), nullptr);
        // Reads answer a refused name with null, but a change must not fail silently, so it
        // throws.
        EXPECT_THROW(package.Update(name, Bytes("bad")), ArgumentError);
        EXPECT_THROW(package.Delete(name), ArgumentError);
    }
    EXPECT_EQ(ReadFileText(temp / "x"), "outside");
    EXPECT_EQ(ReadFileText(temp / "pkg2" / "x"), "sibling");
    // The refused updates must not have left anything inside the package either.
    EXPECT_TRUE(Listing(root).empty());
}

TEST(FolderPackage, UpdateCreatesFoldersAndReplacesFilesWhole) {
    Testing::TempDirectory temp;
    const fs::path root = temp / "pkg";
    FolderPackage package(root.string());
    package.Update("maps/new/one.map", Bytes("first version, longer"));
    package.Update("maps/new/one.map", Bytes("second"));
    // The second text is shorter than the first, so bytes left over from the old file would show
    // here.
    EXPECT_EQ(ReadFileText(root / "maps" / "new" / "one.map"), "second");
    // A name that starts with the folder's path is that path.
    package.Update((root / "top.txt").string(), Bytes("top"));
    EXPECT_EQ(ReadFileText(root / "top.txt"), "top");
    // No temporary file is left behind.
    EXPECT_EQ(Listing(root), (std::vector<std::string>{"maps", "maps/new", "maps/new/one.map", "top.txt"}));

    // The folder itself may have gone since the package was made.
    fs::remove_all(root);
    package.Update("again.txt", Bytes("again"));
    EXPECT_EQ(ReadFileText(root / "again.txt"), "again");
    Testing::WriteFileText(root / "dir" / "inner", "inner");
    // A file cannot take the place of a folder; the update fails and the folder keeps what it
    // holds.
    EXPECT_THROW(package.Update("dir", Bytes("not a folder")), IoError);
    EXPECT_EQ(ReadFileText(root / "dir" / "inner"), "inner");
}

TEST(FolderPackage, DeleteRemovesFilesAndWholeFoldersAndIgnoresMissingNames) {
    Testing::TempDirectory temp;
    const fs::path root = temp / "pkg";
    FolderPackage package(root.string());
    Testing::WriteFileText(root / "a.txt", "a");
    Testing::WriteFileText(root / "maps" / "x" / "deep.map", "deep");
    Testing::WriteFileText(root / "maps" / "y.map", "y");
    package.Delete("a.txt");
    package.Delete("maps");
    // The root itself has to survive, since listing a folder that does not exist would throw.
    EXPECT_TRUE(Listing(root).empty());
    EXPECT_NO_THROW(package.Delete("missing"));
    // Missing parent folders count as a missing name, not as an error.
    EXPECT_NO_THROW(package.Delete("missing/too/deep"));
}

TEST(FolderPackage, UpdateAndDeleteNeverFollowSymbolicLinks) {
    Testing::TempDirectory temp;
    const fs::path root = temp / "pkg";
    const fs::path outside = temp / "outside";
    FolderPackage package(root.string());
    Testing::WriteFileText(outside / "target.txt", "secret");
    // The links point outside the package, so a change that followed one would show up in
    // target.txt.
    fs::create_symlink(outside / "target.txt", root / "file-link");
    fs::create_directory_symlink(outside, root / "dir-link");
    Testing::WriteFileText(root / "sub" / "keep.txt", "keep");
    fs::create_directory_symlink(outside, root / "sub" / "inner-link");

    // Reads follow links like any file access.
    EXPECT_EQ(Text(package.GetStream("file-link")), "secret");
    EXPECT_EQ(Text(package.GetStream("dir-link/target.txt")), "secret");

    // Writing a link replaces the link, not its target.
    package.Update("file-link", Bytes("mine"));
    EXPECT_FALSE(fs::is_symlink(root / "file-link"));
    EXPECT_EQ(ReadFileText(root / "file-link"), "mine");
    EXPECT_EQ(ReadFileText(outside / "target.txt"), "secret");

    // A link on the way is not gone through.
    EXPECT_THROW(package.Update("dir-link/target.txt", Bytes("mine")), IoError);
    // The refusal covers new files as well as existing ones: the linked folder on the path is the
    // reason, not the last name.
    EXPECT_THROW(package.Update("dir-link/new.txt", Bytes("mine")), IoError);
    EXPECT_THROW(package.Delete("dir-link/target.txt"), IoError);
    // Neither refused call changed the linked folder: new.txt was not created and target.txt is
    // still there.
    EXPECT_EQ(Listing(outside), (std::vector<std::string>{"target.txt"}));

    // A link is deleted as a link, also inside a deleted folder.
    package.Delete("dir-link");
    // symlink_status asks about the link itself; a plain exists would follow it and report a
    // dangling link as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "dir-link")));
    package.Delete("sub");
    EXPECT_FALSE(fs::exists(root / "sub"));
    // Deleting sub removed the link inside it without emptying the folder that link led to.
    EXPECT_EQ(ReadFileText(outside / "target.txt"), "secret");
}

TEST(FolderPackage, OpensFoldersZipFilesAndOtherPackagesByKind) {
    Testing::TempDirectory temp;
    const fs::path root = temp / "pkg";
    FolderPackage package(root.string());
    Testing::WriteFileText(root / "maps" / "a.map", "a");
    std::vector<uint8_t> zip = Testing::WriteZipArchive({{"inside.txt", "inside", true}});
    // Copying by iterators keeps zero bytes, which archive data may contain.
    Testing::WriteFileText(root / "bundle.zip", std::string(zip.begin(), zip.end()));
    Testing::WriteFileText(root / "notes.txt", "plain text");

    auto folder = std::dynamic_pointer_cast<FolderPackage>(package.OpenPackage("maps", nullptr));
    // The cast gives null when the package is of another kind, so this checks the kind as well as
    // the success.
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->Contents(), (std::vector<std::string>{"a.map"}));

    auto bundle = std::dynamic_pointer_cast<WritableZipPackage>(package.OpenPackage("bundle.zip", nullptr));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Path(), root / "bundle.zip");
    EXPECT_EQ(Text(bundle->GetStream("inside.txt")), "inside");

    // Other files go to the file system's loaders, which need one.
    EXPECT_THROW(package.OpenPackage("notes.txt", nullptr), ArgumentNullError);
    ContentFileSystem fileSystem("test", nullptr, {});
    // With a file system but no loader that takes the file, the answer is null and not an
    // exception.
    EXPECT_EQ(package.OpenPackage("notes.txt", &fileSystem), nullptr);
    EXPECT_EQ(package.OpenPackage("missing", &fileSystem), nullptr);
}

} // namespace FolderPackageTests
} // namespace Veltor
