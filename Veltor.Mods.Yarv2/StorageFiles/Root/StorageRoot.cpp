/*
 * Opens a storage root, holds its descriptors and identities until disposal, and gates operations
 * on it. Open ends either in descriptor mode, with a root and a parent descriptor, or in path
 * mode, which keeps neither; both try to sweep leftover temporary files before the root is handed
 * out. The calls here that take a lease and a record check both first, then go to a worker that
 * takes the mutex, tests for closure and runs the Locked body. Dispose sets the closed flag under
 * the same mutex, so it waits for a running operation and later ones are refused.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/DirectoryListing.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PathHandles.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/PlatformConstantsSource.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootLockFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RootReplacement.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <exception>

namespace Veltor::Yarv2 {

namespace {

using RootOutcome = ValueOutcome<std::shared_ptr<StorageRoot>>;

// Takes both letter cases, so a temporary name with upper-case digits is recognised too.
bool IsHexDigit(char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Removes the temporary files that writes cut off by a crash left behind,
// in the directory and every directory below it. Only a regular file with
// one link under a temporary name goes; anything else keeps its name.
void RemoveLeftoverTemporaries(const NativeDescriptorCalls& calls, const PlatformConstants& constants, int directory,
                               int depth) {
    constexpr int MaximumDepth = 64;
    // The root is depth 0, so directories down to depth 64 are swept and those at 65 are left
    // alone. This bounds both the recursion and the descriptors held open along one branch.
    if (depth > MaximumDepth) return;
    // Names are gathered before the first removal, so unlinking does not change a directory while
    // it is being listed.
    std::vector<std::string> names;
    try {
        for (const std::string& name : DirectoryListing(directory, calls).Names()) names.push_back(name);
    } catch (const std::exception& error) {
        WriteLogLine("storage", fmt::format("Leftover temporary files were not looked for: {}", error.what()));
        // A directory that cannot be listed is skipped with a log line; the sweep is a courtesy
        // and does not make the open fail.
        return;
    }
    for (const std::string& name : names) {
        if (StorageRoot::IsTemporaryName(name)) {
            const int file = calls.OpenAt(directory, name.c_str(), constants.FileOpenFlags());
            if (file < 0) continue;
            FileStatusRecord status;
            // The name alone is not enough to delete a file. The status comes from the opened
            // file, and a second link means that the content is also known under another name.
            const bool plain = calls.Status(file, status) && IsRegularSingleLink(status);
            calls.Close(file);
            if (plain && calls.UnlinkAt(directory, name.c_str(), 0) == 0)
                WriteLogLine("storage", fmt::format("Removed the leftover temporary file {}.", name));
            // Reached for kept files as well, so a directory that bears a temporary name is not
            // descended into.
            continue;
        }
        const int child = calls.OpenAt(directory, name.c_str(), constants.DirectoryOpenFlags());
        // Names that do not open with the directory flags are passed over without a log line.
        if (child < 0) continue;
        FileStatusRecord status;
        if (calls.Status(child, status) && status.IsDirectory())
            RemoveLeftoverTemporaries(calls, constants, child, depth + 1);
        calls.Close(child);
    }
}

// Sweeps only while it holds both locks of the lock file in the parent:
// the whole-file one of a replacement or a recovery, and the one every
// write holds while a temporary file of its stands. Either held elsewhere
// skips the sweep, and the leftovers wait for the next open.
void SweepLeftoverTemporaries(const NativeDescriptorCalls& calls, const PlatformConstants& constants, int parent,
                              int root) {
    // Both locks live in locals of this function, so they stay held until the sweep below has
    // returned. Taking them in an inner scope would let a write start while its temporary file
    // could be swept away.
    std::unique_ptr<FileLock> rootLock;
    OwnedDescriptor writes;
    if (!TryOpenLockFileIn(parent, constants, rootLock, calls) ||
        !TryHoldTemporaryFilesForSweep(parent, writes, calls)) {
        WriteLogLine("storage", "Leftover temporary files were not looked for: the storage root is in use elsewhere.");
        return;
    }
    RemoveLeftoverTemporaries(calls, constants, root, 0);
}

} // namespace

RootOutcome StorageRoot::Open(std::string_view rootPath, std::shared_ptr<StoragePathHook> pathHook,
                              std::shared_ptr<StorageDirectoryHook> directoryHook, StorageRootOptions options) {
    if (!pathHook) throw ArgumentNullError("pathHook", "A storage root needs a path hook.");
    if (!directoryHook) throw ArgumentNullError("directoryHook", "A storage root needs a directory hook.");
    // The root keeps a pointer to these calls, as it does to the store, so objects passed in the
    // options must outlive it.
    const NativeDescriptorCalls& calls = options.Calls ? *options.Calls : NativeDescriptorCalls::Posix();

    std::string fullPath;
    std::string canonicalPath;
    if (!TryResolveRootPath(rootPath, fullPath, canonicalPath))
        return GenericValueFailure<std::shared_ptr<StorageRoot>>();
    const PlatformConstantsSource& source =
        options.ConstantsSource ? *options.ConstantsSource : PlatformConstantsSource::Current();
    PlatformConstants constants;
    // A source that loads no constants does not fail the open by itself; it leads to path mode if
    // the source admits that.
    if (!source.Load(constants)) {
        // Path mode keeps no descriptors: every operation proves what its
        // full paths open. The root must still be a directory below a parent,
        // which holds the store's lock and state files beside it.
        FileIdentity rootIdentity;
        if (!source.AdmitsPathMode() || fullPath == "/" || !AncestorsExistWithoutLinks(fullPath) ||
            !PathHandleIsKind(fullPath, true, rootIdentity))
            return GenericValueFailure<std::shared_ptr<StorageRoot>>();
        PlatformConstants running;
        // These two handles serve only the sweep and close when Open returns; the root built below
        // gets -1 for both descriptors.
        const OwnedDescriptor handle = OpenPathHandle(fullPath, true);
        const std::size_t slash = fullPath.rfind('/');
        const OwnedDescriptor parentHandle =
            OpenPathHandle(slash == 0 ? std::string("/") : fullPath.substr(0, slash), true);
        // A handle that does not open or constants that are not found skip the sweep, and the open
        // still succeeds.
        if (handle.IsOpen() && parentHandle.IsOpen() && GetCurrentPlatformConstants(running))
            SweepLeftoverTemporaries(calls, running, parentHandle.Get(), handle.Get());
        auto created = std::make_shared<StorageRoot>(
            std::move(fullPath), std::move(canonicalPath), std::move(pathHook), std::move(directoryHook),
            std::move(options.Observer), -1, PlatformConstants(), FileStatusRecord(), -1, FileStatusRecord(),
            std::string(), false, std::make_shared<const RecordPathMapper>(), calls, options.Store);
        return RootOutcome::Success(std::move(created));
    }

    const std::size_t slash = canonicalPath.rfind('/');
    if (slash == std::string::npos) return GenericValueFailure<std::shared_ptr<StorageRoot>>();
    // "/srv/store" splits at 4 into "/srv" and "store". "/store" splits at 0, where the prefix
    // would be empty, so the parent is "/". A bare "/" leaves an empty name and is refused below.
    const std::string parentPath = slash == 0 ? std::string("/") : canonicalPath.substr(0, slash);
    const std::string rootName = canonicalPath.substr(slash + 1);
    if (rootName.empty() || parentPath.empty()) return GenericValueFailure<std::shared_ptr<StorageRoot>>();

    int parentDescriptor = -1;
    FileStatusRecord parentStatus;
    if (!OpenAbsoluteDirectory(parentPath, constants, parentDescriptor, parentStatus, calls))
        return GenericValueFailure<std::shared_ptr<StorageRoot>>();
    OwnedDescriptor parent(parentDescriptor);
    // A replacement of the whole root that stopped part-way is rolled back
    // or finished before anything below the root is looked at.
    if (!StateFileRecovery(parent.Get(), parentStatus, constants, rootName, calls))
        return GenericValueFailure<std::shared_ptr<StorageRoot>>();

    int rootDescriptor = -1;
    FileStatusRecord rootStatus;
    if (!OpenAbsoluteDirectory(canonicalPath, constants, rootDescriptor, rootStatus, calls))
        return GenericValueFailure<std::shared_ptr<StorageRoot>>();
    OwnedDescriptor root(rootDescriptor);
    {
        // The name in the parent and the walked path must be one directory.
        OwnedDescriptor byName(calls.OpenAt(parent.Get(), rootName.c_str(), constants.DirectoryOpenFlags()));
        FileStatusRecord byNameStatus;
        if (!byName.IsOpen() || !calls.Status(byName.Get(), byNameStatus) || !byNameStatus.IsDirectory() ||
            !byNameStatus.SameFile(rootStatus))
            return GenericValueFailure<std::shared_ptr<StorageRoot>>();
    }
    // The sweep deletes files, so it waits until the root's identity has been proved.
    SweepLeftoverTemporaries(calls, constants, parent.Get(), root.Get());

    // Release hands both descriptors to the new root. On the failed returns above, the guards
    // still own and close them.
    auto created = std::make_shared<StorageRoot>(std::move(fullPath), std::move(canonicalPath), std::move(pathHook),
                                                 std::move(directoryHook), std::move(options.Observer), root.Release(),
                                                 constants, rootStatus, parent.Release(), parentStatus, rootName, true,
                                                 std::make_shared<const RecordPathMapper>(), calls, options.Store);
    return RootOutcome::Success(std::move(created));
}

// The two status records are the identities that later checks compare against, so they must belong
// to the descriptors passed with them. Calls and store are kept as plain pointers and are not
// owned.
StorageRoot::StorageRoot(std::string fullPath, std::string canonicalPath, std::shared_ptr<StoragePathHook> pathHook,
                         std::shared_ptr<StorageDirectoryHook> directoryHook, StepObserver observer, int rootDescriptor,
                         const PlatformConstants& constants, const FileStatusRecord& rootStatus, int parentDescriptor,
                         const FileStatusRecord& parentStatus, std::string rootName, bool descriptorMode,
                         std::shared_ptr<const RecordPathMapper> mapper, const NativeDescriptorCalls& calls,
                         const StoreRequest* store)
    : fullPath_(std::move(fullPath)), canonicalPath_(std::move(canonicalPath)), pathHook_(std::move(pathHook)),
      directoryHook_(std::move(directoryHook)), observer_(std::move(observer)), rootName_(std::move(rootName)),
      mapper_(std::move(mapper)), descriptorMode_(descriptorMode), constants_(constants), rootStatus_(rootStatus),
      parentDescriptor_(parentDescriptor), parentStatus_(parentStatus), rootDescriptor_(rootDescriptor), calls_(&calls),
      store_(store) {
    if (!mapper_) {
        calls.Close(rootDescriptor_);
        calls.Close(parentDescriptor_);
        throw ArgumentNullError("mapper", "A storage root needs a record path mapper.");
    }
    if (!pathHook_) throw ArgumentNullError("pathHook", "A storage root needs a path hook.");
    if (!directoryHook_) throw ArgumentNullError("directoryHook", "A storage root needs a directory hook.");
}

StorageRoot::~StorageRoot() { Dispose(); }

// Needs two proofs: the held descriptor is still the directory captured at open, and the root's
// name in the parent still leads to it. Path mode has no descriptors to prove anything with, so
// the answer there is false.
bool StorageRoot::IsStillValid() const {
    std::lock_guard guard(lock_);
    if (!descriptorMode_ || closed_ || rootDescriptor_ < 0) return false;
    FileStatusRecord status;
    if (!calls_->Status(rootDescriptor_, status) || !status.IsDirectory() || !status.SameFile(rootStatus_))
        return false;
    // If the root was moved aside and a new directory made under its name, the held descriptor
    // still matches; only this lookup by name notices the change.
    OwnedDescriptor probe(calls_->OpenAt(parentDescriptor_, rootName_.c_str(), constants_.DirectoryOpenFlags()));
    if (!probe.IsOpen()) return false;
    FileStatusRecord byName;
    return calls_->Status(probe.Get(), byName) && byName.IsDirectory() && byName.SameFile(rootStatus_);
}

// Runs without the lock, so a true answer can be out of date by the time the lock is taken; the
// workers therefore test for closure again. On a closed root this gives false, which the gates
// turn into a generic failure.
bool StorageRoot::OwnsRecord(const EntryHandle* lease) const {
    if (closed_.load() || !lease) return false;
    return lease->IsCurrentFor(store_);
}

// Takes no lock itself, so it can be called with the mutex held. Called that way, its answer holds
// for the whole operation, because Dispose needs the same mutex to close the root.
void StorageRoot::ThrowIfClosed() const {
    if (closed_.load()) throw ObjectDisposedError("StorageRoot");
}

void StorageRoot::Dispose() {
    int root = -1;
    int parent = -1;
    {
        std::lock_guard guard(lock_);
        // The exchange lets one caller through; a later Dispose, such as the destructor's after an
        // explicit one, returns before it touches the descriptors.
        if (closed_.exchange(true)) return;
        // Swapped for -1 under the lock, so a later holder of the lock cannot use a number that
        // the system has since given to another file.
        root = std::exchange(rootDescriptor_, -1);
        parent = std::exchange(parentDescriptor_, -1);
    }
    calls_->Close(root);
    calls_->Close(parent);
}

StorageOutcome StorageRoot::EnsureDirectoryForRecord(const EntryHandle* lease, const OperationRecord& record,
                                                     const CancellationSource* token) {
    if (!OwnsRecord(lease) || !IsDirectoryKind(record.Kind())) return GenericFailure();
    // The lock is taken inside the worker. Taking it here as well would lock a non-recursive mutex
    // twice.
    return EnsureDirectory(record, token, false);
}

// For kinds 11 and 14, which are files: the parentOnly flag asks for the directory above the entry
// and not for the entry itself.
StorageOutcome StorageRoot::EnsureParentDirectory(const EntryHandle* lease, const OperationRecord& record,
                                                  const CancellationSource* token) {
    if (!OwnsRecord(lease) || !IsParentDirectoryKind(record.Kind())) return GenericFailure();
    return EnsureDirectory(record, token, true);
}

WriteOutcome StorageRoot::WriteFileForRecord(const EntryHandle* lease, const OperationRecord& record,
                                             const std::vector<uint8_t>* data, const CancellationSource* token) {
    // The gate comes before the data check: null data with a bad lease or kind is a generic
    // failure, while null data that passes the gate raises ArgumentNullError in WriteFile.
    if (!OwnsRecord(lease) || !IsWritableFileKind(record.Kind())) return GenericWriteFailure();
    return WriteFile(record, data, token);
}

// Checks neither lease nor kind, so a direct caller must have settled both. It must not be called
// with the root's lock held.
StorageOutcome StorageRoot::EnsureDirectory(const OperationRecord& record, const CancellationSource* token,
                                            bool parentOnly) {
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    return EnsureDirectoryLocked(record, token, parentOnly);
}

WriteOutcome StorageRoot::WriteFile(const OperationRecord& record, const std::vector<uint8_t>* data,
                                    const CancellationSource* token) {
    // Tested before the lock and the closed flag, so missing data raises ArgumentNullError even on
    // a closed root.
    if (!data) throw ArgumentNullError("data", "An atomic write needs its bytes.");
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    return WriteFileLocked(record, *data, token);
}

// Together with IsFileKind this splits the kinds 1 to 22 with no overlap. Kind 23, the staged
// directory, is in neither, so EnsureDirectoryForRecord refuses it. A new kind must be added to
// one of the lists by hand, since the default is false.
bool StorageRoot::IsDirectoryKind(int32_t kind) noexcept {
    switch (kind) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 12:
    case 13:
    case 15:
    case 16:
    case 20: return true;
    default: return false;
    }
}

bool StorageRoot::IsFileKind(int32_t kind) noexcept {
    switch (kind) {
    case 1:
    case 2:
    case 9:
    case 10:
    case 11:
    case 14:
    case 17:
    case 18:
    case 19:
    case 21:
    case 22: return true;
    default: return false;
    }
}

// A subset of the file kinds. Kinds 11, 14, 17, 19 and 21 are files too, but WriteFileForRecord
// refuses them.
bool StorageRoot::IsWritableFileKind(int32_t kind) noexcept {
    switch (kind) {
    case 1:
    case 2:
    case 9:
    case 10:
    case 18:
    case 22: return true;
    default: return false;
    }
}

// The two kinds that CopyItemAsync fills. Both are file kinds outside the writable ones, so their
// parent directory can be ensured here while their bytes cannot come through WriteFileForRecord.
bool StorageRoot::IsParentDirectoryKind(int32_t kind) noexcept { return kind == 11 || kind == 14; }

// Carries no detail on purpose of the call that failed: callers see one result for a refused
// lease, a wrong kind and a disk error alike.
StorageResult StorageRoot::GenericResult() {
    return StorageResult::Create(ResultKind::Kind39, std::nullopt, std::nullopt, ResultCode::None);
}

StorageOutcome StorageRoot::GenericFailure() { return StorageOutcome::Failure(GenericResult()); }

StorageOutcome StorageRoot::Kind38Failure() {
    return StorageOutcome::Failure(
        StorageResult::Create(ResultKind::Kind38, std::nullopt, std::nullopt, ResultCode::None));
}

// The result kind it carries is Cancelled, unlike the generic one, so a caller can tell a stopped
// operation from a failed one.
StorageOutcome StorageRoot::Kind0Failure() {
    return StorageOutcome::Failure(
        StorageResult::Create(ResultKind::Cancelled, std::nullopt, std::nullopt, ResultCode::None));
}

// The flag travels beside the failure. The gate in WriteFileForRecord leaves it at false, as
// nothing has been written by then.
WriteOutcome StorageRoot::GenericWriteFailure(bool committed) { return WriteOutcome{GenericFailure(), committed}; }

bool StorageRoot::IsTemporaryName(std::string_view name) noexcept {
    constexpr std::size_t Digits = 32;
    // The prefix has 9 characters and the suffix 4, so a match is exactly 45 long. Testing this
    // first keeps prefix and suffix from overlapping and the cut below within the name.
    if (name.size() != TemporaryPrefix.size() + Digits + TemporarySuffix.size()) return false;
    if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix)) return false;
    // The sweep deletes by this answer, so a looser test would widen what it may remove: a name
    // with a "g" among its 32 digits is kept.
    for (char c : name.substr(TemporaryPrefix.size(), Digits))
        if (!IsHexDigit(c)) return false;
    return true;
}

} // namespace Veltor::Yarv2
