/*
 * Checks the shared directory handle and the buffered stream, both of which own a raw descriptor.
 * A SharedFileHandle starts with one reference, closes its descriptor when the last is released,
 * and can reopen its directory or check that a chain of names still leads to the same file. A
 * DescriptorStream buffers reads, yet its position must count the bytes handed to the caller, also
 * when reads, writes and seeks are mixed.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace SharedFileHandleTests {

namespace fs = std::filesystem;

// The status is read from the very descriptor that the handle then owns, so the two describe the
// same directory even if the path is changed in between.
std::shared_ptr<SharedFileHandle> OpenHandle(const fs::path& directory) {
    PlatformConstants constants;
    EXPECT_TRUE(GetCurrentPlatformConstants(constants));
    OwnedDescriptor descriptor(::open(directory.c_str(), constants.DirectoryOpenFlags()));
    FileStatusRecord status;
    EXPECT_TRUE(ReadFileStatus(descriptor.Get(), constants, status));
    return std::make_shared<SharedFileHandle>(std::move(descriptor), constants, status);
}

// Takes files and directories alike. The descriptor closes on return and the plain values remain,
// so the result is a snapshot that later changes do not touch.
FileStatusRecord StatusOf(const fs::path& path) {
    PlatformConstants constants;
    GetCurrentPlatformConstants(constants);
    OwnedDescriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    FileStatusRecord status;
    ReadFileStatus(descriptor.Get(), constants, status);
    return status;
}

TEST(SharedFileHandleTest, OnlyAnOpenDirectoryMakesAHandle) {
    Veltor::Testing::TempDirectory folder;
    std::ofstream(folder / "file") << "x";
    PlatformConstants constants;
    ASSERT_TRUE(GetCurrentPlatformConstants(constants));
    try {
        // The status is that of a real directory, so the closed descriptor alone is at fault. The
        // second attempt turns this round: an open descriptor, but the status of a regular file.
        SharedFileHandle(OwnedDescriptor(), constants, StatusOf(folder.Path()));
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "descriptor");
    }
    try {
        SharedFileHandle(OwnedDescriptor(::open((folder / "file").c_str(), O_RDONLY | O_CLOEXEC)), constants,
                         StatusOf(folder / "file"));
        ADD_FAILURE();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "status");
    }
}

TEST(SharedFileHandleTest, TheLastReleaseClosesOnceAndExtraReleasesCloseNothing) {
    Veltor::Testing::TempDirectory folder;
    std::ofstream(folder / "file") << "x";
    const auto handle = OpenHandle(folder.Path());
    const int descriptor = handle->Descriptor();
    // Two references now. The first Release leaves one and the descriptor stays open; the second
    // brings the count to zero and closes it.
    ASSERT_TRUE(handle->TryAddRef());
    handle->Release();
    EXPECT_EQ(handle->Descriptor(), descriptor);
    handle->Release();
    EXPECT_EQ(handle->Descriptor(), -1);
    // A count that has reached zero cannot be raised again: TryAddRef reports it and Acquire
    // throws.
    EXPECT_FALSE(handle->TryAddRef());
    EXPECT_THROW(handle->Acquire(), ObjectDisposedError);

    // The number is handed out again; a second close would close this file.
    const int reused = ::open((folder / "file").c_str(), O_RDONLY | O_CLOEXEC);
    // The system hands out the lowest free number, so the new file gets the one just closed. The
    // check below depends on that.
    ASSERT_EQ(reused, descriptor);
    handle->Release();
    handle->Release();
    // A closed descriptor would give -1 here; the flag shows that the extra releases left the new
    // file open.
    EXPECT_EQ(::fcntl(reused, F_GETFD), FD_CLOEXEC);
    ::close(reused);

    OwnedDescriptor reopened;
    // Filled with ones so that the failed reopen is seen to clear it.
    FileStatusRecord status(1, 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(handle->TryReopen(reopened, status));
    EXPECT_FALSE(reopened.IsOpen());
    EXPECT_EQ(status, FileStatusRecord());
}

TEST(SharedFileHandleTest, APathChainHoldsUntilAStepLeadsElsewhere) {
    Veltor::Testing::TempDirectory folder;
    const fs::path root = fs::canonical(folder.Path());
    fs::create_directories(root / "a/b");
    std::ofstream(root / "a/b/file") << "content";
    const auto handle = OpenHandle(root);

    OwnedDescriptor reopened;
    FileStatusRecord status;
    ASSERT_TRUE(handle->TryReopen(reopened, status));
    EXPECT_TRUE(status.SameFile(handle->Status()));
    // The reopened directory is the same one under a descriptor of its own, which can be closed
    // without touching the handle.
    EXPECT_NE(reopened.Get(), handle->Descriptor());

    const std::vector<std::string> segments{"a", "b", "file"};
    // Each entry is the directory in which the segment at the same index is looked up: "a" in
    // root, "b" in a, "file" in a/b. The final file is passed apart, so the chain is as long as
    // the segments.
    const std::vector<FileStatusRecord> chain{StatusOf(root), StatusOf(root / "a"), StatusOf(root / "a/b")};
    const FileStatusRecord file = StatusOf(root / "a/b/file");
    EXPECT_TRUE(handle->VerifyPathChain(segments, chain, file));
    // Two directories for three names do not match up, and an empty path proves nothing about the
    // file.
    EXPECT_FALSE(handle->VerifyPathChain(segments, std::span(chain).first(2), file));
    EXPECT_FALSE(handle->VerifyPathChain({}, {}, file));

    // A new directory takes the place of a/b and receives the very same file. The names still
    // resolve, but the third step no longer matches its recorded status. Keeping the old directory
    // as a/old stops the system from giving its inode to the new one.
    fs::rename(root / "a/b", root / "a/old");
    fs::create_directory(root / "a/b");
    fs::rename(root / "a/old/file", root / "a/b/file");
    EXPECT_FALSE(handle->VerifyPathChain(segments, chain, file));
    handle->Release();
}

TEST(DescriptorStreamTest, ABufferedStreamKeepsItsPositionAcrossSmallReadsAndSeeks) {
    Veltor::Testing::TempDirectory folder;
    std::ofstream(folder / "file") << "0123456789";
    // With a buffer of four, the first read takes three of the bytes 0 to 3. The next returns the
    // single byte left over instead of refilling, so callers must expect short reads before the
    // end.
    DescriptorStream stream(OwnedDescriptor(::open((folder / "file").c_str(), O_RDONLY | O_CLOEXEC)), 4);
    std::array<uint8_t, 3> three{};
    EXPECT_EQ(stream.Read(three), 3);
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.Read(three), 1);
    EXPECT_EQ(three[0], '3');
    EXPECT_EQ(stream.Position(), 4);
    stream.SetPosition(8);
    EXPECT_EQ(stream.Read(three), 2);
    EXPECT_EQ(three[1], '9');
    EXPECT_EQ(stream.Read(three), 0);
    std::array<uint8_t, 8> wide{};
    stream.SetPosition(1);
    // A request wider than the buffer is still met in one call: bytes 1 to 8, which leaves the
    // position at 9.
    EXPECT_EQ(stream.Read(wide), 8);
    EXPECT_EQ(wide[0], '1');
    EXPECT_EQ(stream.Position(), 9);
}

TEST(DescriptorStreamTest, WritesLandWhereTheReaderIsAndEachAccessKeepsToItsKind) {
    Veltor::Testing::TempDirectory folder;
    const fs::path path = folder / "file";
    std::ofstream(path) << "0123456789";
    const std::array<uint8_t, 2> ab{'a', 'b'};
    {
        DescriptorStream both(OwnedDescriptor(::open(path.c_str(), O_RDWR | O_CLOEXEC)), DescriptorAccess::ReadWrite,
                              4);
        std::array<uint8_t, 3> three{};
        EXPECT_EQ(both.Read(three), 3);
        // The buffer holds one byte more than was read; the write comes after the three.
        both.Write(ab);
        // Three bytes read plus two written. The file now holds 012ab56789, so the next read
        // starts at '5', and cutting it to six bytes leaves 012ab5.
        EXPECT_EQ(both.Position(), 5);
        EXPECT_EQ(both.Read(three), 3);
        EXPECT_EQ(three[0], '5');
        both.SetLength(6);
        EXPECT_EQ(both.Length(), 6);
    }
    std::string text;
    std::getline(std::ifstream(path), text);
    EXPECT_EQ(text, "012ab5");

    // Without an access argument the stream is for reading.
    DescriptorStream reader(OwnedDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)));
    EXPECT_FALSE(reader.CanWrite());
    EXPECT_THROW(reader.Write(ab), NotSupportedError);
    EXPECT_THROW(reader.SetLength(0), NotSupportedError);
    DescriptorStream writer(OwnedDescriptor(::open(path.c_str(), O_WRONLY | O_CLOEXEC)), DescriptorAccess::Write);
    EXPECT_FALSE(writer.CanRead());
    std::array<uint8_t, 1> one{};
    EXPECT_THROW(writer.Read(one), NotSupportedError);
    writer.Write(ab);
    writer.Close();
    // Writing was allowed on this stream until Close, so the error is the disposed one, not the
    // one for a wrong kind of access.
    EXPECT_THROW(writer.Write(ab), ObjectDisposedError);
}

} // namespace SharedFileHandleTests
