/*
 * Runs the memory and file streams through the same basic contract: reading, writing, seeking, and
 * the errors for misuse. A closed stream throws a disposed error, while an operation the stream
 * was not opened for throws a not-supported error. File streams are opened in nested scopes so
 * that the writer is destroyed before the file is opened again. The last test looks at permissions
 * and name clashes through the file system itself.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>

namespace Veltor {
namespace StreamTests {

// Reads until a read returns 0, which marks the end. The three-byte chunk means that four
// remaining bytes need at least two reads.
std::vector<uint8_t> ReadRest(Stream& s) {
    std::vector<uint8_t> out;
    uint8_t chunk[3];
    while (int32_t n = s.Read(chunk)) out.insert(out.end(), chunk, chunk + n);
    return out;
}

TEST(MemoryStream, ReadsWritesAndSeeks) {
    MemoryStream s;
    const uint8_t data[] = {1, 2, 3, 4, 5};
    s.Write(data);
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(s.Seek(-2, SeekOrigin::End), 3);
    EXPECT_EQ(ReadRest(s), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(s.ReadByte(), -1);

    s.SetPosition(7); // writing past the end fills the gap with zeros
    s.WriteByte(9);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 0, 0, 9}));
    // The position is 8 after the write at 7, so going back 9 would land at -1.
    EXPECT_THROW(s.Seek(-9, SeekOrigin::Current), InvalidOperationError);

    uint8_t array[4] = {};
    s.SetPosition(0);
    EXPECT_EQ(s.Read(array, 1, 3), 3);
    EXPECT_EQ(array[1], 1);
    // 2 + 3 exceeds the four elements, so the range is refused.
    EXPECT_THROW(s.Read(array, 2, 3), ArgumentOutOfRangeError);
    EXPECT_THROW(s.Read(array, -1, 1), ArgumentOutOfRangeError);

    s.Close();
    EXPECT_FALSE(s.CanRead());
    EXPECT_THROW(s.ReadByte(), ObjectDisposedError);
}

TEST(MemoryStream, ReadOnlyBytesRefuseWrites) {
    MemoryStream s({1, 2}, false);
    EXPECT_FALSE(s.CanWrite());
    EXPECT_THROW(s.WriteByte(1), NotSupportedError);
    EXPECT_THROW(s.SetLength(0), NotSupportedError);
    // The refused SetLength(0) left the bytes and the position as they were.
    EXPECT_EQ(s.ReadByte(), 1);
}

TEST(FileStream, WritesThenReadsAFile) {
    Testing::TempDirectory dir;
    {
        FileStream out(dir / "data.bin", FileOpenMode::Create);
        const uint8_t data[] = {10, 20, 30, 40};
        out.Write(data);
        EXPECT_FALSE(out.CanRead());
        EXPECT_THROW(out.ReadByte(), NotSupportedError);
    }
    {
        FileStream append(dir / "data.bin", FileOpenMode::Append);
        // Lands after the four existing bytes, which makes the length 5 below.
        append.WriteByte(50);
    }
    FileStream in(dir / "data.bin", FileOpenMode::Read);
    EXPECT_EQ(in.Length(), 5);
    in.Seek(1, SeekOrigin::Begin);
    EXPECT_EQ(ReadRest(in), (std::vector<uint8_t>{20, 30, 40, 50}));
    EXPECT_EQ(in.Position(), 5);
    EXPECT_THROW(in.WriteByte(1), NotSupportedError);
    in.Close();
    EXPECT_THROW(in.Length(), ObjectDisposedError);

    EXPECT_THROW(FileStream(dir / "missing.bin", FileOpenMode::Read), FileNotFoundError);
    EXPECT_THROW(FileStream(dir.Path(), FileOpenMode::Read), IoError);
}

TEST(FileStream, APrivateFileIsOwnerOnlyFromTheStartAndNeverReplacesAName) {
    Testing::TempDirectory dir;
    // With a umask of 0 nothing is masked out, so the 0600 seen below must come from the mode the
    // stream asks for. The umask belongs to the whole process, hence the restore.
    const mode_t previous = ::umask(0); // the mode must not depend on a strict umask
    {
        FileStream out(dir / "secret.tmp", FileOpenMode::CreatePrivate);
        struct stat info {};
        // Taken while the stream is still open, so permissions tightened only on closing would
        // fail here.
        ASSERT_EQ(::stat((dir / "secret.tmp").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_TRUE(out.CanWrite());
        EXPECT_FALSE(out.CanRead());
    }
    ::umask(previous);
    EXPECT_THROW(FileStream(dir / "secret.tmp", FileOpenMode::CreatePrivate), IoError);
    std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "link.tmp");
    // The link points to a file that does not exist. Following it would create that file, which
    // the next check rules out.
    EXPECT_THROW(FileStream(dir / "link.tmp", FileOpenMode::CreatePrivate), IoError);
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.txt"));
}

} // namespace StreamTests
} // namespace Veltor
