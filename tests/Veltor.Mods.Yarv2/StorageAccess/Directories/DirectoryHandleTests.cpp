/*
 * Checks how a directory is opened, handed over and closed, and how recorded files are read
 * through it. A DirectoryHandleBox opens a path and holds the handle until it is taken or
 * released; PackageDirectory::Create takes it from the box and then opens files by record,
 * comparing length and digest. The tests run on real temporary folders and compare the number of
 * open descriptors before and after, so a leaked or doubly held handle shows up as a wrong count.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryHandleBox.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PackageDirectory.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"

#include "tests/TestSupport/Files/TempDirectory.h"
#include "tests/Veltor.Mods.Yarv2/StorageRecords/RecordBuilders.h"
#include "tests/TestSupport/Files/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::OpenDescriptorCount;

namespace DirectoryHandleTests {

// Parent folders are made first because ofstream does not create them. The stream is a temporary,
// so it is flushed and closed when the statement ends and the content can be read at once.
void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string Digest(std::string_view content) { return HashHexOfText(content); }

// The buffer of three bytes forces several reads: the nine bytes of "map bytes" need at least
// three, and a further one returning 0 ends the loop.
std::string ReadAll(Stream& stream) {
    std::string text;
    std::array<uint8_t, 3> buffer{};
    while (const int32_t n = stream.Read(buffer)) text.append(reinterpret_cast<const char*>(buffer.data()), n);
    return text;
}

TEST(DirectoryHandleBoxTest, WalksOnlyThroughRealDirectoriesAndLeavesNothingOpen) {
    Veltor::Testing::TempDirectory folder;
    WriteFile(folder / "a/file.txt", "x");
    std::filesystem::create_directories(folder / "real/inner");
    std::filesystem::create_directory_symlink(folder / "real", folder / "link");

    // Counted after the folder is set up, so that later differences come from the handles alone.
    const std::size_t before = OpenDescriptorCount();
    std::shared_ptr<SharedFileHandle> handle;
    // Four refusals: a regular file, the root itself, a path with a link in the middle, and a
    // missing name. The link leads to real/inner, which opens below by its direct path, so the
    // link alone causes that refusal.
    for (const std::filesystem::path& path :
         {folder / "a/file.txt", std::filesystem::path("/"), folder / "link/inner", folder / "missing"}) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(DirectoryHandleBox::TryOpenPath(path.string(), handle));
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
    ASSERT_TRUE(DirectoryHandleBox::TryOpenPath((folder / "real/inner").string(), handle));
    EXPECT_TRUE(handle->Status().IsDirectory());
    // One descriptor stays open for the final directory, however many parents the path has.
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
    handle->Release();
    EXPECT_EQ(handle->Descriptor(), -1);
    EXPECT_EQ(OpenDescriptorCount(), before);
    EXPECT_THROW(handle->Acquire(), ObjectDisposedError);
}

TEST(DirectoryHandleBoxTest, OpenTakeAndRelease) {
    Veltor::Testing::TempDirectory folder;
    DirectoryHandleBox box;
    EXPECT_THROW(box.Open(""), ArgumentError);
    EXPECT_THROW(box.Open("relative/path"), ArgumentError);
    EXPECT_THROW(box.Open((folder / "missing").string()), ArgumentError);
    // The failed opens above left the box empty, so there is nothing to take.
    EXPECT_THROW(DirectoryHandleBox::Take(box), InvalidOperationError);

    const std::size_t before = OpenDescriptorCount();
    box.Open(folder.Path().string());
    auto handle = DirectoryHandleBox::Take(box);
    EXPECT_EQ(box.Current(), nullptr);
    EXPECT_THROW(DirectoryHandleBox::Take(box), InvalidOperationError);
    handle->Release();
    box.Open(folder.Path().string());
    // Opening again replaces the held handle and closes it: the count is one above the start, not
    // two.
    box.Open(folder.Path().string());
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
    DirectoryHandleBox::Release(box);
    // Releasing an empty box does nothing.
    DirectoryHandleBox::Release(box);
    EXPECT_EQ(OpenDescriptorCount(), before);
}

// Member order matters: the scope refers to fileLayer and must be made after it, and destruction
// runs backwards, so the package goes before its folder is removed. The box may be local to the
// constructor because Create takes the handle out of it.
struct PackageFixture {
    // The records ask the file layer what their names are.
    RecordBuilders::FakeFileLayer fileLayer;
    FileLayerSeam::Scope scope{fileLayer};
    Veltor::Testing::TempDirectory folder;
    std::unique_ptr<PackageDirectory> package;
    PackageFixture() {
        WriteFile(folder / "maps/a.map", "map bytes");
        DirectoryHandleBox box;
        box.Open(folder.Path().string());
        package = PackageDirectory::Create(&box, std::nullopt);
    }
    static std::shared_ptr<const ItemRecord> Item(std::string_view relativeName, int64_t size,
                                                  std::string_view digest) {
        return ItemRecord::Create(std::string(40, 'a'), relativeName, ItemKind::Item4, size, digest);
    }
};

TEST(PackageDirectoryTest, OpenVerifiedGivesTheCheckedBytesFromTheStart) {
    PackageFixture f;
    auto stream = f.package->OpenVerified(PackageFixture::Item("maps/a.map", 9, Digest("map bytes")).get());
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(ReadAll(*stream), "map bytes");
    // A bounded span record goes through the same call as an item record and is checked in the
    // same way.
    const std::string blob = std::string(40, 'a');
    WriteFile(f.folder / ("blobs/" + blob + ".dat"), "blob");
    auto span = BoundedSpanRecord::Create(blob, "blobs/" + blob + ".dat", ItemKind::Item4, 4, Digest("blob"));
    EXPECT_EQ(ReadAll(*f.package->OpenVerified(span.get())), "blob");
}

TEST(PackageDirectoryTest, RefusesWrongLengthsDigestsNamesAndLinks) {
    PackageFixture f;
    std::filesystem::create_directory_symlink(f.folder / "maps", f.folder / "linked");
    // One byte longer than recorded fails on the length, before any digest:
    // the recorded digest here is not even the content's.
    EXPECT_THROW(f.package->OpenVerified(PackageFixture::Item("maps/a.map", 8, Digest("map byte")).get()),
                 InvalidDataError);
    // "map bytez" also has nine characters, so the length agrees and the digest has to decide.
    EXPECT_THROW(f.package->OpenVerified(PackageFixture::Item("maps/a.map", 9, Digest("map bytez")).get()),
                 InvalidDataError);
    // The next three fail with IoError, not InvalidDataError: a missing file, a path through a
    // link even though the right bytes lie behind it, and a directory in place of a file.
    EXPECT_THROW(f.package->OpenVerified(PackageFixture::Item("maps/b.map", 9, Digest("map bytes")).get()), IoError);
    EXPECT_THROW(f.package->OpenVerified(PackageFixture::Item("linked/a.map", 9, Digest("map bytes")).get()), IoError);
    EXPECT_THROW(f.package->OpenVerified(PackageFixture::Item("maps", 9, Digest("map bytes")).get()), IoError);
    // The cast names the record type, which a bare nullptr would leave open.
    EXPECT_THROW(f.package->OpenVerified(static_cast<const ItemRecord*>(nullptr)), ArgumentNullError);
    // Still usable after every refusal.
    EXPECT_EQ(ReadAll(*f.package->OpenVerified(PackageFixture::Item("maps/a.map", 9, Digest("map bytes")).get())),
              "map bytes");
}

TEST(PackageDirectoryTest, AFileChangedAfterTheCheckFailsWhileBeingRead) {
    PackageFixture f;
    auto stream = f.package->OpenVerified(PackageFixture::Item("maps/a.map", 9, Digest("map bytes")).get());
    {
        // Opening for both input and output overwrites in place without truncating, so the length
        // stays nine and only the first byte changes. The block closes the file, which flushes the
        // change before the read.
        std::fstream file(f.folder / "maps/a.map", std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(0);
        file << "M";
    }
    // OpenVerified had already succeeded, so a caller must be ready for this error from Read as
    // well.
    EXPECT_THROW(ReadAll(*stream), InvalidDataError);
}

TEST(PackageDirectoryTest, CreateAndDispose) {
    RecordBuilders::FakeFileLayer fileLayer;
    FileLayerSeam::Scope scope{fileLayer};
    Veltor::Testing::TempDirectory folder;
    DirectoryHandleBox box;
    EXPECT_THROW(PackageDirectory::Create(nullptr, std::nullopt), ArgumentNullError);
    EXPECT_THROW(PackageDirectory::Create(&box, std::nullopt), InvalidOperationError);
    box.Open(folder.Path().string());
    // The same 32 digits are accepted below with the prefix "p-". The refused call leaves the
    // handle in the box, which is why the next Create works without another Open.
    EXPECT_THROW(PackageDirectory::Create(&box, std::string("c-" + std::string(31, '0') + "1")), ArgumentError);
    const std::string id = "p-" + std::string(31, '0') + "1";
    // The box's handle is already part of this count, so disposing the package ends one below it.
    const std::size_t before = OpenDescriptorCount();
    auto package = PackageDirectory::Create(&box, id);
    EXPECT_EQ(package->IdP(), id);
    EXPECT_EQ(box.Current(), nullptr);
    package->Dispose();
    EXPECT_EQ(OpenDescriptorCount(), before - 1);
    // No a.map exists in the folder, yet the error is the disposed one: that state is checked
    // before the file is looked for. The second Dispose below must pass quietly.
    EXPECT_THROW(package->OpenVerified(PackageFixture::Item("a.map", 0, Digest("")).get()), ObjectDisposedError);
    package->Dispose();
}

} // namespace DirectoryHandleTests
