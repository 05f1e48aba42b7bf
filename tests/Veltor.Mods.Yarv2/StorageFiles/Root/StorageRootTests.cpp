/*
 * Checks how a storage root opens, creates directories, replaces files and clears leftovers, on a
 * real folder with faults put in at chosen points. RootFixture lays the folder and supplies hooks,
 * system calls, store and lease; its observer lets a test act at a numbered step inside an
 * operation. Many tests run twice, once in descriptor mode and once in path mode, and expect the
 * same results. A write passes steps 0 to 7 with the rename between 3 and 4: a failure before the
 * rename keeps the old file, a later one is reported as committed. Descriptor counts taken around
 * refused operations show leaks.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/PlatformConstantsSource.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace StorageRootTests {

namespace fs = std::filesystem;

// The iterator's own descriptor is counted too, but in each call alike, so two counts can be
// compared. It relies on /proc and so on Linux.
std::size_t OpenDescriptorCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// The stream is a temporary and is closed at the end of the statement, so the bytes are in the
// file when this returns. An existing file is cut and rewritten in place, not replaced by a new
// one.
void PutFile(const fs::path& path, std::string_view content) { std::ofstream(path, std::ios::binary) << content; }

// A file that cannot be opened reads as an empty string, so a check for empty content does not
// prove that the file exists.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Sorted by bytes, since the iterator's order is not fixed and tests compare with literal lists.
std::vector<std::string> NamesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TemporariesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const std::string& name : NamesIn(directory))
        if (StorageRoot::IsTemporaryName(name)) names.push_back(name);
    return names;
}

class PathHook : public StoragePathHook {
public:
    StorageOutcome Check(const std::string& path, bool isDirectory) override {
        // Recorded before the refusal is decided, so refused calls are in the list as well.
        calls.emplace_back(path, isDirectory);
        // A recognisable error, which lets a test tell whether the hook's own answer reached the
        // caller.
        if (refuse) return StorageOutcome::Failure(StorageResult::Kind27Code14());
        return StorageOutcome::Success();
    }
    std::vector<std::pair<std::string, bool>> calls;
    bool refuse = false;
};

class DirectoryHook : public StorageDirectoryHook {
public:
    StorageOutcome Changed(const std::string& path) override {
        // Holds the directories reported as changed, in order, including those whose report is
        // then refused.
        paths.push_back(path);
        if (refuse) return StorageOutcome::Failure(StorageResult::Kind27Code14());
        return StorageOutcome::Success();
    }
    std::vector<std::string> paths;
    bool refuse = false;
};

// The system's calls, except those a test makes fail.
class FaultyCalls : public PosixDescriptorCalls {
public:
    int Sync(int descriptor) const override {
        // Counts attempts, whether they fail or not, so a test can require that there was no sync
        // at all.
        ++syncs;
        if (failSync) {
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
    int MakeDirectoryAt(int directory, const char* name, mode_t mode) const override {
        if (failMakeDirectory) {
            errno = EIO;
            return -1;
        }
        return PosixDescriptorCalls::MakeDirectoryAt(directory, name, mode);
    }
    int OpenAtWithMode(int directory, const char* name, int flags, mode_t mode) const override {
        ++creates;
        // Gives the error an exclusive create gives for a name that is taken, and counts down so
        // that a chosen number of attempts fail before one goes through.
        if (collisions > 0) {
            --collisions;
            errno = EEXIST;
            return -1;
        }
        return PosixDescriptorCalls::OpenAtWithMode(directory, name, flags, mode);
    }
    // The counters are mutable because the system calls are const; the fault switches are set only
    // from outside.
    mutable int syncs = 0;
    mutable int creates = 0;
    mutable int collisions = 0;
    bool failSync = false;
    bool failRename = false;
    bool failMakeDirectory = false;
};

struct Reply : StoreReply {};

// Has no successful answer to give, so the operations tested here must manage without one.
struct NullStore : StoreRequest {
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(StorageResult::Kind39Code0());
    }
};

// The two ways a root works: descriptor mode where the platform's
// constants load, path mode where a source answers that they do not.
enum class Mode { Descriptor, Path };

// The test framework finds this by argument lookup and uses it to print the parameter in messages.
void PrintTo(Mode mode, std::ostream* out) { *out << (mode == Mode::Descriptor ? "descriptor mode" : "path mode"); }

// Kept apart from PrintTo because a test name may hold only letters, digits and underscores, while
// the printed text has a space.
std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
    return info.param == Mode::Descriptor ? "Descriptor" : "Path";
}

// Answers that the constants cannot be loaded, which sends the root into path mode. With admits
// off there is no mode left and the open is refused.
struct NoConstants : PlatformConstantsSource {
    bool Load(PlatformConstants& constants) const override {
        constants = PlatformConstants();
        return false;
    }
    bool AdmitsPathMode() const override { return admits; }
    bool admits = true;
};

// The folder has to exist for realpath to resolve it. Opening refuses a root that is itself a
// link, and the paths given to the hooks are compared as text, so the base must be in its final
// form.
fs::path ResolvedTemp(const Veltor::Testing::TempDirectory& temp) {
    char resolved[PATH_MAX];
    return fs::path(::realpath(temp.Path().c_str(), resolved));
}

// Declared in the order of need, as members are built from top to bottom: rootPath uses base,
// session uses store, lease uses session. Opened roots get plain pointers to calls, store and
// noConstants, so a root must not be used after its fixture is gone.
struct RootFixture {
    Veltor::Testing::TempDirectory temp;
    fs::path base = ResolvedTemp(temp);
    fs::path rootPath = base / "store";
    std::shared_ptr<PathHook> pathHook = std::make_shared<PathHook>();
    std::shared_ptr<DirectoryHook> directoryHook = std::make_shared<DirectoryHook>();
    FaultyCalls calls;
    std::shared_ptr<NullStore> store = std::make_shared<NullStore>();
    std::shared_ptr<SessionHandle> session = std::make_shared<SessionHandle>(store, std::make_shared<Reply>());
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(session, std::make_shared<int>(1), nullptr);
    StepObserver observer;
    StorageId id = StorageId::New();
    Mode mode;
    NoConstants noConstants;

    explicit RootFixture(Mode rootMode = Mode::Descriptor) : mode(rootMode) {
        fs::create_directory(rootPath);
        // The lock file beside the root is there already, so that opening
        // makes nothing these tests count.
        PutFile(base / std::string(RootLockFile::Name), "");
        // The gates admit only the session's current lease, so without this the gated operations
        // would be refused.
        session->SetCurrent(lease->State());
    }

    StorageRootOptions Options() {
        StorageRootOptions options;
        // Looks the observer up at each step, so a test may set, change or clear it after the root
        // is open.
        options.Observer = [this](int32_t step) {
            if (observer) observer(step);
        };
        options.Calls = &calls;
        options.Store = store.get();
        // In descriptor mode the source is left unset and the root finds the platform's constants
        // by itself.
        if (mode == Mode::Path) options.ConstantsSource = &noConstants;
        return options;
    }

    std::shared_ptr<StorageRoot> Open() {
        auto opened = StorageRoot::Open(rootPath.string(), pathHook, directoryHook, Options());
        EXPECT_TRUE(opened.Succeeded());
        return opened.Succeeded() ? opened.Value() : nullptr;
    }

    // A root like Open's, but mapping every record to the given path.
    std::shared_ptr<StorageRoot> OpenWithMapper(std::shared_ptr<const RecordPathMapper> mapper) {
        // In path mode there are no descriptors to give: both are -1, and the constants and status
        // records are empty.
        if (mode == Mode::Path)
            return std::make_shared<StorageRoot>(rootPath.string(), rootPath.string(), pathHook, directoryHook, nullptr,
                                                 -1, PlatformConstants(), FileStatusRecord(), -1, FileStatusRecord(),
                                                 std::string(), false, mapper, calls, store.get());
        PlatformConstants constants;
        EXPECT_TRUE(GetCurrentPlatformConstants(constants));
        int parent = -1;
        int root = -1;
        FileStatusRecord parentStatus;
        FileStatusRecord rootStatus;
        // Descriptor mode needs the parent as well as the root, each with the status it had when
        // opened, so that a later replacement of either can be noticed.
        EXPECT_TRUE(OpenAbsoluteDirectory(base.string(), constants, parent, parentStatus));
        EXPECT_TRUE(OpenAbsoluteDirectory(rootPath.string(), constants, root, rootStatus));
        return std::make_shared<StorageRoot>(rootPath.string(), rootPath.string(), pathHook, directoryHook, nullptr,
                                             root, constants, rootStatus, parent, parentStatus, "store", true, mapper,
                                             calls, store.get());
    }

    // Builds the name by hand instead of asking the code under test, so a change of the on-disk
    // name shows up. Each byte becomes two lower-case hex digits after the q- prefix; a byte of 10
    // gives 0a.
    fs::path ItemPath() const {
        std::string hex;
        for (uint8_t b : id.Bytes()) hex += fmt::format("{:02x}", b);
        return rootPath / "items" / ("q-" + hex);
    }
};

bool IsGeneric(const StorageOutcome& outcome) {
    // Success is ruled out first, so the error is read only from a failure.
    return !outcome.Succeeded() && outcome.Error() == StorageRoot::GenericResult();
}

// Ignores the record and returns the given path, which lets a test feed the root paths that a
// regular mapper need not produce.
struct FixedMapper : RecordPathMapper {
    explicit FixedMapper(std::string mapped) : path(std::move(mapped)) {}
    std::string RelativePath(const OperationRecord&) const override { return path; }
    std::string path;
};

// The three empty fixtures only group the tests by name; the state is in the RootFixture that each
// test builds from its parameter.
class StorageRootModesTest : public ::testing::TestWithParam<Mode> {};
class AtomicWriteTest : public ::testing::TestWithParam<Mode> {};
class DirectoryCreationTest : public ::testing::TestWithParam<Mode> {};
// Runs each test of the group once per mode. ModeName supplies the ending, as in
// BothModes/AtomicWriteTest.Name/Path.
INSTANTIATE_TEST_SUITE_P(BothModes, StorageRootModesTest, ::testing::Values(Mode::Descriptor, Mode::Path), ModeName);
INSTANTIATE_TEST_SUITE_P(BothModes, AtomicWriteTest, ::testing::Values(Mode::Descriptor, Mode::Path), ModeName);
INSTANTIATE_TEST_SUITE_P(BothModes, DirectoryCreationTest, ::testing::Values(Mode::Descriptor, Mode::Path), ModeName);

TEST_P(StorageRootModesTest, OpensOnlyAPlainDirectoryBelowAParent) {
    RootFixture f(GetParam());
    // A missing hook is a caller's mistake and raises, while a path that cannot serve as a root
    // gives a failed outcome.
    EXPECT_THROW(StorageRoot::Open(f.rootPath.string(), nullptr, f.directoryHook), ArgumentNullError);
    EXPECT_THROW(StorageRoot::Open(f.rootPath.string(), f.pathHook, nullptr), ArgumentNullError);

    fs::create_directory_symlink(f.rootPath, f.base / "linked");
    PutFile(f.base / "plain", "x");
    const std::size_t before = OpenDescriptorCount();
    // The top directory has no parent, and the others are a link to a good directory, a plain file
    // and a missing name. Each gets the same generic failure and leaves no descriptor open.
    for (const fs::path& path : {fs::path("/"), f.base / "linked", f.base / "plain", f.base / "missing"}) {
        SCOPED_TRACE(path.string());
        auto opened = StorageRoot::Open(path.string(), f.pathHook, f.directoryHook, f.Options());
        ASSERT_FALSE(opened.Succeeded());
        EXPECT_EQ(opened.Error(), StorageRoot::GenericResult());
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

TEST(StorageRootTest, PathModeIsReachedOnlyThroughASourceWithoutConstants) {
    RootFixture descriptor;
    EXPECT_TRUE(descriptor.Open()->DescriptorMode());

    RootFixture f(Mode::Path);
    const std::size_t before = OpenDescriptorCount();
    auto root = f.Open();
    EXPECT_FALSE(root->DescriptorMode());
    EXPECT_EQ(root->RootDescriptor(), -1);
    EXPECT_EQ(root->ParentDescriptor(), -1);
    EXPECT_EQ(root->Constants(), PlatformConstants());
    EXPECT_EQ(root->FullPath(), f.rootPath.string());
    // Path mode keeps no descriptor between operations, so the count has not moved.
    EXPECT_EQ(OpenDescriptorCount(), before);

    // A platform that cannot compare handles either keeps no root at all.
    f.noConstants.admits = false;
    auto refused = StorageRoot::Open(f.rootPath.string(), f.pathHook, f.directoryHook, f.Options());
    ASSERT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.Error(), StorageRoot::GenericResult());
}

TEST(StorageRootTest, ARootReplacedAfterOpenIsNoLongerValidAndEveryWalkFails) {
    RootFixture f;
    fs::create_directory(f.rootPath / "items");
    auto root = f.Open();
    ASSERT_TRUE(root->IsStillValid());
    // Puts a directory with the same name and the same content in place of the opened one. Only
    // its identity differs, and that has to be enough to stop the root.
    fs::rename(f.rootPath, f.base / "moved");
    fs::create_directory(f.rootPath);
    fs::create_directory(f.rootPath / "items");
    EXPECT_FALSE(root->IsStillValid());
    EXPECT_TRUE(IsGeneric(root->EnsureDirectory(OperationRecord::ItemOp12(f.id), nullptr, false)));
    const std::vector<uint8_t> data = Bytes("new");
    EXPECT_TRUE(IsGeneric(root->WriteFile(OperationRecord::Kind1(), &data, nullptr).Outcome));
    // Nothing may be written into the new directory, not even a temporary file.
    EXPECT_TRUE(NamesIn(f.rootPath / "items").empty());
    EXPECT_EQ(NamesIn(f.rootPath), std::vector<std::string>{"items"});
}

TEST_P(StorageRootModesTest, GatesAdmitOnlyTheirKindsAndTheCurrentLease) {
    RootFixture f(GetParam());
    // The directories are laid beforehand so that a refusal comes from the gate and not from a
    // missing parent.
    fs::create_directories(f.ItemPath() / "parts");
    const std::string journal = JournalName::New(3);
    fs::create_directories(f.rootPath / "journals" / journal);
    auto root = f.Open();
    const std::vector<uint8_t> data = Bytes("d");
    // Holds one expected answer per gate: ensuring the record's own directory, ensuring the
    // directory above it, and writing its file. Each record is tried on the three gates.
    struct Case {
        OperationRecord record;
        bool forRecord;
        bool parent;
        bool write;
    };
    const Case cases[] = {
        {OperationRecord::Kind0(), false, false, false},
        {OperationRecord::ItemOp23(f.id), false, false, false},
        {OperationRecord::ItemOp14(f.id, "data"), false, true, false},
        {OperationRecord::ItemOp12(f.id), true, false, false},
        {OperationRecord::ItemOp18(f.id), false, false, true},
        // A journal's link file: only the directory above it may be ensured.
        {OperationRecord::JournalFileKind11(journal, 3, "manifest.dat"), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.Kind());
        EXPECT_EQ(root->EnsureDirectoryForRecord(f.lease.get(), c.record, nullptr).Succeeded(), c.forRecord);
        EXPECT_EQ(root->EnsureParentDirectory(f.lease.get(), c.record, nullptr).Succeeded(), c.parent);
        EXPECT_EQ(root->WriteFileForRecord(f.lease.get(), c.record, &data, nullptr).Outcome.Succeeded(), c.write);
    }
    // The record names a file below segments. The parent gate made that directory and stopped
    // there, without creating the file.
    EXPECT_TRUE(fs::is_directory(f.rootPath / "journals" / journal / "segments"));
    EXPECT_FALSE(fs::exists(f.rootPath / "journals" / journal / "segments" / "manifest.dat"));
    EXPECT_TRUE(IsGeneric(root->EnsureDirectoryForRecord(nullptr, OperationRecord::ItemOp12(f.id), nullptr)));
    // The same record was admitted above with this lease while it was open, so closing the lease
    // is what makes the difference.
    f.lease->Close();
    EXPECT_TRUE(IsGeneric(root->EnsureDirectoryForRecord(f.lease.get(), OperationRecord::ItemOp12(f.id), nullptr)));
}

TEST(StorageRootTest, DisposeClosesEachDescriptorOnceAndLaterOperationsRaise) {
    RootFixture f;
    const std::size_t before = OpenDescriptorCount();
    auto root = f.Open();
    // The root directory and its parent stay open. The lock file used while opening does not add a
    // third descriptor.
    EXPECT_EQ(OpenDescriptorCount(), before + 2);
    root->Dispose();
    EXPECT_EQ(OpenDescriptorCount(), before);
    // A descriptor opened now may take a number the root held; a second
    // Dispose must leave it alone.
    const int other = ::open("/", O_RDONLY | O_CLOEXEC);
    // Were the old numbers closed again, this would close the unrelated descriptor opened above.
    root->Dispose();
    // Gives the close-on-exec flag for an open descriptor and -1 for a closed one.
    EXPECT_EQ(::fcntl(other, F_GETFD), FD_CLOEXEC);
    ::close(other);
    // After a dispose the questions answer false, while ThrowIfClosed and the operations raise.
    EXPECT_FALSE(root->IsStillValid());
    EXPECT_FALSE(root->OwnsRecord(f.lease.get()));
    EXPECT_THROW(root->ThrowIfClosed(), ObjectDisposedError);
    const std::vector<uint8_t> data = Bytes("d");
    EXPECT_THROW(root->WriteFile(OperationRecord::Kind1(), &data, nullptr), ObjectDisposedError);
    EXPECT_THROW(root->EnsureDirectory(OperationRecord::Kind3(), nullptr, false), ObjectDisposedError);
}

TEST(StorageRootTest, TheOwnershipTestAndDisposeMayRunOnTwoThreads) {
    // The gates test ownership before they take the lock; a dispose on
    // another thread meanwhile is no data race.
    RootFixture f;
    auto root = f.Open();
    // Makes the dispose wait until the other thread is running, so that the two have a chance to
    // overlap.
    std::atomic<bool> started{false};
    std::jthread asking([&] {
        started = true;
        // Ends at the first false answer, which the dispose brings about, and is bounded in case
        // the dispose comes late. A race itself would show only under a race detector.
        for (int i = 0; i < 20000; ++i)
            if (!root->OwnsRecord(f.lease.get())) return;
    });
    while (!started) std::this_thread::yield();
    root->Dispose();
    asking.join();
    EXPECT_FALSE(root->OwnsRecord(f.lease.get()));
}

TEST_P(StorageRootModesTest, MappedPathsAtTheTopOrOutsideTheRootAreRefused) {
    const OperationRecord fileRecord = OperationRecord::ItemOp14(StorageId::New(), "data");
    // The directory above a file at the top level would be the root itself.
    const struct {
        const char* path;
        // For top.link the directory above is the root itself, so nothing is ensured. For
        // a/top.link it is a, which gets created.
        bool ensured;
    } parentOnly[] = {{"top.link", false}, {"/top.link", false}, {"a/top.link", true}};
    for (const auto& c : parentOnly) {
        SCOPED_TRACE(c.path);
        RootFixture f(GetParam());
        auto root = f.OpenWithMapper(std::make_shared<FixedMapper>(c.path));
        const StorageOutcome outcome = root->EnsureDirectory(fileRecord, nullptr, true);
        EXPECT_EQ(outcome.Succeeded(), c.ensured);
        EXPECT_EQ(NamesIn(f.rootPath), c.ensured ? std::vector<std::string>{"a"} : std::vector<std::string>{});
    }

    const std::vector<uint8_t> data = Bytes("escaped");
    // Some of these climb out of the root. Others, such as a//escape or ./escape, would stay
    // inside it and are refused for their form alone: an empty part, a dot or two dots.
    for (const char* path : {"", "..", "../escape", "a/../../escape", "./escape", "a//escape", "a/", "a/./escape"}) {
        SCOPED_TRACE(path);
        RootFixture f(GetParam());
        // The directory a exists, so a path such as a/./escape is not refused merely because its
        // parent is missing.
        fs::create_directory(f.rootPath / "a");
        auto root = f.OpenWithMapper(std::make_shared<FixedMapper>(path));
        EXPECT_TRUE(IsGeneric(root->EnsureDirectory(OperationRecord::Kind4(), nullptr, false)));
        const WriteOutcome written = root->WriteFile(OperationRecord::Kind1(), &data, nullptr);
        EXPECT_TRUE(IsGeneric(written.Outcome));
        EXPECT_FALSE(written.Committed);
        // Beside the root only the lock file the fixture laid.
        EXPECT_EQ(NamesIn(f.base), (std::vector<std::string>{std::string(RootLockFile::Name), "store"}));
        EXPECT_EQ(NamesIn(f.rootPath), std::vector<std::string>{"a"});
        EXPECT_TRUE(NamesIn(f.rootPath / "a").empty());
    }
}

TEST_P(StorageRootModesTest, OpenRemovesOnlyPlainLeftoverTemporaryFiles) {
    RootFixture f(GetParam());
    fs::create_directory(f.rootPath / "items");
    // A temporary name has 32 characters between the prefix and the suffix, so this one counts and
    // the one with 31 does not.
    const std::string hex(32, 'a');
    const std::string leftover = fmt::format("{}{}{}", StorageRoot::TemporaryPrefix, hex, StorageRoot::TemporarySuffix);
    const std::string linked =
        fmt::format("{}{}{}", StorageRoot::TemporaryPrefix, std::string(32, 'b'), StorageRoot::TemporarySuffix);
    const std::string shortName =
        fmt::format("{}{}{}", StorageRoot::TemporaryPrefix, std::string(31, 'c'), StorageRoot::TemporarySuffix);
    PutFile(f.rootPath / leftover, "partial");
    PutFile(f.rootPath / "items" / leftover, "partial");
    PutFile(f.rootPath / linked, "kept");
    // A second name outside the root makes this file more than a plain leftover, so the sweep
    // leaves it although its name fits.
    fs::create_hard_link(f.rootPath / linked, f.base / "outside");
    PutFile(f.rootPath / shortName, "kept");
    auto root = f.Open();
    EXPECT_EQ(NamesIn(f.rootPath), (std::vector<std::string>{linked, shortName, "items"}));
    // The sweep reaches the items directory too, not just the top level.
    EXPECT_TRUE(NamesIn(f.rootPath / "items").empty());
}

TEST_P(StorageRootModesTest, AnOpenBesideAWriteInProgressLeavesItsTemporaryFileAlone) {
    // A second root on the same folder, as another process would open it,
    // while the first one's write stands as a temporary file.
    RootFixture f(GetParam());
    auto root = f.Open();
    std::shared_ptr<StorageRoot> second;
    std::vector<std::string> duringWrite;
    f.observer = [&](int32_t step) {
        // The second open may happen only once, at the step where the temporary file already
        // stands.
        if (step != 1) return;
        // Runs inside the first root's write, which is still on the call stack and goes on when
        // the observer returns.
        second = f.Open();
        duringWrite = TemporariesIn(f.rootPath);
    };
    const std::vector<uint8_t> data = Bytes("whole");
    const WriteOutcome written = root->WriteFile(OperationRecord::Kind1(), &data, nullptr);
    EXPECT_TRUE(written.Outcome.Succeeded());
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(duringWrite.size(), 1u) << "the write's temporary file outlived the other open";
    EXPECT_EQ(ReadText(f.rootPath / "store.state"), "whole");
    EXPECT_TRUE(TemporariesIn(f.rootPath).empty());

    // With no write in progress the next open sweeps as before.
    f.observer = nullptr;
    // The same sweep now finds a file whose name fits and no write that could own it.
    const std::string leftover =
        fmt::format("{}{}{}", StorageRoot::TemporaryPrefix, std::string(32, 'd'), StorageRoot::TemporarySuffix);
    PutFile(f.rootPath / leftover, "partial");
    EXPECT_NE(f.Open(), nullptr);
    EXPECT_TRUE(TemporariesIn(f.rootPath).empty());
}

struct WalkFixture : RootFixture {
    PlatformConstants constants;
    WalkFixture() { EXPECT_TRUE(GetCurrentPlatformConstants(constants)); }
};

TEST(DescriptorWalksTest, OpenAbsoluteDirectoryWalksOnlyPlainDirectoryComponents) {
    WalkFixture f;
    fs::create_directory(f.rootPath / "a");
    fs::create_directory_symlink(f.rootPath / "a", f.rootPath / "link");
    PutFile(f.rootPath / "file", "x");
    int descriptor = -1;
    FileStatusRecord status;
    ASSERT_TRUE(OpenAbsoluteDirectory("/", f.constants, descriptor, status));
    struct stat top {};
    ASSERT_EQ(::stat("/", &top), 0);
    // The top directory has no parts to walk, so the result is compared with what the system says
    // about the same directory.
    EXPECT_EQ(status.Inode(), top.st_ino);
    ::close(descriptor);

    const std::size_t before = OpenDescriptorCount();
    const std::string root = f.rootPath.string();
    // Several of these lead the system to a directory that exists, such as the doubled slash or
    // the two dots. The walk refuses them anyway, along with relative and empty paths.
    for (const std::string& path : {std::string(), std::string("relative"), root + "//a", root + "/a/", root + "/./a",
                                    root + "/a/../a", root + "/link", root + "/file", root + "/missing"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(OpenAbsoluteDirectory(path, f.constants, descriptor, status));
        // The variable still held the number of the descriptor closed above, so -1 shows that a
        // failed walk resets its output. The status was filled too and must be blank again.
        EXPECT_EQ(descriptor, -1);
        EXPECT_EQ(status, FileStatusRecord());
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

TEST(DescriptorWalksTest, ParentWalkRefusesLinksAndFilesAndTheChainNoticesAReplacedDirectory) {
    WalkFixture f;
    fs::create_directories(f.rootPath / "a" / "b");
    fs::create_directory_symlink(f.rootPath / "a", f.rootPath / "link");
    PutFile(f.rootPath / "file", "x");
    auto root = f.Open();
    const std::size_t before = OpenDescriptorCount();
    int descriptor = -1;
    FileStatusRecord status;
    // Following the link in the second list would lead to the existing a/b, so a refusal shows
    // that links in the middle of a path are not followed.
    for (const std::vector<std::string>& components :
         {std::vector<std::string>{"link"}, {"link", "b"}, {"file"}, {"missing"}}) {
        EXPECT_FALSE(OpenParentByComponents(*root, components, descriptor, status));
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
    ASSERT_TRUE(OpenParentByComponents(*root, {"a", "b"}, descriptor, status));
    ::close(descriptor);
    // Checks by name again that the chain still ends at the directory with this status. The status
    // is a copy and stays usable after the descriptor is closed.
    EXPECT_TRUE(VerifyComponentChain(*root, {"a", "b"}, status));
    // The new chain has the same names but other directories, so a check that went by names alone
    // would pass it.
    fs::rename(f.rootPath / "a", f.rootPath / "old");
    fs::create_directories(f.rootPath / "a" / "b");
    EXPECT_FALSE(VerifyComponentChain(*root, {"a", "b"}, status));
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(DescriptorWalksTest, AbsentOrSingleRegularFileAndCaseTwins) {
    WalkFixture f;
    PutFile(f.rootPath / "single", "x");
    PutFile(f.rootPath / "linked", "x");
    // Both names now belong to one file with two links, which is why linked is expected to be
    // refused below.
    fs::create_hard_link(f.rootPath / "linked", f.rootPath / "second");
    fs::create_directory(f.rootPath / "dir");
    fs::create_symlink(f.rootPath / "single", f.rootPath / "symlink");
    auto root = f.Open();
    const struct {
        const char* name;
        bool expected;
    } cases[] = {{"missing", true}, {"single", true}, {"linked", false}, {"dir", false}, {"symlink", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing name is accepted because a write may create it. Writing over a file that has a
        // second name, over a directory or over a link is what this guards against.
        EXPECT_EQ(IsAbsentOrSingleRegularFile(*root, root->RootDescriptor(), c.name), c.expected);
    }
    EXPECT_TRUE(IsLinkAt(root->RootDescriptor(), "symlink"));
    EXPECT_FALSE(IsLinkAt(root->RootDescriptor(), "single"));
    EXPECT_FALSE(IsLinkAt(root->RootDescriptor(), "missing"));
    EXPECT_FALSE(HasCaseOnlyTwin(root->RootDescriptor(), "single"));
    // SINGLE is not on the disk itself, but single is, and the two differ only in case. The exact
    // name above does not count as its own twin.
    EXPECT_TRUE(HasCaseOnlyTwin(root->RootDescriptor(), "SINGLE"));
    // A name that is not UTF-8 may be a twin the listing cannot show.
    PutFile(f.rootPath / "bad\xff", "x");
    EXPECT_TRUE(HasCaseOnlyTwin(root->RootDescriptor(), "single"));
}

TEST(StreamEqualsBytesTest, RequiresTheExactBytesAndTheEnd) {
    const auto compare = [](std::string_view held, std::string_view expected) {
        // The stream gets a copy of the held bytes, so each comparison starts at the beginning.
        MemoryStream stream(Bytes(held));
        return StreamEqualsBytes(stream, Bytes(expected));
    };
    EXPECT_TRUE(compare("", ""));
    EXPECT_TRUE(compare("abc", "abc"));
    // The first three bytes match here; only reading on to the end of the stream shows the extra
    // one.
    EXPECT_FALSE(compare("abcd", "abc"));
    EXPECT_FALSE(compare("ab", "abc"));
    EXPECT_FALSE(compare("abd", "abc"));
}

TEST_P(AtomicWriteTest, WritesReplacesAndLeavesNoTemporaryFile) {
    RootFixture f(GetParam());
    auto root = f.Open();
    // The empty content comes second on purpose: it has to replace the longer first one and not be
    // taken for nothing to write.
    for (const std::string& content : {std::string("first"), std::string(), std::string(200000, 'z')}) {
        const std::vector<uint8_t> data = Bytes(content);
        const WriteOutcome written = root->WriteFile(OperationRecord::Kind1(), &data, nullptr);
        ASSERT_TRUE(written.Outcome.Succeeded());
        EXPECT_TRUE(written.Committed);
        EXPECT_EQ(ReadText(f.rootPath / "store.state"), content);
        // The file is listed alone, so no temporary is left after any of the three writes.
        EXPECT_EQ(NamesIn(f.rootPath), std::vector<std::string>{"store.state"});
        EXPECT_EQ(fs::status(f.rootPath / "store.state").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    // The directory hook is told which directory changed, the path hook which file was written,
    // with false for not a directory.
    EXPECT_EQ(f.directoryHook->paths.back(), f.rootPath.string());
    EXPECT_FALSE(f.pathHook->calls.back().second);
    EXPECT_EQ(f.pathHook->calls.back().first, (f.rootPath / "store.state").string());
    // Null data is a caller's mistake and raises, unlike empty data, which is a valid content.
    EXPECT_THROW(root->WriteFile(OperationRecord::Kind1(), nullptr, nullptr), ArgumentNullError);
}

TEST_P(AtomicWriteTest, RefusesADirectoryALinkOrAHardLinkAsTheTargetBeforeWriting) {
    const std::vector<uint8_t> data = Bytes("new");
    for (int shape = 0; shape < 3; ++shape) {
        SCOPED_TRACE(shape);
        RootFixture f(GetParam());
        const fs::path target = f.rootPath / "store.state";
        PutFile(f.base / "elsewhere", "old");
        if (shape == 0) fs::create_directory(target);
        if (shape == 1) fs::create_symlink(f.base / "elsewhere", target);
        if (shape == 2) fs::create_hard_link(f.base / "elsewhere", target);
        auto root = f.Open();
        // Listed after the open, because opening may itself remove leftovers.
        const std::vector<std::string> names = NamesIn(f.rootPath);
        const std::size_t before = OpenDescriptorCount();
        const WriteOutcome written = root->WriteFile(OperationRecord::Kind1(), &data, nullptr);
        EXPECT_TRUE(IsGeneric(written.Outcome));
        EXPECT_FALSE(written.Committed);
        // No temporary file was even attempted, so the target was examined before the write began.
        EXPECT_EQ(f.calls.creates, 0);
        EXPECT_EQ(NamesIn(f.rootPath), names);
        // For the two link shapes this is the content that a write through the target would have
        // changed.
        EXPECT_EQ(ReadText(f.base / "elsewhere"), "old");
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

TEST_P(AtomicWriteTest, ANewFileEndsOwnerOnlyUnderAnyUmask) {
    RootFixture f(GetParam());
    auto root = f.Open();
    const std::vector<uint8_t> data = Bytes("new");
    // Masks each permission bit, so a file made with any mode starts with none. The write has to
    // set the mode itself afterwards, and has to go on working with a file it could not open again
    // before that.
    const mode_t old = ::umask(0777);
    const WriteOutcome written = root->WriteFile(OperationRecord::Kind1(), &data, nullptr);
    ::umask(old);
    ASSERT_TRUE(written.Outcome.Succeeded());
    EXPECT_EQ(fs::status(f.rootPath / "store.state").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_P(AtomicWriteTest, RetriesATakenTemporaryNameAtMostEightTimes) {
    const std::vector<uint8_t> data = Bytes("new");
    // With 7 taken names the eighth attempt succeeds; with 8 the eighth fails too and no ninth is
    // made. That is why creates is 8 in both cases.
    for (const int collisions : {7, 8}) {
        SCOPED_TRACE(collisions);
        RootFixture f(GetParam());
        f.calls.collisions = collisions;
        auto root = f.Open();
        const WriteOutcome written = root->WriteFile(OperationRecord::Kind1(), &data, nullptr);
        EXPECT_EQ(written.Outcome.Succeeded(), collisions < 8);
        EXPECT_EQ(f.calls.creates, 8);
        EXPECT_TRUE(TemporariesIn(f.rootPath).empty());
    }
}

TEST_P(AtomicWriteTest, FailuresBeforeTheRenameKeepTheOldFileAndRemoveTheTemporary) {
    const std::vector<uint8_t> data = Bytes("new bytes");
    // Fault 0 fails the sync, 1 the rename and 2 the path hook; 3 changes the temporary file's
    // bytes. The old file must survive each of them.
    for (int fault = 0; fault < 4; ++fault) {
        SCOPED_TRACE(fault);
        RootFixture f(GetParam());
        PutFile(f.rootPath / "store.state", "old");
        f.calls.failSync = fault == 0;
        f.calls.failRename = fault == 1;
        f.pathHook->refuse = fault == 2;
        // The replacement has the same nine bytes in length, so a check of the size would miss it;
        // the write has to read its temporary file back and compare.
        if (fault == 3)
            f.observer = [&f](int32_t step) {
                // Other bytes of the same size under the temporary name.
                if (step == 2)
                    for (const std::string& name : TemporariesIn(f.rootPath)) PutFile(f.rootPath / name, "new BYTES");
            };
        auto root = f.Open();
        const std::size_t before = OpenDescriptorCount();
        const WriteOutcome written = root->WriteFile(OperationRecord::Kind1(), &data, nullptr);
        EXPECT_FALSE(written.Outcome.Succeeded());
        // Only the path hook's refusal reaches the caller with its own error.
        EXPECT_EQ(written.Outcome.Error() == StorageResult::Kind27Code14(), fault == 2);
        EXPECT_FALSE(written.Committed);
        EXPECT_EQ(ReadText(f.rootPath / "store.state"), "old");
        EXPECT_TRUE(TemporariesIn(f.rootPath).empty());
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

TEST_P(AtomicWriteTest, AFailureAfterTheRenameComesBackCommitted) {
    const std::vector<uint8_t> data = Bytes("new");
    for (const bool failSync : {false, true}) {
        RootFixture f(GetParam());
        PutFile(f.rootPath / "store.state", "old");
        // The two rounds fail in different ways: first the directory hook refuses, then the
        // directory sync fails.
        f.directoryHook->refuse = !failSync;
        // Only the directory sync after the rename fails.
        if (failSync)
            f.observer = [&f](int32_t step) {
                // Set any earlier, the switch would fail the file's own sync and the write would
                // end before the rename.
                if (step == 4) f.calls.failSync = true;
            };
        auto root = f.Open();
        const WriteOutcome written = root->WriteFile(OperationRecord::Kind1(), &data, nullptr);
        EXPECT_TRUE(IsGeneric(written.Outcome));
        // The new content is already under the name, so a caller must not take this failure to
        // mean that the old file is still there.
        EXPECT_TRUE(written.Committed);
        EXPECT_EQ(ReadText(f.rootPath / "store.state"), "new");
    }
}

TEST_P(AtomicWriteTest, ACrashAtAnyStepLeavesTheOldOrTheWholeNewFile) {
    // A type of its own that derives from nothing, so it cannot be caught as a standard exception
    // and turned into an ordinary failure on the way.
    struct Crash {};
    const std::vector<uint8_t> data = Bytes(std::string(100000, 'n'));
    for (int32_t crashAt = 0; crashAt <= 7; ++crashAt) {
        SCOPED_TRACE(crashAt);
        RootFixture f(GetParam());
        PutFile(f.rootPath / "store.state", "old");
        f.observer = [crashAt](int32_t step) {
            if (step == crashAt) throw Crash{};
        };
        auto root = f.Open();
        EXPECT_THROW(root->WriteFile(OperationRecord::Kind1(), &data, nullptr), Crash);
        const std::string content = ReadText(f.rootPath / "store.state");
        EXPECT_TRUE(content == "old" || content == std::string(100000, 'n'));
        // Steps 0 to 3 come before the rename and leave the old file; from step 4 on the new one
        // is in place.
        EXPECT_EQ(content == "old", crashAt < 4);
        // The thrown stop unwinds the write, so its clean-up still runs and takes the temporary
        // file away. A killed process would not do this; the sweep on open is for that.
        EXPECT_TRUE(TemporariesIn(f.rootPath).empty());
    }
}

TEST_P(AtomicWriteTest, AParentReplacedAtAnyStepFailsTheWriteAndLeavesTheNewDirectoryAlone) {
    const std::vector<uint8_t> data = Bytes("new");
    for (int32_t replaceAt = 0; replaceAt <= 7; ++replaceAt) {
        SCOPED_TRACE(replaceAt);
        RootFixture f(GetParam());
        fs::create_directories(f.ItemPath());
        PutFile(f.ItemPath() / "manifest", "old");
        const fs::path moved = f.rootPath / "items" / "moved";
        // Moves the record's directory away in the middle of the write and puts an empty one under
        // its name. The write must notice at whichever step this happens.
        f.observer = [&](int32_t step) {
            if (step != replaceAt) return;
            fs::rename(f.ItemPath(), moved);
            fs::create_directory(f.ItemPath());
        };
        auto root = f.Open();
        const std::size_t before = OpenDescriptorCount();
        const WriteOutcome written = root->WriteFile(OperationRecord::ItemOp18(f.id), &data, nullptr);
        EXPECT_TRUE(IsGeneric(written.Outcome));
        // The rename had taken effect when the swap came at step 4 or later, so the failure is
        // then reported as committed.
        EXPECT_EQ(written.Committed, replaceAt >= 4);
        // The file is found in the directory that was moved, since that is the one the write began
        // with.
        EXPECT_EQ(ReadText(moved / "manifest"), replaceAt < 4 ? "old" : "new");
        // The temporary file must be cleaned up there as well, although the directory no longer
        // has the name it was opened by.
        EXPECT_EQ(NamesIn(moved), std::vector<std::string>{"manifest"});
        EXPECT_TRUE(NamesIn(f.ItemPath()).empty());
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

TEST_P(DirectoryCreationTest, AParentReplacedAfterTheCreationFailsAndKeepsTheDirectory) {
    RootFixture f(GetParam());
    fs::create_directory(f.rootPath / "items");
    // The step number is ignored because creating one directory reports a single step. A second
    // call would find the name moved already taken.
    f.observer = [&](int32_t) {
        fs::rename(f.rootPath / "items", f.rootPath / "moved");
        fs::create_directory(f.rootPath / "items");
    };
    auto root = f.Open();
    EXPECT_TRUE(IsGeneric(root->EnsureDirectory(OperationRecord::ItemOp12(f.id), nullptr, false)));
    // The created directory is not taken back; it stays in the parent that was moved, and the new
    // parent remains empty.
    EXPECT_TRUE(fs::is_directory(f.rootPath / "moved" / f.ItemPath().filename()));
    EXPECT_TRUE(NamesIn(f.rootPath / "items").empty());
}

TEST_P(DirectoryCreationTest, CreatesOneLevelOnly) {
    RootFixture f(GetParam());
    auto root = f.Open();
    // The items directory is missing, and only the last level is ever made, so this fails and
    // leaves nothing behind.
    EXPECT_TRUE(IsGeneric(root->EnsureDirectory(OperationRecord::ItemOp12(f.id), nullptr, false)));
    EXPECT_TRUE(NamesIn(f.rootPath).empty());
    std::vector<int32_t> steps;
    f.observer = [&](int32_t step) { steps.push_back(step); };
    ASSERT_TRUE(root->EnsureDirectory(OperationRecord::Kind4(), nullptr, false).Succeeded());
    ASSERT_TRUE(root->EnsureDirectory(OperationRecord::ItemOp12(f.id), nullptr, false).Succeeded());
    EXPECT_TRUE(fs::is_directory(f.ItemPath()));
    // One step 7 for each directory created, with none of the write's earlier steps.
    EXPECT_EQ(steps, (std::vector<int32_t>{7, 7}));
    // The hook is told of the parent, whose listing changed: the root when items is made, then
    // items when the entry below it is made.
    EXPECT_EQ(f.directoryHook->paths, (std::vector<std::string>{f.rootPath.string(), (f.rootPath / "items").string()}));
    EXPECT_EQ(f.pathHook->calls.back(), std::make_pair(f.ItemPath().string(), true));
}

TEST_P(DirectoryCreationTest, AnExistingDirectoryGivesThePathHooksAnswerWithoutASync) {
    RootFixture f(GetParam());
    fs::create_directory(f.rootPath / "items");
    auto root = f.Open();
    for (const bool refuse : {false, true}) {
        f.pathHook->refuse = refuse;
        // Cleared after the open and in each round, so that only syncs made by this one call are
        // counted.
        f.calls.syncs = 0;
        const StorageOutcome outcome = root->EnsureDirectory(OperationRecord::Kind4(), nullptr, false);
        EXPECT_EQ(outcome.Succeeded(), !refuse);
        if (refuse) {
            // The refusal comes back with the hook's own error and not the generic one.
            EXPECT_EQ(outcome.Error(), StorageResult::Kind27Code14());
        }
        EXPECT_EQ(f.calls.syncs, 0);
        // Nothing was created, so no directory is reported as changed.
        EXPECT_TRUE(f.directoryHook->paths.empty());
    }
}

TEST_P(DirectoryCreationTest, AFileALinkOrAFailingMkdirAsTheLeafGivesTheGenericFailure) {
    for (int shape = 0; shape < 3; ++shape) {
        SCOPED_TRACE(shape);
        RootFixture f(GetParam());
        // Made for each shape, though only the link uses it, so that the check for emptiness below
        // can stay the same.
        fs::create_directory(f.base / "elsewhere");
        if (shape == 0) PutFile(f.rootPath / "items", "x");
        if (shape == 1) fs::create_directory_symlink(f.base / "elsewhere", f.rootPath / "items");
        f.calls.failMakeDirectory = shape == 2;
        auto root = f.Open();
        const std::vector<std::string> names = NamesIn(f.rootPath);
        const std::size_t before = OpenDescriptorCount();
        EXPECT_TRUE(IsGeneric(root->EnsureDirectory(OperationRecord::Kind4(), nullptr, false)));
        // The entry that was in the way is left as it was, and no half-made directory remains.
        EXPECT_EQ(NamesIn(f.rootPath), names);
        EXPECT_TRUE(NamesIn(f.base / "elsewhere").empty());
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

TEST_P(DirectoryCreationTest, ANewDirectoryEndsOwnerOnlyUnderAnyUmask) {
    RootFixture f(GetParam());
    auto root = f.Open();
    // With the full mask a new directory starts without any permission, so its mode has to be set
    // after it is made.
    const mode_t old = ::umask(0777);
    const StorageOutcome outcome = root->EnsureDirectory(OperationRecord::Kind4(), nullptr, false);
    ::umask(old);
    ASSERT_TRUE(outcome.Succeeded());
    EXPECT_EQ(fs::status(f.rootPath / "items").permissions(), fs::perms::owner_all);
}

TEST_P(DirectoryCreationTest, ParentOnlyEnsuresTheDirectoryAboveAFileAndCancellationStopsBeforeMkdir) {
    RootFixture f(GetParam());
    fs::create_directories(f.ItemPath());
    auto root = f.Open();
    CancellationSource cancelled;
    cancelled.Cancel();
    // Cancellation raises instead of coming back as a failed outcome, and it does so before
    // anything is created.
    EXPECT_THROW(root->EnsureDirectory(OperationRecord::ItemOp14(f.id, "data"), &cancelled, true),
                 OperationCanceledError);
    EXPECT_FALSE(fs::exists(f.ItemPath() / "parts"));
    ASSERT_TRUE(root->EnsureDirectory(OperationRecord::ItemOp14(f.id, "data"), nullptr, true).Succeeded());
    // The record maps to parts/data. With the last argument true only parts is made, never the
    // file itself.
    EXPECT_TRUE(fs::is_directory(f.ItemPath() / "parts"));
    EXPECT_FALSE(fs::exists(f.ItemPath() / "parts" / "data"));
    // This record's file lies at the top level, so the directory above it is the root, which this
    // operation does not ensure.
    EXPECT_TRUE(IsGeneric(root->EnsureDirectory(OperationRecord::Kind1(), nullptr, true)));
}

} // namespace StorageRootTests
