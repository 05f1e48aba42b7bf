/*
 * Moves, deletes and opens entries below a storage root through held descriptors instead of full
 * paths. The two staged operations share one shape: take the root's lock, check the arguments,
 * empty the caller's EntryDescriptor into local guards, prove that the record's name still leads
 * to the directory held, then change the disk and sync the parents concerned. The guards close
 * whatever was not handed on, so an early return needs no cleanup. Opening the marker starts from
 * the root's own descriptor and compares it with the identity captured at open.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StagedEntries.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/TreeDeletion.h"

#include <cerrno>
#include <fcntl.h>

namespace Veltor::Yarv2 {

namespace {

using StagedEntryOutcome = ValueOutcome<std::shared_ptr<EntryDescriptor>>;
using MarkerOutcome = ValueOutcome<std::shared_ptr<DescriptorStream>>;

// O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps it from waiting should the name
// be a pipe; the type is checked after the open.
constexpr int MarkerExistingFlags = O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
// O_EXCL makes creation fail if the name has appeared since the first attempt, so a file made by
// someone else is not taken for a new one.
constexpr int MarkerCreateFlags = MarkerExistingFlags | O_CREAT | O_EXCL;
constexpr mode_t StagedFileMode = 0600;

// A descriptor taken from an entry, closed through the calls it was
// opened with unless handed on.
class TakenDescriptor {
public:
    // Keeps a reference, so the calls must outlive the guard. A negative descriptor stands for
    // nothing held.
    TakenDescriptor(const NativeDescriptorCalls& calls, int descriptor) : calls_(calls), descriptor_(descriptor) {}
    TakenDescriptor(const TakenDescriptor&) = delete;
    TakenDescriptor& operator=(const TakenDescriptor&) = delete;
    ~TakenDescriptor() {
        if (descriptor_ >= 0) calls_.Close(descriptor_);
    }
    int Get() const noexcept { return descriptor_; }
    // Leaves -1 behind, so the destructor does not close a descriptor that now has another owner.
    int Release() noexcept { return std::exchange(descriptor_, -1); }

private:
    const NativeDescriptorCalls& calls_;
    int descriptor_;
};

// The last component of the record's checked path; none for a path that
// could leave the root.
std::optional<std::string> LeafOf(const StorageRoot& root, const OperationRecord& record) {
    // Components "a", "b" give "b". A list that is returned must hold at least one component,
    // since back() is undefined on an empty one.
    std::optional<std::vector<std::string>> components = MappedComponents(root, record);
    if (!components) return std::nullopt;
    return components->back();
}

} // namespace

StagedEntryOutcome CommitStagedEntry(StorageRoot& root, const EntryHandle* lease, EntryDescriptor* staged,
                                     const StorageId& target, const ProgressReporter* progress) {
    auto guard = root.LockOperations();
    root.ThrowIfClosed();
    // A failure here leaves the staged descriptor untouched, so the caller still owns it; past
    // this point it has been emptied.
    if (!root.OwnsRecord(lease) || !staged || target.IsZero() || !progress || !root.DescriptorMode())
        return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    const NativeDescriptorCalls& calls = root.Calls();
    std::optional<OperationRecord> record;
    int stagedParent = -1;
    int stagedEntry = -1;
    // The result is tested only after both guards exist, so a descriptor handed over by an
    // incomplete take is closed as well.
    const bool whole = staged->TakeAll(record, stagedParent, stagedEntry);
    // The entry's descriptors are closed through the calls they came with.
    TakenDescriptor source(staged->Calls(), stagedParent);
    TakenDescriptor entry(staged->Calls(), stagedEntry);
    if (!whole) return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    FileStatusRecord entryStatus;
    if (!calls.Status(entry.Get(), entryStatus) || !entryStatus.IsDirectory())
        return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();

    const OperationRecord targetRecord = OperationRecord::ItemOp12(target);
    // Both names are worked out before anything on disk changes, so a record that does not map
    // fails without a trace.
    const std::optional<std::string> sourceName = LeafOf(root, *record);
    std::optional<std::vector<std::string>> targetComponents = MappedComponents(root, targetRecord);
    if (!sourceName || !targetComponents) return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    // The entry must stand under its name: a record that maps elsewhere
    // would move some other directory.
    if (!NameBindsToDirectory(root, source.Get(), *sourceName, entryStatus))
        return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    // The leaf is split off because only the parent is opened: "x", "y", "z" opens x/y and renames
    // to "z" inside it.
    const std::string targetLeaf = targetComponents->back();
    targetComponents->pop_back();
    int targetDescriptor = -1;
    FileStatusRecord targetStatus;
    if (!OpenParentByComponents(root, *targetComponents, targetDescriptor, targetStatus))
        return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    TakenDescriptor targetParent(calls, targetDescriptor);
    if (IsLinkAt(targetParent.Get(), targetLeaf, calls))
        return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    if (calls.RenameAt(source.Get(), sourceName->c_str(), targetParent.Get(), targetLeaf.c_str()) != 0)
        return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    // The rename changed two directories, and each must be synced for the move to survive a crash.
    // A failure from here on does not move the directory back.
    if (calls.Sync(source.Get()) != 0 || calls.Sync(targetParent.Get()) != 0)
        return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    // The guard closes its own parent descriptor on return, so the entry handed out needs a
    // duplicate.
    const int parentCopy = calls.Duplicate(targetParent.Get());
    if (parentCopy < 0) return StorageRoot::GenericValueFailure<std::shared_ptr<EntryDescriptor>>();
    // The entry's descriptor refers to the directory, not to its name, so it stays good across the
    // rename and is handed on without reopening.
    auto committed = std::make_shared<EntryDescriptor>(targetRecord, 1, parentCopy, entry.Release(), &staged->Calls());
    ReportProgress(*progress, ProgressStage::StagedEntryCommitted);
    return StagedEntryOutcome::Success(std::move(committed));
}

StorageOutcome RemoveStagedDirectory(StorageRoot& root, const EntryHandle* lease, EntryDescriptor* staged,
                                     const ProgressReporter* progress) {
    auto guard = root.LockOperations();
    root.ThrowIfClosed();
    if (!root.OwnsRecord(lease) || !staged || !progress || !root.DescriptorMode()) return StorageRoot::GenericFailure();
    std::optional<OperationRecord> record;
    int stagedParent = -1;
    int stagedEntry = -1;
    // The staged descriptor is emptied before the kind is looked at, so a record of the wrong kind
    // costs the caller its descriptors too.
    const bool whole = staged->TakeAll(record, stagedParent, stagedEntry);
    TakenDescriptor parent(staged->Calls(), stagedParent);
    TakenDescriptor entry(staged->Calls(), stagedEntry);
    // Reported before the remaining checks, so this stage means that removal was attempted, not
    // that anything was deleted.
    ReportProgress(*progress, ProgressStage::StagedEntryRemoving);
    // The record may be absent after an incomplete take; testing that first keeps it from being
    // dereferenced.
    if (!whole || record->Kind() != 23) return StorageRoot::GenericFailure();
    // Nothing goes unless the record's name in the parent is the entry held:
    // emptying it and then failing to remove the name would lose it all.
    const std::optional<std::string> name = LeafOf(root, *record);
    FileStatusRecord entryStatus;
    if (!name || !root.Calls().Status(entry.Get(), entryStatus) ||
        !NameBindsToDirectory(root, parent.Get(), *name, entryStatus))
        return StorageRoot::GenericFailure();
    // The contents go first, because AT_REMOVEDIR removes only an empty directory.
    if (!DeleteTreeContents(root, entry.Get())) return StorageRoot::GenericFailure();
    root.Calls().Close(entry.Release());
    if (root.Calls().UnlinkAt(parent.Get(), name->c_str(), AT_REMOVEDIR) != 0) return StorageRoot::GenericFailure();
    // Success waits for the parent's sync; without it the removed name could come back after a
    // crash.
    if (root.Calls().Sync(parent.Get()) != 0) return StorageRoot::GenericFailure();
    return StorageOutcome::Success();
}

MarkerOutcome OpenRootMarkerStream(StorageRoot& root) {
    const NativeDescriptorCalls& calls = root.Calls();
    const int rootDescriptor = root.RootDescriptor();
    // The descriptor is -1 in path mode and after Dispose, so both end here as the generic
    // failure, not as an exception.
    if (rootDescriptor < 0) return StorageRoot::GenericValueFailure<std::shared_ptr<DescriptorStream>>();
    FileStatusRecord rootStatus;
    if (!calls.Status(rootDescriptor, rootStatus) || !rootStatus.IsDirectory() ||
        !rootStatus.SameFile(root.RootStatus()))
        return StorageRoot::GenericValueFailure<std::shared_ptr<DescriptorStream>>();
    const std::string name(StorageRoot::MarkerFileName);
    if (IsLinkAt(rootDescriptor, name, calls))
        return StorageRoot::GenericValueFailure<std::shared_ptr<DescriptorStream>>();
    int opened = calls.OpenAt(rootDescriptor, name.c_str(), MarkerExistingFlags);
    if (opened < 0) {
        // Only a missing name leads to creation. Any other error, such as a denied permission,
        // fails. errno must be read before another call can overwrite it.
        if (errno != ENOENT) return StorageRoot::GenericValueFailure<std::shared_ptr<DescriptorStream>>();
        opened = calls.OpenAtWithMode(rootDescriptor, name.c_str(), MarkerCreateFlags, StagedFileMode);
        if (opened < 0) return StorageRoot::GenericValueFailure<std::shared_ptr<DescriptorStream>>();
        // The mode given at creation is cut down by the process umask: 0600 under umask 0200 would
        // become 0400. Setting it again makes it exact.
        if (calls.ChangeMode(opened, StagedFileMode) != 0) {
            calls.Close(opened);
            return StorageRoot::GenericValueFailure<std::shared_ptr<DescriptorStream>>();
        }
    }
    OwnedDescriptor marker(opened);
    FileStatusRecord status;
    // Checked on the open descriptor, not on the name, so the file tested is the one the stream
    // will use, whether it was found or created.
    if (!calls.Status(marker.Get(), status) || !IsRegularSingleLink(status))
        return StorageRoot::GenericValueFailure<std::shared_ptr<DescriptorStream>>();
    return MarkerOutcome::Success(
        std::make_shared<DescriptorStream>(std::move(marker), DescriptorAccess::ReadWrite, StorageStreamBuffer));
}

} // namespace Veltor::Yarv2
