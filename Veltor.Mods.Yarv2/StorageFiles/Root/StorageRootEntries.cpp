// The entry access members of StorageRoot: probing, reading and listing
// entries that already exist, the marker file and journals.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/DirectoryListing.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PathHandles.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalChildNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalReaderHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StagedEntries.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageSteps.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerNameComparer.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <set>

namespace Veltor::Yarv2 {

namespace {

using RootEntryList = std::vector<std::shared_ptr<EntryDescriptor>>;

// Fits the states that carry a failure. ProbeEntryLocked builds its absent answer without this
// helper, so Failure stays unset there.
EntryProbe ProbeFailure(int32_t state) {
    EntryProbe probe;
    probe.State = state;
    probe.Failure = StorageRoot::GenericResult();
    return probe;
}

// Name keys of the duplicate check: letter case folded, any letter's, as
// the file systems that fold it would see two names as one entry.
std::string FoldedListingName(std::string_view name) { return FoldCaseInvariant(name); }

// A name that does not belong ends the whole listing.
struct RefusedListingName : IoError {
    RefusedListingName() : IoError("A listed directory holds an entry that does not belong there.") {}
};

// Both descriptors of the walk to a record's entry: its parent, opened
// through the root, and the leaf's name.
bool OpenRecordParent(const StorageRoot& root, const OperationRecord& record, OwnedDescriptor& parent,
                      std::string& leaf) {
    // With components a, b, c the leaf becomes c and the walk opens a and then b. The record must
    // map to at least one component, since back() and pop_back() need one.
    std::optional<std::vector<std::string>> components = MappedComponents(root, record);
    if (!components) return false;
    leaf = components->back();
    components->pop_back();
    int descriptor = -1;
    FileStatusRecord status;
    if (!OpenParentByComponents(root, *components, descriptor, status)) return false;
    // From here the descriptor belongs to the caller's OwnedDescriptor, so a later early return in
    // the caller needs no close of its own.
    parent = OwnedDescriptor(descriptor);
    return true;
}

} // namespace

// Takes the lock and checks for closure, then leaves the work to ProbeEntryLocked. Code that
// already holds lock_, as OpenJournal does, calls the locked form directly instead of locking a
// second time.
EntryProbe StorageRoot::ProbeEntry(const EntryHandle* lease, const OperationRecord& record) {
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    return ProbeEntryLocked(lease, record);
}

// The caller must hold lock_ and have called ThrowIfClosed. The answer separates an entry that is
// not there from one that could not be looked at, and only a found entry carries an
// EntryDescriptor.
EntryProbe StorageRoot::ProbeEntryLocked(const EntryHandle* lease, const OperationRecord& record) {
    if (!OwnsRecord(lease) || !descriptorMode_) return ProbeFailure(EntryProbe::NotExamined);
    OwnedDescriptor parent;
    std::string leaf;
    if (!OpenRecordParent(*this, record, parent, leaf)) return ProbeFailure(EntryProbe::NotExamined);
    const int opened = calls_->OpenAt(parent.Get(), leaf.c_str(), constants_.FileOpenFlags());
    if (opened < 0) {
        // errno is read right after the failed open, before another call can change it. Only
        // ENOENT on the leaf itself means absent; a parent that cannot be reached was already
        // answered as NotExamined above.
        if (errno == ENOENT) {
            EntryProbe absent;
            absent.State = EntryProbe::Absent;
            return absent;
        }
        return ProbeFailure(EntryProbe::NotExamined);
    }
    OwnedDescriptor entry(opened);
    FileStatusRecord status;
    // The kind is taken from the opened descriptor and not from the name, so it describes the very
    // entry that was opened. What is neither a directory nor a single-link regular file ends as
    // Unusable.
    if (!calls_->Status(entry.Get(), status)) return ProbeFailure(EntryProbe::Unusable);
    EntryProbe found;
    if (status.IsDirectory()) {
        found.State = EntryProbe::Directory;
    } else if (IsRegularSingleLink(status)) {
        found.State = EntryProbe::RegularFile;
    } else {
        return ProbeFailure(EntryProbe::Unusable);
    }
    // The entry is built from the record and a number, 1 for a directory and 0 for a file. The
    // descriptors opened here are not handed on; they end with this call.
    found.Entry = std::make_shared<EntryDescriptor>(record, found.State == EntryProbe::Directory ? 1 : 0);
    return found;
}

// Every refusal gives the same generic failure, so a caller cannot tell a missing file from one of
// the wrong kind. ProbeEntry is the call that makes that difference.
ValueOutcome<SizedReadStream> StorageRoot::OpenRead(const EntryHandle* lease, const OperationRecord& record) {
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    if (!OwnsRecord(lease) || !IsFileKind(record.Kind()) || !descriptorMode_)
        return GenericValueFailure<SizedReadStream>();
    OwnedDescriptor parent;
    std::string leaf;
    if (!OpenRecordParent(*this, record, parent, leaf)) return GenericValueFailure<SizedReadStream>();
    OwnedDescriptor file(calls_->OpenAt(parent.Get(), leaf.c_str(), constants_.FileOpenFlags()));
    if (!file.IsOpen()) return GenericValueFailure<SizedReadStream>();
    FileStatusRecord status;
    // Checking the open descriptor ties the answer to the file the stream will read, even if the
    // name is given to another file meanwhile.
    if (!calls_->Status(file.Get(), status) || !IsRegularSingleLink(status))
        return GenericValueFailure<SizedReadStream>();
    // The stream takes over the descriptor and outlives this call; the parent was needed only for
    // the open.
    auto stream = std::make_shared<DescriptorStream>(std::move(file), DescriptorAccess::Read, StorageStreamBuffer);
    return ValueOutcome<SizedReadStream>::Success(SizedReadStream(std::move(stream)));
}

// Lists the child directories of the record's directory, all or nothing: one refused name drops
// the entries already made. The kind has to be 3, 4 or 6 and later decides, together with each
// name, which record a child gets.
ValueOutcome<RootEntryList> StorageRoot::ListJournalEntries(const EntryHandle* lease, const OperationRecord& record) {
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    const int32_t kind = record.Kind();
    if (!OwnsRecord(lease) || (kind != 3 && kind != 4 && kind != 6) || !descriptorMode_)
        return GenericValueFailure<RootEntryList>();
    // Unlike OpenRecordParent this keeps the last component, because the directory to open is the
    // record's own and not its parent.
    const std::optional<std::vector<std::string>> components = MappedComponents(*this, record);
    int listedDescriptor = -1;
    FileStatusRecord listedStatus;
    if (!components || !OpenParentByComponents(*this, *components, listedDescriptor, listedStatus))
        return GenericValueFailure<RootEntryList>();
    OwnedDescriptor listed(listedDescriptor);
    RootEntryList entries;
    try {
        std::vector<std::string> names;
        for (const std::string& name : DirectoryListing(listed.Get(), *calls_).Names()) names.push_back(name);
        // The names are sorted before any child is opened, so the entries come back in the
        // comparer's order and not in the order the system lists them.
        std::stable_sort(names.begin(), names.end(), FileLayerNameComparer());
        std::set<std::string> seen;
        for (const std::string& name : names) {
            // Two names such as "Run" and "run" fold to one key; the second insert fails and ends
            // the listing.
            if (!seen.insert(FoldedListingName(name)).second) throw RefusedListingName();
            // The link test comes before the open, so a link is refused by its name before the
            // open below is tried on it.
            if (IsLinkAt(listed.Get(), name, *calls_)) throw RefusedListingName();
            OwnedDescriptor child(calls_->OpenAt(listed.Get(), name.c_str(), constants_.DirectoryOpenFlags()));
            FileStatusRecord childStatus;
            if (!child.IsOpen() || !calls_->Status(child.Get(), childStatus) || !childStatus.IsDirectory())
                throw RefusedListingName();
            std::optional<OperationRecord> childRecord = JournalChildNames::RecordFor(kind, name);
            if (!childRecord) throw RefusedListingName();
            // Each entry gets its own duplicate of the listed directory's descriptor, since the
            // original goes away with this call. The child's descriptor is released into the
            // entry, which closes both.
            const int parentCopy = calls_->Duplicate(listed.Get());
            if (parentCopy < 0) throw RefusedListingName();
            entries.push_back(
                std::make_shared<EntryDescriptor>(std::move(childRecord), 1, parentCopy, child.Release(), calls_));
        }
    } catch (const std::exception& error) {
        if (!IsHandledFileError(error)) throw;
        // The entries made so far close their descriptors as they go.
        return GenericValueFailure<RootEntryList>();
    }
    return ValueOutcome<RootEntryList>::Success(std::move(entries));
}

// The owner is tested for null before OwnsRecord sees it. The marker is then opened with lock_
// still held.
ValueOutcome<std::shared_ptr<DescriptorStream>> StorageRoot::OpenMarkerStream(const EntryHandle* owner) {
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    if (!owner || !OwnsRecord(owner) || !descriptorMode_)
        return GenericValueFailure<std::shared_ptr<DescriptorStream>>();
    return OpenRootMarkerStream(*this);
}

// Probes the journal's directory first and makes a reader holder only when it is there. Descriptor
// mode is not tested here, but the probe answers NotExamined without it, so the open fails then
// too.
ValueOutcome<std::shared_ptr<JournalReaderHolder>> StorageRoot::OpenJournal(const std::shared_ptr<EntryHandle>& lease,
                                                                            std::string_view journalName,
                                                                            int64_t sequenceNumber) {
    using HolderOutcome = ValueOutcome<std::shared_ptr<JournalReaderHolder>>;
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    if (!OwnsRecord(lease.get())) return GenericValueFailure<std::shared_ptr<JournalReaderHolder>>();
    try {
        // Building the record stands inside the try because it can raise on its arguments; the
        // catch sorts those errors from the file errors.
        const OperationRecord record = OperationRecord::JournalOp7(journalName, sequenceNumber);
        const EntryProbe probe = ProbeEntryLocked(lease.get(), record);
        if (probe.State != EntryProbe::Directory)
            return HolderOutcome::Failure(probe.Failure ? *probe.Failure : GenericResult());
        // The holder gets the root, the lease, the name and the number, but nothing the probe
        // opened.
        return HolderOutcome::Success(std::make_shared<JournalReaderHolder>(this, lease, journalName, sequenceNumber));
    } catch (const std::exception& error) {
        // A name that is not the journal of the number is a bad argument,
        // and stays one.
        if (!IsHandledFileError(error)) throw;
        return GenericValueFailure<std::shared_ptr<JournalReaderHolder>>();
    }
}

} // namespace Veltor::Yarv2
