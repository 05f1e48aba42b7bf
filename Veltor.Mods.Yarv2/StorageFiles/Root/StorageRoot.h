#pragma once

// The open storage library on one directory: the root below which every
// entry lives and the parent that holds it. Every operation starts from the
// descriptors and identities captured at open and walks one component at a
// time, so a root that was moved, replaced or reached through a link is
// noticed instead of followed. One mutex is held for each whole operation.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RecordPathMapper.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageDirectoryHook.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StoragePathHook.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/WriteOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryProbe.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/SizedReadStream.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class EntryHandle;
class StoreRequest;
class StorageRoot;
class PlatformConstantsSource;
class DescriptorStream;
class EntryDescriptor;
class JournalReaderHolder;
class ReplacementHandle;
struct ReplaceRequest;

using StepObserver = std::function<void(int32_t step)>;

// What Open needs besides the path; the calls and the store default to the
// system's calls and no store.
struct StorageRootOptions {
    StepObserver Observer;
    const NativeDescriptorCalls* Calls = nullptr;
    const StoreRequest* Store = nullptr;
    // Where the descriptor constants come from; a source without them opens
    // the root in path mode.
    const PlatformConstantsSource* ConstantsSource = nullptr;
};

class CopyResult;
struct ItemCopyRequest;
template <class T>
class StoreTask;

class StorageRoot : public std::enable_shared_from_this<StorageRoot> {
public:
    // ArgumentNullError for a missing hook. Every file-system condition is a
    // failed outcome with the generic result.
    static ValueOutcome<std::shared_ptr<StorageRoot>> Open(std::string_view rootPath,
                                                           std::shared_ptr<StoragePathHook> pathHook,
                                                           std::shared_ptr<StorageDirectoryHook> directoryHook,
                                                           StorageRootOptions options = {});

    // Takes over both descriptors. ArgumentNullError for a missing mapper.
    StorageRoot(std::string fullPath, std::string canonicalPath, std::shared_ptr<StoragePathHook> pathHook,
                std::shared_ptr<StorageDirectoryHook> directoryHook, StepObserver observer, int rootDescriptor,
                const PlatformConstants& constants, const FileStatusRecord& rootStatus, int parentDescriptor,
                const FileStatusRecord& parentStatus, std::string rootName, bool descriptorMode,
                std::shared_ptr<const RecordPathMapper> mapper, const NativeDescriptorCalls& calls,
                const StoreRequest* store = nullptr);
    StorageRoot(const StorageRoot&) = delete;
    StorageRoot& operator=(const StorageRoot&) = delete;
    ~StorageRoot();

    bool IsStillValid() const;
    bool OwnsRecord(const EntryHandle* lease) const;
    // ObjectDisposedError once disposed.
    void ThrowIfClosed() const;
    // Closes the descriptors once; a second call does nothing.
    void Dispose();

    StorageOutcome EnsureDirectoryForRecord(const EntryHandle* lease, const OperationRecord& record,
                                            const CancellationSource* token);
    StorageOutcome EnsureParentDirectory(const EntryHandle* lease, const OperationRecord& record,
                                         const CancellationSource* token);
    WriteOutcome WriteFileForRecord(const EntryHandle* lease, const OperationRecord& record,
                                    const std::vector<uint8_t>* data, const CancellationSource* token);

    StorageOutcome EnsureDirectory(const OperationRecord& record, const CancellationSource* token, bool parentOnly);
    // ArgumentNullError for missing data.
    WriteOutcome WriteFile(const OperationRecord& record, const std::vector<uint8_t>* data,
                           const CancellationSource* token);

    static bool IsDirectoryKind(int32_t kind) noexcept;
    static bool IsFileKind(int32_t kind) noexcept;
    static bool IsWritableFileKind(int32_t kind) noexcept;
    static bool IsParentDirectoryKind(int32_t kind) noexcept;

    // The generic failure of the file layer, and the two results callers
    // outside it report.
    static StorageResult GenericResult();
    static StorageOutcome GenericFailure();
    static StorageOutcome Kind38Failure();
    static StorageOutcome Kind0Failure();
    static WriteOutcome GenericWriteFailure(bool committed = false);
    template <typename T>
    static ValueOutcome<T> GenericValueFailure() {
        return ValueOutcome<T>::Failure(GenericResult());
    }

    // Temporary files of atomic writes: this prefix, 32 lower-case
    // hexadecimal digits and this suffix.
    static constexpr std::string_view TemporaryPrefix = ".pending-";
    static constexpr std::string_view TemporarySuffix = ".tmp";
    static bool IsTemporaryName(std::string_view name) noexcept;

    const std::string& FullPath() const noexcept { return fullPath_; }
    const std::string& CanonicalPath() const noexcept { return canonicalPath_; }
    const std::string& RootName() const noexcept { return rootName_; }
    bool DescriptorMode() const noexcept { return descriptorMode_; }
    const PlatformConstants& Constants() const noexcept { return constants_; }
    const FileStatusRecord& RootStatus() const noexcept { return rootStatus_; }
    const FileStatusRecord& ParentStatus() const noexcept { return parentStatus_; }
    bool Closed() const noexcept { return closed_.load(); }
    int RootDescriptor() const noexcept { return rootDescriptor_; }
    int ParentDescriptor() const noexcept { return parentDescriptor_; }
    const NativeDescriptorCalls& Calls() const noexcept { return *calls_; }
    StoragePathHook& PathHook() const noexcept { return *pathHook_; }
    StorageDirectoryHook& DirectoryHook() const noexcept { return *directoryHook_; }
    const StepObserver& Observer() const noexcept { return observer_; }

    // Entries that already exist below the root. Another lease, a record of
    // the wrong kind, path mode and every file-system condition give the
    // generic failure (the probe: state 4, or 3 for an unusable entry).
    EntryProbe ProbeEntry(const EntryHandle* lease, const OperationRecord& record);
    ValueOutcome<SizedReadStream> OpenRead(const EntryHandle* lease, const OperationRecord& record);
    // The child directories of a journals, items or staging directory in
    // name order, each held open with its parent; any name that does not
    // belong fails the whole listing.
    ValueOutcome<std::vector<std::shared_ptr<EntryDescriptor>>> ListJournalEntries(const EntryHandle* lease,
                                                                                   const OperationRecord& record);
    // The root's marker file, created when missing; the owner is the lease
    // it is opened for.
    ValueOutcome<std::shared_ptr<DescriptorStream>> OpenMarkerStream(const EntryHandle* owner);
    ValueOutcome<std::shared_ptr<JournalReaderHolder>>
    OpenJournal(const std::shared_ptr<EntryHandle>& lease, std::string_view journalName, int64_t sequenceNumber);

    // Replacing everything below the root in one step that a crash cannot
    // tear: BeginReplace moves the root aside under the parent's lock file
    // and FinishReplace deletes it and makes a new empty root. The root must
    // be opened again afterwards.
    ValueOutcome<std::shared_ptr<ReplacementHandle>> BeginReplace(const ReplaceRequest* request,
                                                                  const CancellationSource* token);
    StorageOutcome FinishReplace(ReplacementHandle* handle, const CancellationSource* token);

    // For the operations on a root that are not its members: held for their
    // whole run, as the members hold it.
    std::unique_lock<std::mutex> LockOperations() const { return std::unique_lock(lock_); }
    const RecordPathMapper& Mapper() const noexcept { return *mapper_; }
    // The root's own marker file, which no record maps to.
    static constexpr std::string_view MarkerFileName = ".root-marker";
    // Copies an item's bytes into a new file for the target entry (kinds 11
    // and 14 only) on a thread of its own, proving their length and digest
    // before the file takes the entry's name; on any failure no file is
    // left. The root lock is held for the whole copy. The lease and the
    // token must outlive the task; the task keeps the root alive, which
    // must therefore be held by a shared owner (InvalidOperationError
    // otherwise).
    std::shared_ptr<StoreTask<CopyResult>> CopyItemAsync(const EntryHandle* lease, ItemCopyRequest request,
                                                         const CancellationSource* token);

private:
    StorageOutcome EnsureDirectoryLocked(const OperationRecord& record, const CancellationSource* token,
                                         bool parentOnly);
    WriteOutcome WriteFileLocked(const OperationRecord& record, std::span<const uint8_t> data,
                                 const CancellationSource* token);
    EntryProbe ProbeEntryLocked(const EntryHandle* lease, const OperationRecord& record);

    mutable std::mutex lock_;
    std::string fullPath_;
    std::string canonicalPath_;
    std::shared_ptr<StoragePathHook> pathHook_;
    std::shared_ptr<StorageDirectoryHook> directoryHook_;
    StepObserver observer_;
    std::string rootName_;
    std::shared_ptr<const RecordPathMapper> mapper_;
    bool descriptorMode_;
    PlatformConstants constants_;
    FileStatusRecord rootStatus_;
    int parentDescriptor_;
    FileStatusRecord parentStatus_;
    int rootDescriptor_;
    // Set under the lock; read without it too, by the ownership test that
    // the gates run before they take the lock.
    std::atomic<bool> closed_{false};
    const NativeDescriptorCalls* calls_;
    const StoreRequest* store_;
};

} // namespace Veltor::Yarv2
