// Replacing the whole root: BeginReplace and FinishReplace of StorageRoot,
// the finish itself, and the recovery that opening a root runs first.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootReplacement.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ReplaceRequest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ReplacementHandle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootStateFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/TreeDeletion.h"

#include "Veltor.Game/Support/Logging/Logging.h"

#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>

namespace Veltor::Yarv2 {

namespace {

using HandleOutcome = ValueOutcome<std::shared_ptr<ReplacementHandle>>;

constexpr mode_t NewRootMode = 0700;

// Closes a descriptor through the calls that opened it.
class ReplacementDescriptor {
public:
    // Takes over the descriptor, and a negative one is allowed, so the result of OpenAt can be
    // passed straight in. Nothing here makes a system call, so errno from a failed open can still
    // be read afterwards.
    ReplacementDescriptor(const NativeDescriptorCalls& calls, int descriptor)
        : calls_(calls), descriptor_(descriptor) {}
    // A copy would close the same number twice, and by then it could belong to another file.
    ReplacementDescriptor(const ReplacementDescriptor&) = delete;
    ReplacementDescriptor& operator=(const ReplacementDescriptor&) = delete;
    ~ReplacementDescriptor() { Reset(); }
    int Get() const noexcept { return descriptor_; }
    bool IsOpen() const noexcept { return descriptor_ >= 0; }
    // Setting -1 makes a second Reset, or the destructor after an early Reset, do nothing.
    void Reset() {
        if (descriptor_ >= 0) calls_.Close(descriptor_);
        descriptor_ = -1;
    }

private:
    const NativeDescriptorCalls& calls_;
    int descriptor_;
};

// The state file keeps both numbers as signed 64-bit values, and casting back restores the
// original bits: a device of 2^64 - 1 is stored as -1 and still compares equal. Both must match,
// since an inode number is unique only within its device.
bool SameRecordedDirectory(const FileStatusRecord& status, int64_t device, int64_t inode) {
    return status.IsDirectory() && status.Device() == static_cast<uint64_t>(device) &&
           status.Inode() == static_cast<uint64_t>(inode);
}

// The root's descriptor and its name in the parent still lead to the
// directory seen at open (StorageRoot::IsStillValid, for a caller already
// holding the root's lock).
bool RootStillInPlace(const StorageRoot& root) {
    const NativeDescriptorCalls& calls = root.Calls();
    FileStatusRecord status;
    // An open descriptor follows its directory through a rename, so this alone would not notice
    // that the root was moved. The open by name below catches another directory standing in its
    // place.
    if (root.RootDescriptor() < 0 || !calls.Status(root.RootDescriptor(), status) || !status.IsDirectory() ||
        !status.SameFile(root.RootStatus()))
        return false;
    ReplacementDescriptor byName(
        calls, calls.OpenAt(root.ParentDescriptor(), root.RootName().c_str(), root.Constants().DirectoryOpenFlags()));
    FileStatusRecord named;
    return byName.IsOpen() && calls.Status(byName.Get(), named) && named.IsDirectory() &&
           named.SameFile(root.RootStatus());
}

// Compares the open parent with its status taken earlier; a negative descriptor or a failed status
// call counts as changed.
bool ParentUnchanged(int parent, const FileStatusRecord& expected, const NativeDescriptorCalls& calls) {
    FileStatusRecord status;
    return parent >= 0 && calls.Status(parent, status) && status.IsDirectory() && status.SameFile(expected);
}

// A new empty root, private whatever the umask, and the parent synced.
bool MakeEmptyRoot(int parent, const std::string& rootName, const PlatformConstants& constants,
                   const NativeDescriptorCalls& calls) {
    // Fails when anything already has the name, so an existing directory is never taken over as
    // the new root.
    if (calls.MakeDirectoryAt(parent, rootName.c_str(), NewRootMode) != 0) return false;
    ReplacementDescriptor made(calls, calls.OpenAt(parent, rootName.c_str(), constants.DirectoryOpenFlags()));
    // The umask can take bits away from the mode given at creation: 0277 would leave 0500 until
    // this call sets 0700.
    if (!made.IsOpen() || calls.ChangeMode(made.Get(), NewRootMode) != 0) return false;
    return calls.Sync(parent) == 0;
}

// The last step of each path that completes or rolls back a replacement. While the file stands,
// the next open still has work to do; a file already missing counts as a failure here.
bool RemoveStateFile(int parent, const NativeDescriptorCalls& calls) {
    const std::string name(RootStateFile::Name);
    return calls.UnlinkAt(parent, name.c_str(), 0) == 0 && calls.Sync(parent) == 0;
}

// Whether the directory holds no entry at all, read raw so that a name the
// listing would skip still counts.
bool DirectoryIsEmpty(int directory, const NativeDescriptorCalls& calls) {
    bool empty = true;
    const bool read = VisitRawEntryNames(directory, calls, [&](std::string_view, bool) {
        empty = false;
        return false;
    });
    // A failed read counts as not empty, so recovery refuses the directory instead of taking it
    // for a new root.
    return read && empty;
}

// Only ENOENT proves the name free; any other error counts as taken, and so does a dangling link,
// because links are not followed.
bool NameIsFree(int directory, const std::string& name, const NativeDescriptorCalls& calls) {
    struct stat native {};
    return calls.StatusAtNoFollow(directory, name.c_str(), native) != 0 && errno == ENOENT;
}

void Report(const ProgressReporter& progress, ProgressStage stage) { ReportProgress(progress, stage); }

} // namespace

// Records the intent, moves the root aside, then records the move, each step synced before the
// next. A failure part-way undoes nothing here: the lock is released on return and the state file
// tells StateFileRecovery what to do. A stop between the rename and the second write, for example,
// leaves state Recorded with no root under its name, and recovery then finishes from the retired
// tree.
ValueOutcome<std::shared_ptr<ReplacementHandle>> StorageRoot::BeginReplace(const ReplaceRequest* request,
                                                                           const CancellationSource* token) {
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    if ((token && token->IsCancellationRequested()) || !request)
        return GenericValueFailure<std::shared_ptr<ReplacementHandle>>();
    if (request->Failure) return HandleOutcome::Failure(*request->Failure);
    // Each later step works relative to the parent descriptor, so path mode is refused, as is a
    // lease that is not this root's.
    if (!OwnsRecord(request->Lease.get()) || !descriptorMode_ || !request->Progress)
        return GenericValueFailure<std::shared_ptr<ReplacementHandle>>();
    std::unique_ptr<FileLock> fileLock;
    // Taken before the checks below, so no other holder of this lock can move the root between the
    // check and the rename.
    if (!TryOpenRootLockFile(*this, fileLock)) return GenericValueFailure<std::shared_ptr<ReplacementHandle>>();
    if (!ParentUnchanged(parentDescriptor_, parentStatus_, *calls_) || !RootStillInPlace(*this))
        return GenericValueFailure<std::shared_ptr<ReplacementHandle>>();
    const ProgressReporter& progress = *request->Progress;
    const StorageId id = StorageId::New();
    // The create flag makes this fail while an earlier replacement's state file still stands,
    // which keeps that record for recovery.
    if (!WriteRootStateFile(*this, id, RootStateFile::Recorded, true))
        return GenericValueFailure<std::shared_ptr<ReplacementHandle>>();
    Report(progress, ProgressStage::RootStateRecorded);
    // The retired name is built from the new identifier, so recovery can work it out from the
    // state file alone.
    const std::string retired = RetiredRootName(id);
    if (calls_->RenameAt(parentDescriptor_, rootName_.c_str(), parentDescriptor_, retired.c_str()) != 0 ||
        calls_->Sync(parentDescriptor_) != 0)
        return GenericValueFailure<std::shared_ptr<ReplacementHandle>>();
    Report(progress, ProgressStage::RootMoved);
    // A rename keeps device and inode, so the numbers recorded before the move still identify the
    // retired tree.
    if (!WriteRootStateFile(*this, id, RootStateFile::Moved, false))
        return GenericValueFailure<std::shared_ptr<ReplacementHandle>>();
    Report(progress, ProgressStage::RootMoveRecorded);
    return HandleOutcome::Success(
        std::make_shared<ReplacementHandle>(this, request->Lease, std::move(fileLock), id, request->Progress));
}

StorageOutcome StorageRoot::FinishReplace(ReplacementHandle* handle, const CancellationSource* token) {
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    // These refusals come before Take, so the handle keeps its lock and lease and can be finished
    // later.
    if ((token && token->IsCancellationRequested()) || !descriptorMode_ || !handle) return GenericFailure();
    std::shared_ptr<EntryHandle> lease;
    std::unique_ptr<FileLock> fileLock;
    StorageId id;
    std::shared_ptr<const ProgressReporter> progress;
    // From here the handle is empty and cannot be tried again. If a later step fails or the token
    // is cancelled in between, the rest is left to the recovery at the next open.
    if (!handle->Take(this, lease, fileLock, id, progress) || !progress) return GenericFailure();
    if (!ParentUnchanged(parentDescriptor_, parentStatus_, *calls_)) return GenericFailure();
    // The lock and the lease go when this returns, whatever the answer.
    return ReplaceRootFinish(*this, id, token, *progress) ? StorageOutcome::Success() : GenericFailure();
}

// Expects the caller to hold the parent's lock and to have checked the parent. The token is looked
// at once, before anything is deleted; after that the work runs on until it ends or fails. The
// state file goes last, so a stop at any earlier step can still be recovered.
bool ReplaceRootFinish(StorageRoot& root, const StorageId& id, const CancellationSource* token,
                       const ProgressReporter& progress) {
    CheckToken(token);
    const NativeDescriptorCalls& calls = root.Calls();
    const int parent = root.ParentDescriptor();
    const std::string& rootName = root.RootName();
    StorageId recordedId;
    int32_t state = 0;
    int64_t device = 0;
    int64_t inode = 0;
    if (!ReadRootStateFile(parent, root.Constants(), recordedId, state, device, inode, calls)) return false;
    if (recordedId != id || state != RootStateFile::Moved) return false;
    const std::string retired = RetiredRootName(id);
    if (IsLinkAt(parent, retired, calls) || IsLinkAt(parent, rootName, calls)) return false;
    {
        ReplacementDescriptor tree(calls, calls.OpenAt(parent, retired.c_str(), root.Constants().DirectoryOpenFlags()));
        FileStatusRecord status;
        // Device and inode must match the record before anything is deleted; the name alone does
        // not prove that this is the old root.
        if (!tree.IsOpen() || !calls.Status(tree.Get(), status) || !SameRecordedDirectory(status, device, inode))
            return false;
        Report(progress, ProgressStage::RetiredRootIdentified);
        const std::string marker(StorageRoot::MarkerFileName);
        // The marker goes before the rest, so a tree deleted only in part no longer carries it. A
        // tree without a marker is accepted.
        if (calls.UnlinkAt(tree.Get(), marker.c_str(), 0) == 0)
            Report(progress, ProgressStage::RetiredMarkerRemoved);
        else if (errno != ENOENT)
            return false;
        if (!DeleteTreeContents(root, tree.Get())) return false;
        // Removing a directory fails unless it is empty, so an entry left or added after the
        // deletion stops the finish here.
        if (calls.UnlinkAt(parent, retired.c_str(), AT_REMOVEDIR) != 0 || calls.Sync(parent) != 0) return false;
    }
    {
        // The root's name must be free. A directory that opens, or any error but ENOENT, ends the
        // finish with the state file still in place.
        const int present = calls.OpenAt(parent, rootName.c_str(), root.Constants().DirectoryOpenFlags());
        if (present >= 0) {
            calls.Close(present);
            return false;
        }
        if (errno != ENOENT) return false;
    }
    if (!MakeEmptyRoot(parent, rootName, root.Constants(), calls)) return false;
    // A stop just before this leaves state Moved beside an empty root, which StateFileRecovery
    // recognises and completes.
    if (!RemoveStateFile(parent, calls)) return false;
    Report(progress, ProgressStage::RootReplaced);
    return true;
}

// Works from the parent directory alone, as no StorageRoot is open yet. What it does depends on
// the recorded state and on which names exist: a root still in place under Recorded is rolled
// back, a retired tree is deleted and replaced, and with neither present a new root is made. Any
// combination that does not fit returns false.
bool StateFileRecovery(int parentDescriptor, const FileStatusRecord& parentStatus, const PlatformConstants& constants,
                       const std::string& rootName, const NativeDescriptorCalls& calls) {
    const int parent = parentDescriptor;
    if (!ParentUnchanged(parent, parentStatus, calls)) return false;
    std::unique_ptr<FileLock> fileLock;
    if (!TryOpenLockFileIn(parent, constants, fileLock, calls)) return false;
    // A stop while the state file was being written can leave its temporary behind; with the lock
    // held, no other holder is writing one now.
    if (!ClearRootStateTemporary(parent, calls)) return false;
    const std::string stateName(RootStateFile::Name);
    {
        const int opened = calls.OpenAt(parent, stateName.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        // No state file is the ordinary case and means that no replacement was under way; any
        // other error refuses the open.
        if (opened < 0) return errno == ENOENT;
        calls.Close(opened);
    }
    StorageId id;
    int32_t state = 0;
    int64_t device = 0;
    int64_t inode = 0;
    // A damaged record gives no trustworthy identity, so nothing is deleted on the strength of it.
    if (!ReadRootStateFile(parent, constants, id, state, device, inode, calls)) return false;
    if (IsLinkAt(parent, stateName, calls) || IsLinkAt(parent, rootName, calls)) return false;
    const std::string retired = RetiredRootName(id);

    ReplacementDescriptor present(calls, calls.OpenAt(parent, rootName.c_str(), constants.DirectoryOpenFlags()));
    if (present.IsOpen()) {
        FileStatusRecord status;
        if (!calls.Status(present.Get(), status) || !status.IsDirectory()) return false;
        if (state == RootStateFile::Recorded) {
            // The root never moved: the replacement is rolled back.
            if (!SameRecordedDirectory(status, device, inode)) return false;
            present.Reset();
            return RemoveStateFile(parent, calls);
        }
        // Moved, and a root is back under the name: the new empty root of a
        // finish that stopped before it removed the state file. Only an
        // empty directory that is not the retired one, with the retired
        // tree gone, is taken for it.
        if (SameRecordedDirectory(status, device, inode) || !DirectoryIsEmpty(present.Get(), calls) ||
            !NameIsFree(parent, retired, calls))
            return false;
        present.Reset();
        WriteLogLine("storage", "A replaced storage root was finished; its state file is removed.");
        return RemoveStateFile(parent, calls);
    }
    // This is still the errno of the open by name above, since no other call came between.
    if (errno != ENOENT) return false;

    if (IsLinkAt(parent, retired, calls)) return false;
    // Reached in either state: Recorded when the stop came after the rename but before the move
    // was written down, Moved when it came later.
    ReplacementDescriptor tree(calls, calls.OpenAt(parent, retired.c_str(), constants.DirectoryOpenFlags()));
    if (!tree.IsOpen()) {
        // Neither the root nor its retired tree: a finish that stopped after
        // deleting the tree and before making the new root. Only a moved
        // root can get here by our own steps.
        if (errno != ENOENT || state != RootStateFile::Moved) return false;
        if (!MakeEmptyRoot(parent, rootName, constants, calls)) return false;
        return RemoveStateFile(parent, calls);
    }
    FileStatusRecord status;
    // A tree already deleted in part keeps its device and inode, so an interrupted deletion passes
    // this check and is simply run again.
    if (!calls.Status(tree.Get(), status) || !SameRecordedDirectory(status, device, inode)) return false;
    if (!DeleteTreeContentsStatic(tree.Get(), constants, calls)) return false;
    tree.Reset();
    // Needs no sync of its own, because MakeEmptyRoot syncs the same parent before the state file
    // is removed.
    if (calls.UnlinkAt(parent, retired.c_str(), AT_REMOVEDIR) != 0) return false;
    if (!MakeEmptyRoot(parent, rootName, constants, calls)) return false;
    WriteLogLine("storage", fmt::format("An interrupted replacement of the storage root {} was finished.", rootName));
    return RemoveStateFile(parent, calls);
}

} // namespace Veltor::Yarv2
