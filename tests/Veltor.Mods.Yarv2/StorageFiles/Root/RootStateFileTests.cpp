/*
 * Tests the state file and the lock file that stand beside a storage root, by writing, reading and
 * locking them in a temporary folder. The functions under test take the folder's descriptor and
 * find their files by name below it. The state tests damage or interrupt a record and expect
 * either the whole record or a refusal with cleared numbers. The lock tests check which directory
 * entries may be locked, and that a held lock shuts out a second holder in this process or
 * another.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootStateFile.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"

#include "tests/TestSupport/Files/FileText.h"
#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::OpenDescriptorCount;
using Veltor::Testing::ReadFileText;
using Veltor::Testing::WriteFileText;

namespace RootStateFileTests {

namespace fs = std::filesystem;

// The system's calls, with the failures a test asks for.
class Calls : public PosixDescriptorCalls {
public:
    int Sync(int descriptor) const override {
        // Noted before the failure is decided, so a sync of the watched directory counts even if
        // it then fails. The default of -1 matches no open descriptor.
        syncedDirectory = syncedDirectory || descriptor == watched;
        // Counts down, so a value of 1 fails the next sync and lets later ones through.
        if (failSyncs > 0) {
            --failSyncs;
            errno = EIO;
            return -1;
        }
        return PosixDescriptorCalls::Sync(descriptor);
    }
    int RenameAt(int a, const char* from, int b, const char* to) const override {
        if (failRename) {
            errno = EIO;
            return -1;
        }
        return PosixDescriptorCalls::RenameAt(a, from, b, to);
    }
    // Mutable because the overridden calls are const and still have to change it.
    mutable int failSyncs = 0;
    bool failRename = false;
    int watched = -1;
    mutable bool syncedDirectory = false;
};

struct Folder {
    Veltor::Testing::TempDirectory temp;
    fs::path path = temp.Path();
    int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    PlatformConstants constants;
    Calls calls;

    Folder() { GetCurrentPlatformConstants(constants); }
    ~Folder() { ::close(descriptor); }

    fs::path StatePath() const { return path / std::string(RootStateFile::Name); }
    fs::path LockPath() const { return path / std::string(RootLockFile::Name); }
    // Drops the device and inode for tests that look only at the identifier and the state.
    bool Read(StorageId& id, int32_t& state) {
        int64_t device = 0;
        int64_t inode = 0;
        return ReadRootStateFile(descriptor, constants, id, state, device, inode, calls);
    }
};

std::string Text(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// Bytes changed under the digest, sealed again so that only the change
// itself can be what a reader refuses.
std::string Resealed(std::string bytes) {
    // The digest covers bytes 0 to 53 and fills bytes 54 to 85 of the 86-byte file.
    const auto digest =
        RecordCodec::FrameDigest(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), 54));
    std::copy(digest.begin(), digest.end(), bytes.begin() + 54);
    return bytes;
}

TEST(RootStateFileTest, AWrittenStateReadsBackWhole) {
    Folder f;
    const StorageId id = StorageId::New();
    ::umask(0);
    // A negative device and an inode with eight different bytes would expose a lost sign, a cut to
    // 32 bits or swapped bytes. The umask is 0 here, so the private mode checked below is the
    // writer's own doing.
    ASSERT_TRUE(WriteRootStateFileIn(f.descriptor, f.calls, id, 1, -5, 0x0102030405060708, true));
    ::umask(022);
    EXPECT_EQ(fs::file_size(f.StatePath()), RootStateFile::Size);
    EXPECT_EQ(fs::status(f.StatePath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(f.path / std::string(RootStateFile::TemporaryName)));
    StorageId readId;
    int32_t state = 0;
    int64_t device = 0;
    int64_t inode = 0;
    ASSERT_TRUE(ReadRootStateFile(f.descriptor, f.constants, readId, state, device, inode));
    EXPECT_EQ(readId, id);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(device, -5);
    EXPECT_EQ(inode, 0x0102030405060708);

    // A create never replaces a state; a rewrite does, and needs one.
    EXPECT_FALSE(WriteRootStateFileIn(f.descriptor, f.calls, id, 2, 0, 0, true));
    ASSERT_TRUE(WriteRootStateFileIn(f.descriptor, f.calls, id, 2, 0, 0, false));
    ASSERT_TRUE(f.Read(readId, state));
    EXPECT_EQ(state, 2);
    fs::remove(f.StatePath());
    EXPECT_FALSE(WriteRootStateFileIn(f.descriptor, f.calls, id, 2, 0, 0, false));
}

TEST(RootStateFileTest, ARewriteCutShortKeepsTheStateBefore) {
    const StorageId id = StorageId::New();
    struct Case {
        const char* name;
        std::function<void(Calls&)> fail;
    };
    const Case cases[] = {
        {"file sync", [](Calls& c) { c.failSyncs = 1; }},
        {"rename", [](Calls& c) { c.failRename = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        ASSERT_TRUE(WriteRootStateFileIn(f.descriptor, f.calls, id, 1, 3, 4, true));
        const std::string before = ReadFileText(f.StatePath());
        // Switched on only after the first state was written. Both faults strike before the new
        // file takes over the name, so the old bytes must still be there and the temporary gone.
        c.fail(f.calls);
        EXPECT_FALSE(WriteRootStateFileIn(f.descriptor, f.calls, id, 2, 3, 4, false));
        EXPECT_EQ(ReadFileText(f.StatePath()), before);
        EXPECT_FALSE(fs::exists(f.path / std::string(RootStateFile::TemporaryName)));
    }
}

TEST(RootStateFileTest, EveryFaultOfTheFileIsRefused) {
    const StorageId id = StorageId::New();
    const std::string good = Text(RootStateFile::Encode(id, 2, 1, 2));
    auto changed = [&](std::size_t index, char value) {
        std::string bytes = good;
        bytes[index] = value;
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        // Tells whether the identifier is handed out although the read fails. It is where the
        // fields are well formed and only the digest does not match; it stays zero where length or
        // a field is wrong.
        bool idKept;
    };
    // Resealed cases can fail only by their field, the others only by their digest. State 3 at
    // byte 5 with a new digest is refused for its value, while state 2 changed to 1 is a valid
    // value and is refused for the old digest.
    const Case cases[] = {
        {"85 bytes", good.substr(0, 85), false},
        {"87 bytes", good + "x", false},
        {"magic", Resealed(changed(0, 'X')), false},
        {"version 2", Resealed(changed(4, 2)), false},
        {"state 0", Resealed(changed(5, 0)), false},
        {"state 3", Resealed(changed(5, 3)), false},
        {"zero identifier", Resealed(good.substr(0, 6) + std::string(32, '0') + good.substr(38)), false},
        {"upper-case digit", Resealed(changed(6, 'G')), false},
        {"changed state byte", changed(5, 1), true},
        {"changed identifier", changed(20, good[20] == 'a' ? 'b' : 'a'), true},
        {"changed device", changed(40, 9), true},
        {"changed inode", changed(53, 9), true},
        {"changed digest", changed(85, static_cast<char>(good[85] ^ 1)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        WriteFileText(f.StatePath(), c.bytes);
        StorageId readId;
        // Starts at 7 so that the zeros expected below prove that a refused read clears its
        // outputs and does not just leave them.
        int32_t state = 7;
        int64_t device = 7;
        int64_t inode = 7;
        EXPECT_FALSE(ReadRootStateFile(f.descriptor, f.constants, readId, state, device, inode));
        EXPECT_EQ(state, 0);
        EXPECT_EQ(device, 0);
        EXPECT_EQ(inode, 0);
        EXPECT_EQ(!readId.IsZero(), c.idKept);
    }

    Folder f;
    WriteFileText(f.path / "real", good);
    // The content is good from here on; only the kind of entry is at fault. A symbolic link is
    // refused, and so is a file with two names.
    fs::create_symlink(f.path / "real", f.StatePath());
    StorageId readId;
    int32_t state = 0;
    EXPECT_FALSE(f.Read(readId, state));
    fs::remove(f.StatePath());
    fs::create_hard_link(f.path / "real", f.StatePath());
    EXPECT_FALSE(f.Read(readId, state));
    fs::remove(f.StatePath());
    // The rename leaves the same file with a single name, and now it reads. The refusals above
    // were therefore not about its bytes.
    fs::rename(f.path / "real", f.StatePath());
    EXPECT_TRUE(f.Read(readId, state));
}

TEST(RootLockFileTest, OnlyAPlainSingleFileIsLocked) {
    struct Case {
        const char* name;
        std::function<void(const Folder&)> lay;
    };
    const Case cases[] = {
        {"link",
         [](const Folder& f) {
             WriteFileText(f.path / "real", "");
             fs::create_symlink(f.path / "real", f.LockPath());
         }},
        {"dangling link", [](const Folder& f) { fs::create_symlink(f.path / "nowhere", f.LockPath()); }},
        {"directory", [](const Folder& f) { fs::create_directory(f.LockPath()); }},
        {"hard link",
         [](const Folder& f) {
             WriteFileText(f.path / "real", "");
             fs::create_hard_link(f.path / "real", f.LockPath());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        c.lay(f);
        // Taken after the entry is laid, so any difference later is a descriptor that the refused
        // attempt left open.
        const std::size_t before = OpenDescriptorCount();
        std::unique_ptr<FileLock> lock;
        EXPECT_FALSE(TryOpenLockFileIn(f.descriptor, f.constants, lock, f.calls));
        EXPECT_EQ(lock, nullptr);
        EXPECT_EQ(OpenDescriptorCount(), before);
        // Creating the lock file through the dangling link would have made this target.
        EXPECT_FALSE(fs::exists(f.path / "nowhere"));
    }
}

TEST(RootLockFileTest, AMissingLockFileIsMadePrivateAndTheLockExcludesEveryOtherHolder) {
    Folder f;
    // Lets the test see that the folder itself is synced once the lock file is made; a new name is
    // not sure to survive a crash before that.
    f.calls.watched = f.descriptor;
    std::unique_ptr<FileLock> first;
    ::umask(0);
    ASSERT_TRUE(TryOpenLockFileIn(f.descriptor, f.constants, first, f.calls));
    ::umask(022);
    EXPECT_EQ(fs::status(f.LockPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(f.calls.syncedDirectory);

    const std::size_t before = OpenDescriptorCount();
    std::unique_ptr<FileLock> second;
    // This second attempt comes from the same process. A lock owned by the process as a whole
    // would let it through, so the lock has to belong to the opened file.
    EXPECT_FALSE(TryOpenLockFileIn(f.descriptor, f.constants, second, f.calls));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(OpenDescriptorCount(), before);
    first.reset();
    EXPECT_TRUE(TryOpenLockFileIn(f.descriptor, f.constants, second, f.calls));
    // A descriptor that is no folder gives a plain refusal.
    EXPECT_FALSE(TryOpenLockFileIn(-1, f.constants, first, f.calls));
}

TEST(RootLockFileTest, ALockHeldByAnotherProcessIsRefused) {
    Folder f;
    // The ready pipe carries the child's answer and the release pipe holds the child back, so the
    // order of events needs no waiting by time.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<FileLock> held;
        // The child opens the lock file itself after the fork, so it shares no opened lock file
        // with the parent.
        const char answer = TryOpenLockFileIn(f.descriptor, f.constants, held) ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        // Blocks here with the lock held until the parent has made its attempt.
        char go = 0;
        (void)!::read(release[0], &go, 1);
        ::_exit(0);
    }
    char answer = 0;
    // Blocks until the child has answered, so the attempt below is sure to meet a held lock.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    std::unique_ptr<FileLock> lock;
    EXPECT_FALSE(TryOpenLockFileIn(f.descriptor, f.constants, lock));
    (void)!::write(release[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child left through _exit without destroying its lock object. The system dropped the lock
    // with the child's descriptors, so a holder that dies does not shut others out.
    EXPECT_TRUE(TryOpenLockFileIn(f.descriptor, f.constants, lock));
    for (int descriptor : {ready[0], ready[1], release[0], release[1]}) ::close(descriptor);
}

} // namespace RootStateFileTests
