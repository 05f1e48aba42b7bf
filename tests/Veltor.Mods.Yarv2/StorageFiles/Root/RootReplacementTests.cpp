/*
 * Runs whole root replacements on real directories and checks what the disk holds after each
 * outcome. A Fixture lays an old tree in a temporary folder, opens it as a StorageRoot and hands
 * out requests whose progress callback records the step numbers. BeginReplace moves the old tree
 * aside under a name built from the replacement's identifier; FinishReplace puts a new empty root
 * in place and deletes the old tree. When a replacement stops in between, the next
 * StorageRoot::Open has to complete it from the state file beside the root, or refuse. A lock file
 * beside the root keeps a second begin or a recovery out meanwhile.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/StoreRequest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ReplaceRequest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ReplacementHandle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootReplacement.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootStateFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/FileText.h"
#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::ReadFileText;
using Veltor::Testing::WriteFileText;

namespace RootReplacementTests {

namespace fs = std::filesystem;

struct AnyReply : StoreReply {};

// Answers each request with a failure, so a replacement that succeeds in these tests cannot have
// depended on a successful reply from the store.
struct RefusingStore : StoreRequest {
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(StorageResult::Kind39Code0());
    }
};

struct NoHook : StoragePathHook {
    StorageOutcome Check(const std::string&, bool) override { return StorageOutcome::Success(); }
};

struct NoDirectoryHook : StorageDirectoryHook {
    StorageOutcome Changed(const std::string&) override { return StorageOutcome::Success(); }
};

// The system's calls, but for one kind of call that fails on a given name.
class Calls : public PosixDescriptorCalls {
public:
    int MakeDirectoryAt(int directory, const char* name, mode_t mode) const override {
        if (failMakeDirectory) {
            // errno is set before returning -1, as the system call would do it, so the caller sees
            // an ordinary I/O error.
            errno = EIO;
            return -1;
        }
        return PosixDescriptorCalls::MakeDirectoryAt(directory, name, mode);
    }
    int UnlinkAt(int directory, const char* name, int flags) const override {
        // Compares only as many characters as failUnlink has, so the same field can name one file
        // or a prefix shared by names that contain an identifier. The empty check is needed
        // because a comparison of zero characters matches any name.
        if (!failUnlink.empty() && std::strncmp(name, failUnlink.c_str(), failUnlink.size()) == 0) {
            errno = EIO;
            return -1;
        }
        return PosixDescriptorCalls::UnlinkAt(directory, name, flags);
    }
    bool failMakeDirectory = false;
    std::string failUnlink;
};

// Resolves links in the temporary folder's path, so that the paths compared and opened later
// contain none. The path has to exist, and the buffer must hold PATH_MAX bytes, as realpath
// demands.
fs::path Resolved(const fs::path& path) {
    char resolved[PATH_MAX];
    return fs::path(::realpath(path.c_str(), resolved));
}

// Sorted because a directory iterator gives no fixed order; without it the comparison with a
// literal list would pass or fail by chance.
std::vector<std::string> NamesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Members are initialised in the order they are declared, and several use the ones above them:
// base needs temp, session needs store, lease needs session. Keep that order when adding fields.
// Roots opened with the address of calls must be gone before the fixture is.
struct Fixture {
    Veltor::Testing::TempDirectory temp;
    fs::path base = Resolved(temp.Path());
    fs::path rootPath = base / "store";
    std::shared_ptr<RefusingStore> store = std::make_shared<RefusingStore>();
    std::shared_ptr<SessionHandle> session = std::make_shared<SessionHandle>(store, std::make_shared<AnyReply>());
    std::shared_ptr<EntryHandle> lease = NewEntryHandle(session, std::make_shared<int>(1), nullptr);
    std::vector<int32_t> reported;
    std::function<void(int32_t)> onProgress;
    Calls calls;

    // Puts one file at the top and one two directories down, so that a deletion has to descend and
    // a partial one can be noticed.
    Fixture() {
        fs::create_directories(rootPath / "items" / "deep");
        WriteFileText(rootPath / "store.state", "old");
        WriteFileText(rootPath / "items" / "deep" / "data", "old data");
        WriteFileText(rootPath / std::string(StorageRoot::MarkerFileName), "m");
        // Makes this lease the session's current one. A begin with another lease of the same
        // session is refused.
        session->SetCurrent(lease->State());
    }

    // Returns the outcome itself, for tests that expect a refusal. Each call builds a new root on
    // the same path, which stands in for the next process to open the store; with no argument the
    // fault-making calls are not used.
    ValueOutcome<std::shared_ptr<StorageRoot>> TryOpen(const NativeDescriptorCalls* with = nullptr) {
        StorageRootOptions options;
        options.Store = store.get();
        options.Calls = with;
        return StorageRoot::Open(rootPath.string(), std::make_shared<NoHook>(), std::make_shared<NoDirectoryHook>(),
                                 options);
    }
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. A
    // failed open is recorded and gives null, which the caller still has to check.
    std::shared_ptr<StorageRoot> Open(const NativeDescriptorCalls* with = nullptr) {
        auto opened = TryOpen(with);
        EXPECT_TRUE(opened.Succeeded());
        return opened.Succeeded() ? opened.Value() : nullptr;
    }
    ReplaceRequest Request() {
        ReplaceRequest request;
        request.Lease = lease;
        // The callback captures the fixture, so the request must not outlive it. The stage is
        // recorded before onProgress runs, since onProgress may end the process.
        request.Progress = std::make_shared<Veltor::Yarv2::ProgressReporter>([this](ProgressStage stage) {
            reported.push_back(static_cast<int32_t>(stage));
            if (onProgress) onProgress(static_cast<int32_t>(stage));
        });
        return request;
    }
    fs::path StatePath() const { return base / std::string(RootStateFile::Name); }
    fs::path RetiredPath(const StorageId& id) const { return base / RetiredRootName(id); }
    bool HoldsOldTree() const { return ReadFileText(rootPath / "items" / "deep" / "data") == "old data"; }
    // The directory must be empty, without even the marker file, and have mode 0700 exactly.
    bool IsNewEmptyRoot() const {
        return fs::is_directory(rootPath) && fs::is_empty(rootPath) &&
               fs::status(rootPath).permissions() == fs::perms::owner_all;
    }
    // Nothing of a replacement is left beside the root.
    bool NothingBeside() const {
        // Compares the whole listing, so a leftover state file, temporary or retired tree each
        // make it fail. The lock file is expected to stay: it is kept after the replacement ends.
        return NamesIn(base) == std::vector<std::string>{std::string(RootLockFile::Name), "store"};
    }
};

// Device and inode number stay with a directory when it is renamed within its file system. An
// identity taken before the move therefore still names the tree under its retired name.
std::pair<int64_t, int64_t> IdentityOf(const fs::path& path) {
    struct stat native {};
    ::stat(path.c_str(), &native);
    return {static_cast<int64_t>(native.st_dev), static_cast<int64_t>(native.st_ino)};
}

int OpenFolder(const fs::path& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

void LayState(const fs::path& base, const StorageId& id, int32_t state, std::pair<int64_t, int64_t> identity) {
    const int folder = OpenFolder(base);
    // Goes through the real writer, so the laid file has a valid form and digest. The last
    // argument asks for a create, which fails if a state file is there already. A failed assertion
    // here leaves only this helper, not the test that called it.
    ASSERT_TRUE(
        WriteRootStateFileIn(folder, NativeDescriptorCalls::Posix(), id, state, identity.first, identity.second, true));
    ::close(folder);
}

TEST(RootReplacementTest, AReplacementLeavesANewEmptyRootAndReportsEachStep) {
    Fixture f;
    auto root = f.Open();
    ReplaceRequest request = f.Request();
    ::umask(0);
    // With the umask at 0 no permission bit is masked, so the owner-only mode checked below has to
    // come from the replacement itself.
    auto begun = root->BeginReplace(&request, nullptr);
    ASSERT_TRUE(begun.Succeeded());
    // The begin reports steps 15 to 17 and returns with no directory under the root's name; the
    // old tree is whole under its retired name.
    EXPECT_EQ(f.reported, (std::vector<int32_t>{15, 16, 17}));
    EXPECT_FALSE(fs::exists(f.rootPath));
    EXPECT_TRUE(fs::exists(f.RetiredPath(begun.Value()->Id()) / "items" / "deep" / "data"));
    // No second replacement starts while the first holds the lock.
    ReplaceRequest second = f.Request();
    EXPECT_FALSE(root->BeginReplace(&second, nullptr).Succeeded());

    // Still under umask 0, because the new root directory is made in this half.
    EXPECT_TRUE(root->FinishReplace(begun.Value().get(), nullptr).Succeeded());
    ::umask(022);
    EXPECT_EQ(f.reported, (std::vector<int32_t>{15, 16, 17, 18, 19, 20}));
    EXPECT_FALSE(begun.Value()->HoldsLock());
    EXPECT_TRUE(f.IsNewEmptyRoot());
    EXPECT_TRUE(f.NothingBeside());
    // The root object stands for the directory it opened, not for the name. Another directory has
    // that name now, so the old object is no longer valid and the store has to be opened again.
    EXPECT_FALSE(root->IsStillValid());
    EXPECT_FALSE(root->FinishReplace(begun.Value().get(), nullptr).Succeeded());
    EXPECT_NE(f.Open(), nullptr);
}

TEST(RootReplacementTest, ABeginRefusesWhatItMayNotReplace) {
    Fixture f;
    auto root = f.Open();
    CancellationSource cancelled;
    cancelled.Cancel();
    ReplaceRequest request = f.Request();
    ReplaceRequest failed;
    // Nothing but Failure is set here. Getting this same error back shows that a request's own
    // failure is answered ahead of its missing lease and progress.
    failed.Failure = StorageResult::Kind27Code14();
    ReplaceRequest stranger = f.Request();
    // Belongs to the same session but was never made current.
    stranger.Lease = NewEntryHandle(f.session, std::make_shared<int>(2), nullptr);
    ReplaceRequest silent = f.Request();
    silent.Progress = nullptr;
    // A cancelled begin answers with a failure, whereas ReplaceRootFinish raises
    // OperationCanceledError for a cancelled source.
    EXPECT_FALSE(root->BeginReplace(&request, &cancelled).Succeeded());
    EXPECT_FALSE(root->BeginReplace(nullptr, nullptr).Succeeded());
    auto refused = root->BeginReplace(&failed, nullptr);
    ASSERT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.Error(), StorageResult::Kind27Code14());
    EXPECT_FALSE(root->BeginReplace(&stranger, nullptr).Succeeded());
    EXPECT_FALSE(root->BeginReplace(&silent, nullptr).Succeeded());
    // The refusals come before the first step: no progress was reported, the tree is untouched and
    // no state file was written.
    EXPECT_TRUE(f.reported.empty());
    EXPECT_TRUE(f.HoldsOldTree());
    EXPECT_FALSE(fs::exists(f.StatePath()));
}

TEST(RootReplacementTest, AFinishDeletesOnlyTheTreeItsStateFileNames) {
    Fixture f;
    auto root = f.Open();
    ReplaceRequest request = f.Request();
    auto begun = root->BeginReplace(&request, nullptr);
    ASSERT_TRUE(begun.Succeeded());
    const fs::path retired = f.RetiredPath(begun.Value()->Id());
    // A fresh identifier does not match the one in the state file, so the finish answers false and
    // the retired tree stays.
    EXPECT_FALSE(ReplaceRootFinish(*root, StorageId::New(), nullptr, *request.Progress));
    EXPECT_TRUE(fs::exists(retired / "items" / "deep" / "data"));
    CancellationSource cancelled;
    cancelled.Cancel();
    EXPECT_THROW(ReplaceRootFinish(*root, begun.Value()->Id(), &cancelled, *request.Progress), OperationCanceledError);

    // A link anywhere in the retired tree keeps all of it, and what the link
    // points to.
    fs::create_directory(f.base / "outside");
    WriteFileText(f.base / "outside" / "keep", "k");
    // The link lies at the deepest level while store.state lies at the top. A deletion that
    // removed files as it went, before it met the link, would fail the checks below.
    fs::create_directory_symlink(f.base / "outside", retired / "items" / "deep" / "link");
    EXPECT_FALSE(ReplaceRootFinish(*root, begun.Value()->Id(), nullptr, *request.Progress));
    EXPECT_TRUE(fs::exists(retired / "items" / "deep" / "data"));
    EXPECT_TRUE(fs::exists(retired / "store.state"));
    EXPECT_EQ(ReadFileText(f.base / "outside" / "keep"), "k");
    EXPECT_FALSE(fs::exists(f.rootPath));
    // Lets go of the lock, so that the refusal that follows is due to the link and not to a
    // replacement still being held.
    begun.Value()->Dispose();
    // Recovery refuses the tree with a link as well: the root stays shut
    // rather than delete past it.
    EXPECT_FALSE(f.TryOpen().Succeeded());
    // Removes the link itself, not the directory it points to. With the link gone the same
    // recovery goes through.
    fs::remove(retired / "items" / "deep" / "link");
    EXPECT_NE(f.Open(), nullptr);
    EXPECT_TRUE(f.IsNewEmptyRoot());
    EXPECT_EQ(ReadFileText(f.base / "outside" / "keep"), "k");
}

TEST(RootReplacementTest, OpenRecoversEveryStateAReplacementCanStopIn) {
    struct Case {
        const char* name;
        // Lays the disk out from a fresh fixture; answers whether the old
        // tree or a new empty root must come out of it.
        std::function<void(Fixture&, const StorageId&)> lay;
        bool opens;
        // Read only when the open succeeds; a refused case leaves the loop body before this is
        // looked at.
        bool oldTree;
    };
    const auto identity = [](Fixture& f) { return IdentityOf(f.rootPath); };
    // State 1 is laid before the move and state 2 after it. With state 1 and the recorded
    // directory still in place, recovery drops the replacement and keeps the old tree; once the
    // directory has moved, it goes forward to a new empty root under either state.
    const Case cases[] = {
        {"no state file", [](Fixture&, const StorageId&) {}, true, true},
        {"recorded, root in place", [&](Fixture& f, const StorageId& id) { LayState(f.base, id, 1, identity(f)); },
         true, true},
        {"recorded, root moved",
         [&](Fixture& f, const StorageId& id) {
             // The identity is read through the root's own path, so the state has to be laid
             // before the rename takes that path away.
             LayState(f.base, id, 1, identity(f));
             fs::rename(f.rootPath, f.RetiredPath(id));
         },
         true, false},
        {"moved, retired tree there",
         [&](Fixture& f, const StorageId& id) {
             LayState(f.base, id, 2, identity(f));
             fs::rename(f.rootPath, f.RetiredPath(id));
         },
         true, false},
        {"moved, tree deleted, no root",
         [&](Fixture& f, const StorageId& id) {
             LayState(f.base, id, 2, identity(f));
             // Leaves neither a root nor a retired tree, as a stop between the deletion and the
             // making of the new root would. Recovery still has to make the root.
             fs::remove_all(f.rootPath);
         },
         true, false},
        {"moved, new empty root made",
         [&](Fixture& f, const StorageId& id) {
             LayState(f.base, id, 2, identity(f));
             // The old directory is moved, not deleted, so its inode number stays in use and the
             // new directory cannot be given the same one.
             fs::rename(f.rootPath, f.base / "elsewhere");
             fs::create_directory(f.rootPath);
             fs::permissions(f.rootPath, fs::perms::owner_all);
         },
         true, false},
        {"a torn state write left its temporary",
         [](Fixture& f, const StorageId&) { WriteFileText(f.base / std::string(RootStateFile::TemporaryName), "x"); },
         true, true},
        {"moved, but a full root under the name",
         [&](Fixture& f, const StorageId& id) {
             fs::create_directory(f.base / "other");
             // The state names another directory as the moved tree while a full one stands under
             // the root's name. It is not the recorded tree and not an empty new root, so recovery
             // must not touch it.
             LayState(f.base, id, 2, IdentityOf(f.base / "other"));
         },
         false, true},
        {"recorded for another directory",
         [&](Fixture& f, const StorageId& id) { LayState(f.base, id, 1, IdentityOf(f.base)); }, false, true},
        {"moved, and the retired tree is another directory",
         [&](Fixture& f, const StorageId& id) {
             LayState(f.base, id, 2, identity(f));
             fs::rename(f.rootPath, f.base / "elsewhere");
             // The name is the retired one but the directory is not the recorded one. Matching the
             // name alone would delete the wrong tree.
             fs::create_directory(f.RetiredPath(id));
         },
         false, false},
        {"a damaged state file",
         [](Fixture& f, const StorageId&) { WriteFileText(f.base / std::string(RootStateFile::Name), "x"); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const StorageId id = StorageId::New();
        c.lay(f, id);
        auto opened = f.TryOpen();
        ASSERT_EQ(opened.Succeeded(), c.opens);
        if (!c.opens) {
            // A refused recovery changes nothing.
            EXPECT_TRUE(fs::exists(f.StatePath()));
            continue;
        }
        EXPECT_FALSE(fs::exists(f.StatePath()));
        EXPECT_FALSE(fs::exists(f.RetiredPath(id)));
        EXPECT_FALSE(fs::exists(f.base / std::string(RootStateFile::TemporaryName)));
        if (c.oldTree)
            EXPECT_TRUE(f.HoldsOldTree());
        else
            EXPECT_TRUE(f.IsNewEmptyRoot());
    }
}

TEST(RootReplacementTest, AProcessStoppedAtAnyStepLeavesARootThatOpens) {
    // These are the six steps a complete replacement reports, each tried as the last thing a
    // process does.
    for (int32_t stop = 15; stop <= 20; ++stop) {
        SCOPED_TRACE(stop);
        Fixture f;
        // Parent and child share the folder on disk but not memory, so the child's recorded steps
        // and handles vanish with it, as after a real stop.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto root = f.Open();
            f.onProgress = [stop](int32_t value) {
                // _exit runs no destructors, so the child neither releases its handles in order
                // nor tears down the folder the parent is about to check.
                if (value == stop) ::_exit(0);
            };
            ReplaceRequest request = f.Request();
            auto begun = root->BeginReplace(&request, nullptr);
            if (begun.Succeeded()) root->FinishReplace(begun.Value().get(), nullptr);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Status 0 comes only from the progress callback. Status 3 would mean that the replacement
        // ran to its end without reporting this step.
        ASSERT_EQ(WEXITSTATUS(status), 0);
        ASSERT_NE(f.Open(), nullptr);
        // At step 15 the old tree still counts as the root, so the next open keeps it. From step
        // 16 on the replacement can only go forward.
        if (stop == 15)
            EXPECT_TRUE(f.HoldsOldTree());
        else
            EXPECT_TRUE(f.IsNewEmptyRoot());
        EXPECT_TRUE(f.NothingBeside());
    }
}

TEST(RootReplacementTest, AFinishThatFailsLateIsCompletedByTheNextOpen) {
    struct Case {
        const char* name;
        std::function<void(Calls&)> fail;
    };
    const Case cases[] = {
        {"the new root cannot be made", [](Calls& c) { c.failMakeDirectory = true; }},
        {"the state file cannot be removed", [](Calls& c) { c.failUnlink = std::string(RootStateFile::Name); }},
        {"the retired tree cannot be removed",
         [](Calls& c) { c.failUnlink = std::string(RootStateFile::RetiredPrefix); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto root = f.Open(&f.calls);
        ReplaceRequest request = f.Request();
        auto begun = root->BeginReplace(&request, nullptr);
        ASSERT_TRUE(begun.Succeeded());
        // The fault is switched on between begin and finish, so the begin runs with working calls
        // and only the second half meets the failure.
        c.fail(f.calls);
        EXPECT_FALSE(root->FinishReplace(begun.Value().get(), nullptr).Succeeded());
        // The state file must outlast the failed finish, because it is what the next open recovers
        // from. That open uses no faulty calls and can complete the work.
        EXPECT_TRUE(fs::exists(f.StatePath()));
        EXPECT_NE(f.Open(), nullptr);
        EXPECT_TRUE(f.IsNewEmptyRoot());
        EXPECT_TRUE(f.NothingBeside());
    }
}

TEST(RootReplacementTest, RecoveryWaitsForTheLockOfAReplacementInProgress) {
    Fixture f;
    auto root = f.Open();
    ReplaceRequest request = f.Request();
    auto begun = root->BeginReplace(&request, nullptr);
    ASSERT_TRUE(begun.Succeeded());
    // The begun replacement still holds the lock, so this open fails instead of deleting a tree
    // that its owner is working on.
    EXPECT_FALSE(f.TryOpen().Succeeded());
    EXPECT_TRUE(fs::exists(f.RetiredPath(begun.Value()->Id()) / "store.state"));
    // Gives the replacement up without finishing it. The lock is free again and the next open does
    // the rest.
    begun.Value()->Dispose();
    EXPECT_NE(f.Open(), nullptr);
    EXPECT_TRUE(f.IsNewEmptyRoot());
}

} // namespace RootReplacementTests
