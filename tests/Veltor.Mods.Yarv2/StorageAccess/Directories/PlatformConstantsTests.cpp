/*
 * Checks the per-platform numbers used for opening files and decoding a native status record, and
 * the records decoded with them. GetPlatformConstants looks up open flags, field offsets and
 * widths; ReadFileStatus uses them to turn a descriptor into a FileStatusRecord, and
 * ReadNativeUnsigned extracts the single numbers. The expected values are compared with the
 * system's own headers and stat call where the test runs, and with fixed tables for the other
 * platforms.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryOpenOptions.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace PlatformConstantsTests {

using P = StoragePlatform;
using A = ProcessorArchitecture;

// An empty expected value marks a combination that must be refused.
struct Row {
    P platform;
    A architecture;
    PlatformConstants expected;
};

// The order is directory flags, file flags, then offset and width of device, inode, mode and link
// count, and last the offsets of size, modified seconds and nanoseconds, changed seconds and
// nanoseconds. Here the mode is two bytes wide at offset 4.
constexpr PlatformConstants Darwin{0x1100100, 0x1000104, 0, 4, 8, 8, 4, 2, 6, 2, 96, 48, 56, 64, 72};
constexpr PlatformConstants LinuxX64{0xB0000, 0xA0800, 0, 8, 8, 8, 24, 4, 16, 8, 48, 88, 96, 104, 112};
// Apart from the flags, this differs from x64 in mode and link count: the mode sits at 16 and the
// count at 20 with four bytes, where x64 has the count at 16 with eight bytes and the mode at 24.
constexpr PlatformConstants LinuxArm64{0x8C000, 0x88800, 0, 8, 8, 8, 16, 4, 20, 4, 48, 88, 96, 104, 112};

TEST(PlatformConstantsTest, TheTableListsFourRowsAndRefusesEveryOtherCombination) {
    const Row rows[] = {
        {P::Darwin, A::X64, Darwin},      {P::Darwin, A::Arm64, Darwin}, {P::Linux, A::X64, LinuxX64},
        {P::Linux, A::Arm64, LinuxArm64}, {P::Linux, A::X86, {}},        {P::Linux, A::Arm, {}},
        {P::Darwin, A::X86, {}},          {P::Windows, A::X64, {}},      {P::Unknown, A::X64, {}},
        {P::Linux, A::Unknown, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.platform) << "/" << static_cast<int>(row.architecture));
        // Filled beforehand, so that a refusal is seen to clear it.
        PlatformConstants constants = Darwin;
        // The lookup must return false for exactly those rows whose expected value is empty.
        EXPECT_EQ(GetPlatformConstants(row.platform, row.architecture, constants), row.expected != PlatformConstants());
        EXPECT_EQ(constants, row.expected);
    }
}

TEST(PlatformConstantsTest, TheRunningRowIsTheLinuxRowOfThisArchitecture) {
    PlatformConstants current;
    ASSERT_TRUE(GetCurrentPlatformConstants(current));
    PlatformConstants options;
    ASSERT_TRUE(DirectoryOpenOptions::Query(options));
    EXPECT_EQ(options, current);
    // Compared with the flags of the system headers, so a wrong literal in the table cannot
    // confirm itself. O_NOFOLLOW refuses a link as the last name, and O_NONBLOCK keeps the open
    // from waiting on a FIFO.
    EXPECT_EQ(current.DirectoryOpenFlags(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    EXPECT_EQ(current.FileOpenFlags(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
#if defined(__x86_64__)
    EXPECT_EQ(current, LinuxX64);
    EXPECT_EQ(current.DirectoryOpenFlags(), 0xB0000);
    EXPECT_EQ(current.FileOpenFlags(), 0xA0800);
    // Comparing whole values would not notice an accessor that returns the wrong field, so each
    // one is read by name and checked against its literal.
    const std::array<int32_t, 13> layout{current.DeviceOffset(),
                                         current.DeviceWidth(),
                                         current.InodeOffset(),
                                         current.InodeWidth(),
                                         current.ModeOffset(),
                                         current.ModeWidth(),
                                         current.LinkCountOffset(),
                                         current.LinkCountWidth(),
                                         current.SizeOffset(),
                                         current.ModifiedSecondsOffset(),
                                         current.ModifiedNanosecondsOffset(),
                                         current.ChangedSecondsOffset(),
                                         current.ChangedNanosecondsOffset()};
    EXPECT_EQ(layout, (std::array<int32_t, 13>{0, 8, 8, 8, 24, 4, 16, 8, 48, 88, 96, 104, 112}));
#elif defined(__aarch64__)
    EXPECT_EQ(current, LinuxArm64);
#endif
}

TEST(FileStatusRecordTest, EqualsIgnoresLinksAndPermissionsAndSameFileOnlyLooksAtIdentity) {
    // Device 7, inode 42, a regular file with permissions 0644, one link, ten bytes, modified at
    // 100 s and 5 ns, changed at 200 s and 6 ns.
    const FileStatusRecord base(7, 42, 0100644, 1, 10, 100, 5, 200, 6);
    struct Case {
        const char* what;
        FileStatusRecord other;
        bool sameFile;
        bool equals;
    };
    // Each row after the first changes one field of base. Device, inode and file type make up the
    // identity; size and the four time fields count for Equals alone. The last row keeps
    // permissions 0644 but turns the type into a directory, which makes it another file.
    const Case cases[] = {
        {"itself", base, true, true},
        {"link count", {7, 42, 0100644, 3, 10, 100, 5, 200, 6}, true, true},
        {"permissions", {7, 42, 0100600, 1, 10, 100, 5, 200, 6}, true, true},
        {"size", {7, 42, 0100644, 1, 11, 100, 5, 200, 6}, true, false},
        {"modified seconds", {7, 42, 0100644, 1, 10, 101, 5, 200, 6}, true, false},
        {"modified nanoseconds", {7, 42, 0100644, 1, 10, 100, 6, 200, 6}, true, false},
        {"changed seconds", {7, 42, 0100644, 1, 10, 100, 5, 201, 6}, true, false},
        {"changed nanoseconds", {7, 42, 0100644, 1, 10, 100, 5, 200, 7}, true, false},
        {"inode", {7, 43, 0100644, 1, 10, 100, 5, 200, 6}, false, false},
        {"device", {8, 42, 0100644, 1, 10, 100, 5, 200, 6}, false, false},
        {"file type", {7, 42, 040644, 1, 10, 100, 5, 200, 6}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(base.SameFile(c.other), c.sameFile);
        EXPECT_EQ(base.Equals(c.other), c.equals);
        // Asked the other way round as well, since equality must be symmetric.
        EXPECT_EQ(c.other.Equals(base), c.equals);
    }
    EXPECT_TRUE(base.IsRegularFile());
    EXPECT_FALSE(base.IsDirectory());
    // A default record has no file type, so a status that was never filled passes for neither a
    // file nor a directory.
    const FileStatusRecord none;
    EXPECT_FALSE(none.IsRegularFile());
    EXPECT_FALSE(none.IsDirectory());
}

TEST(ReadFileStatusTest, ReadsFilesDirectoriesAndFifosAsTheSystemSeesThem) {
    Veltor::Testing::TempDirectory folder;
    const std::filesystem::path file = folder / "file";
    std::ofstream(file, std::ios::binary) << "twelve bytes";
    const std::filesystem::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PlatformConstants constants;
    ASSERT_TRUE(GetCurrentPlatformConstants(constants));

    const int fileDescriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int directoryDescriptor = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without O_NONBLOCK, opening a FIFO for reading would wait for a writer, and this test has
    // none.
    const int fifoDescriptor = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fileDescriptor, 0);
    ASSERT_GE(directoryDescriptor, 0);
    ASSERT_GE(fifoDescriptor, 0);

    FileStatusRecord status;
    ASSERT_TRUE(ReadFileStatus(fileDescriptor, constants, status));
    struct stat native {};
    ASSERT_EQ(::stat(file.c_str(), &native), 0);
    // The size is the literal 12, the length of "twelve bytes"; the other fields come from the
    // system's own stat call.
    EXPECT_EQ(status,
              FileStatusRecord(native.st_dev, native.st_ino, native.st_mode, native.st_nlink, 12, native.st_mtim.tv_sec,
                               native.st_mtim.tv_nsec, native.st_ctim.tv_sec, native.st_ctim.tv_nsec));
    EXPECT_TRUE(status.IsRegularFile());

    ASSERT_TRUE(ReadFileStatus(directoryDescriptor, constants, status));
    EXPECT_TRUE(status.IsDirectory());
    EXPECT_FALSE(status.IsRegularFile());

    ASSERT_TRUE(ReadFileStatus(fifoDescriptor, constants, status));
    EXPECT_FALSE(status.IsDirectory());
    EXPECT_FALSE(status.IsRegularFile());

    for (const int descriptor : {fileDescriptor, directoryDescriptor, fifoDescriptor}) ::close(descriptor);
    // Filled with non-zero values so that the clearing shows: the descriptor is closed by now, the
    // read fails, and the output must be reset instead of keeping old data.
    status = FileStatusRecord(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_FALSE(ReadFileStatus(fileDescriptor, constants, status));
    EXPECT_EQ(status, FileStatusRecord());
}

TEST(ReadFileStatusTest, NativeNumbersAreReadUnsignedAtTheirWidthAndInsideTheRecord) {
    const std::array<uint8_t, 10> bytes{0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0x01, 0x02};
    // The lowest byte comes first: FF FE reads as 0xFEFF, which is 65279. Read as signed it would
    // be -257.
    EXPECT_EQ(ReadNativeUnsigned(bytes, 0, 2), 0xFEFFu);
    EXPECT_EQ(ReadNativeUnsigned(bytes, 0, 4), 0xFCFDFEFFu);
    EXPECT_EQ(ReadNativeUnsigned(bytes, 0, 8), 0xF8F9FAFBFCFDFEFFull);
    // Offset 8 with width 2 ends exactly at the tenth byte and is the last pair that fits.
    EXPECT_EQ(ReadNativeUnsigned(bytes, 8, 2), 0x0201u);
    // Widths 2, 4 and 8 work above; these are refused, with the error naming the width even though
    // offset 0 is fine.
    for (const int32_t width : {0, 1, 3, 16}) {
        try {
            ReadNativeUnsigned(bytes, 0, width);
            ADD_FAILURE() << width;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "width");
        }
    }
    // Against ten bytes, -1 starts too early, 7 + 4 and 9 + 2 both end at 11, one byte too far,
    // and 10 + 4 ends at 14.
    for (const int32_t offset : {-1, 7, 9, 10}) {
        SCOPED_TRACE(offset);
        EXPECT_THROW(ReadNativeUnsigned(bytes, offset, offset == 9 ? 2 : 4), ArgumentOutOfRangeError);
    }

    // Constants of no platform cannot make a status read leave its record.
    Veltor::Testing::TempDirectory folder;
    const int descriptor = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    FileStatusRecord status;
    // Both sets copy the x64 layout except for one value: a device width of 3 here, a size offset
    // of 4096 below. The flags can be zero because the descriptor is already open.
    const PlatformConstants badWidth{0, 0, 0, 3, 8, 8, 24, 4, 16, 8, 48, 88, 96, 104, 112};
    const PlatformConstants farOffset{0, 0, 0, 8, 8, 8, 24, 4, 16, 8, 4096, 88, 96, 104, 112};
    // Unusable constants throw, whereas a failing system call returns false as in the test above.
    EXPECT_THROW(ReadFileStatus(descriptor, badWidth, status), ArgumentOutOfRangeError);
    EXPECT_THROW(ReadFileStatus(descriptor, farOffset, status), ArgumentOutOfRangeError);
    ::close(descriptor);
}

} // namespace PlatformConstantsTests
