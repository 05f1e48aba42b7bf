#pragma once

// Binds one open storage root to its caller for as long as the caller
// keeps its owner record. Every use checks that the binding still holds
// (not disposed, the owner still names this root and is not released);
// nothing locks, the checks read the owner's atomics. The session hands
// out leases of the root's records and guarded resources, and runs the
// root operations of its callers (journal writes, prepare and apply, typed
// reads).

#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/DecisionResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/JournaledResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/PublishResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionLease.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StatusReport.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StoreDecision.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/VerifiedResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/VersionSource.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/VersionTransaction.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/TransferLimits.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ProgressReport.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StepReply.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StoredObjectRead.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class CancellationSource;
class EntryHandle;
class GuardedHandle;
class JournalHead;
class OperationRecord;
class ProgressReporter;
class RootChangeSteps;
class SaveReply;
class SessionOwner;
class SizedEntryRecord;
class StorageRoot;
class StoreContext;
template <class T>
class StoreTask;
struct SessionTarget;
struct StorageChange;

class StorageSession : public std::enable_shared_from_this<StorageSession> {
public:
    // The two capability objects are made first; then, in order,
    // ArgumentNullError for a missing root, owner, third value, reporter or
    // fifth argument (which is not kept); then ArgumentError (naming
    // "owner") unless the owner names this root and is not released.
    StorageSession(std::shared_ptr<StorageRoot> root, std::shared_ptr<SessionOwner> owner, ObjectRef third,
                   std::shared_ptr<const ProgressReporter> reporter, const ObjectRef& fifth);
    StorageSession(const StorageSession&) = delete;
    StorageSession& operator=(const StorageSession&) = delete;

    // Two distinct objects for the callers to tell the session's grants by;
    // ObjectDisposedError once the session is disposed (they still answer
    // after the owner was released).
    const ObjectRef& FirstCapability() const;
    const ObjectRef& SecondCapability() const;

    // ObjectDisposedError unless the session is valid.
    void EnsureValid() const;
    bool IsValid() const noexcept;
    // EnsureValid; a holder of a new session lease when the lease is the
    // root's current one, else the lease conflict (kind 31, code 18).
    ValueOutcome<std::shared_ptr<SessionLeaseHolder>> BeginLease(const std::shared_ptr<EntryHandle>& lease) const;
    // Once: marks the session disposed, releases the owner, then disposes
    // the root. Later calls do nothing.
    void Dispose();

    // The root-side steps the change operations hand their arguments to;
    // until they are set, those operations raise InvalidOperationError.
    void SetChangeSteps(std::shared_ptr<RootChangeSteps> steps) { steps_ = std::move(steps); }

    // Writes the change's journal head when it has one (on the root's own
    // lease, as a writable kind): a failed write answers Failed with its
    // error; otherwise the answer is Declined with the reported result (the
    // lease conflict when none was reported).
    std::shared_ptr<const SaveReply> SaveOrReport(const StorageChange& change, const EntryHandle* lease,
                                                  std::optional<StorageResult> reported);
    // With entries pending (a count above 0): loads the last one's pair and
    // writes its journal head; 4 with the reported result when written, 9
    // with the error of the load or the write. Otherwise 7 with the
    // reported result, or the lease conflict when none was reported.
    // ArgumentNullError without a handle, ObjectDisposedError for a closed
    // one.
    StepReply ApplyPending(GuardedHandle* handle, const StorageChange& change, std::optional<StorageResult> reported);

    // A missing handle or argument, or a stale handle, answers the lease
    // conflict; a closed handle raises ObjectDisposedError. Reports 11
    // before the root-side prepare.
    ValueOutcome<ObjectRef> Prepare(GuardedHandle* handle, const ObjectRef& argument);
    StorageOutcome Apply(GuardedHandle* handle, const ObjectRef& prepared);
    // Prepare, then apply; reports 13 after an apply that failed.
    StorageOutcome PrepareAndApply(GuardedHandle* handle, const ObjectRef& argument);
    // Prepare, report 14, then apply.
    StorageOutcome PrepareAndApplyReported(GuardedHandle* handle, const ObjectRef& argument);
    // The root-side operation on the handle's guard with a fresh record of
    // kind 1 (A) or 2 (B). ArgumentNullError without a handle,
    // ObjectDisposedError for one that is not valid.
    ValueOutcome<ObjectRef> RunOnHandleA(const ObjectRef& argument, GuardedHandle* handle);
    ValueOutcome<ObjectRef> RunOnHandleB(const ObjectRef& argument, GuardedHandle* handle);

    // The candidate belongs to this very owner and carries both texts.
    static bool SameTarget(const SessionTarget* candidate, std::string_view first, const ObjectRef& owner,
                           std::string_view second);
    std::shared_ptr<const ValidatedEntryRecord> ToValidatedEntry(const StorageChange& change);
    std::shared_ptr<const SizedEntryRecord> ToSizedEntry(const StorageChange& change, int64_t number,
                                                         const ObjectRef& first, const ObjectRef& second);
    // The SHA-256 digest as 64 lower-case hexadecimal digits.
    static std::string DigestHex(std::span<const uint8_t> bytes);

    // Typed reads of one stored object through the root. A failed open
    // answers its error; the decoder runs only on a whole, good read.
    template <typename T>
    using Decoder = std::function<ValueOutcome<T>(std::span<const uint8_t>)>;
    // The content's SHA-256 digest must be the expected one: a failed read
    // and a different digest both answer the read-check failure.
    template <typename T>
    ValueOutcome<T> ReadDecoded(const EntryHandle* lease, const OperationRecord& record,
                                std::string_view expectedDigest, const Decoder<T>& decode);
    // The same against the record layer's frame digest.
    template <typename T>
    ValueOutcome<T> ReadDecodedChecked(const EntryHandle* lease, const OperationRecord& record,
                                       std::string_view expectedDigest, const Decoder<T>& decode);
    // No digest: a failed read answers its own error.
    template <typename T>
    ValueOutcome<T> ReadDecodedPlain(const EntryHandle* lease, const OperationRecord& record, const Decoder<T>& decode);
    // The content's digest, read in pieces; the read-check failure for a
    // failed read.
    ValueOutcome<std::string> ReadContentDigest(const EntryHandle* lease, const OperationRecord& record);
    // The entry's data and description read through the handle's lease and
    // checked against each other: the journal head (version 1, the journal,
    // the number, the description's writer, the data's digest and the
    // description's digest). A failed open answers its error, every other
    // failed step the generic failure. ArgumentNullError without a handle,
    // ObjectDisposedError for one that is not valid.
    ValueOutcome<std::shared_ptr<const JournalHead>> LoadEntryPair(GuardedHandle* handle, std::string_view journalName,
                                                                   int64_t number);
    // For the journal, number and writer the descriptor names.
    ValueOutcome<std::shared_ptr<const JournalHead>> LoadEntryPairChecked(GuardedHandle* handle,
                                                                          const JournalHead* descriptor);
    // EnsureValid; the owner's current state: its value, the generic
    // failure when it holds none, or its error. The state is disposed
    // afterwards.
    ValueOutcome<ObjectRef> CurrentOrFailure() const;

    // The lease the version operations read and write the root's records
    // under; until it is set, or once the root no longer owns it, they
    // answer the lease conflict.
    void SetVersionLease(std::shared_ptr<EntryHandle> lease);
    std::shared_ptr<EntryHandle> VersionLease() const;

    // What a caller answers a version operation with, once per context.
    using DecisionCallback = std::function<std::shared_ptr<StoreTask<StoreDecision>>(
        const std::shared_ptr<StoreContext>& context, const ObjectRef& state, const CancellationSource* token)>;
    using ContextCallback =
        std::function<std::shared_ptr<StoreTask<StoreDecision>>(const std::shared_ptr<StoreContext>& context)>;

    // Each of the version operations runs on a thread of its own and
    // keeps the session alive until it ends, so the session must be held
    // by a shared owner (InvalidOperationError otherwise); the token and
    // whatever the callback holds must outlive the task. A missing callback or a cancelled token faults the task; every
    // other failure is the answer, and the first failed step ends the run.
    //
    // Loads and checks the current version, then asks the callback with a
    // context holding the version lease. A decision for another context
    // fails with the invalid state; applied results keep their context
    // open for the caller, every other path closes it.
    std::shared_ptr<StoreTask<DecisionResult>> RunDecisionAsync(DecisionCallback callback, ObjectRef state,
                                                                const CancellationSource* token);
    // Loads and checks the version against the expected head (none: no
    // such check), asks the callback and, for an applied decision, points
    // the store at the version unless the pointer is known to name it: 3
    // applied, 2 declined, 9 for every failure.
    std::shared_ptr<StoreTask<StatusReport>> RunReportedAsync(std::shared_ptr<const SizedEntryRecord> expectedHead,
                                                              std::shared_ptr<const JournalHead> version,
                                                              bool skipPointerWrite, ContextCallback callback);
    // Loads the version, which must agree with itself and with the expected
    // records byte for byte, and proves every item file of its manifest
    // against the digest listed there before the callback sees it; only an
    // applied decision succeeds. The context is closed whatever the end.
    std::shared_ptr<StoreTask<VerifiedResult>>
    RunVerifiedAsync(std::shared_ptr<const JournalHead> version,
                     std::shared_ptr<const ValidatedEntryRecord> expectedManifest,
                     std::shared_ptr<const SizedEntryRecord> expectedHead, ContextCallback callback);
    // Settles the journal's pending record against the current version:
    // re-applies a change the pointer already names or that was committed
    // after the current version, answers 2 for a record that needs nothing
    // and 7 or 8 for one that cannot be read or does not fit.
    std::shared_ptr<StoreTask<StatusReport>> ResolvePendingAsync(ContextCallback callback);
    // Makes the transaction's stored version current under a begin and a
    // commit journal record: begin record (6), pointer (7), context (9),
    // the callback, commit record (8).
    std::shared_ptr<StoreTask<JournaledResult>> RunJournaledAsync(std::shared_ptr<const VersionTransaction> transaction,
                                                                  ContextCallback callback);

    // Told the new version once its files stand; a failure stops the
    // publishing before its version record is written.
    using VersionFinisher = std::function<StorageOutcome(const JournalHead& version)>;
    // Stores the version after the previous one (number 0 without one):
    // its directories (stage 0 after the version's own), the items whose
    // files do not stand yet, each copied and proved (stage 1 once the
    // standing ones are known, 2 once all are), the head (3) and the
    // manifest (4), then the finisher, then its version record (5). The
    // writer's temporary name is random. The pointer does not move.
    std::shared_ptr<StoreTask<PublishResult>> PublishVersionAsync(std::shared_ptr<VersionSource> source,
                                                                  std::shared_ptr<const JournalHead> previous,
                                                                  VersionFinisher finisher,
                                                                  const CancellationSource* token,
                                                                  std::function<void(const ProgressReport&)> progress);
    // Limits every item copy of a publishing keeps to.
    // Set from any thread; a publishing takes the limits that stand when it
    // copies an item.
    void SetTransferLimits(std::optional<TransferLimits> limits);
    std::optional<TransferLimits> CurrentTransferLimits() const;

    const std::shared_ptr<StorageRoot>& Root() const noexcept { return root_; }
    const std::shared_ptr<SessionOwner>& Owner() const noexcept { return owner_; }
    const ObjectRef& Third() const noexcept { return third_; }
    const std::shared_ptr<const ProgressReporter>& Reporter() const noexcept { return reporter_; }
    bool Disposed() const noexcept { return disposed_.load(); }

private:
    ObjectRef firstCapability_;
    ObjectRef secondCapability_;
    std::shared_ptr<StorageRoot> root_;
    std::shared_ptr<SessionOwner> owner_;
    ObjectRef third_;
    std::shared_ptr<const ProgressReporter> reporter_;
    std::atomic<bool> disposed_{false};
    std::shared_ptr<RootChangeSteps> steps_;
    // Guards the two settings the asynchronous operations read on their
    // threads: the version lease and the transfer limits.
    mutable std::mutex settingsLock_;
    std::shared_ptr<EntryHandle> versionLease_;
    std::optional<TransferLimits> transferLimits_;

    RootChangeSteps& Steps() const;
    // This session's shared owner, for a task to hold while it runs.
    std::shared_ptr<StorageSession> KeepAlive();
    ValueOutcome<std::shared_ptr<const JournalHead>> LoadPair(GuardedHandle* handle, std::string_view journalName,
                                                              int64_t number, const std::string* writer);
    ValueOutcome<ObjectRef> RunOnHandle(const ObjectRef& argument, GuardedHandle* handle,
                                        const OperationRecord& record);
};

template <typename T>
ValueOutcome<T> StorageSession::ReadDecoded(const EntryHandle* lease, const OperationRecord& record,
                                            std::string_view expectedDigest, const Decoder<T>& decode) {
    StoredObjectRead read = StoredObjectRead::Read(*root_, lease, record);
    if (read.OpenError) return ValueOutcome<T>::Failure(*read.OpenError);
    if (!read.Status.Succeeded() || DigestHex(read.Bytes) != expectedDigest)
        return ValueOutcome<T>::Failure(ReadCheckFailure());
    return decode(read.Bytes);
}

template <typename T>
ValueOutcome<T> StorageSession::ReadDecodedChecked(const EntryHandle* lease, const OperationRecord& record,
                                                   std::string_view expectedDigest, const Decoder<T>& decode) {
    StoredObjectRead read = StoredObjectRead::Read(*root_, lease, record);
    if (read.OpenError) return ValueOutcome<T>::Failure(*read.OpenError);
    if (!read.Status.Succeeded() || FrameDigestHex(read.Bytes) != expectedDigest)
        return ValueOutcome<T>::Failure(ReadCheckFailure());
    return decode(read.Bytes);
}

template <typename T>
ValueOutcome<T> StorageSession::ReadDecodedPlain(const EntryHandle* lease, const OperationRecord& record,
                                                 const Decoder<T>& decode) {
    StoredObjectRead read = StoredObjectRead::Read(*root_, lease, record);
    if (read.OpenError) return ValueOutcome<T>::Failure(*read.OpenError);
    if (!read.Status.Succeeded()) return ValueOutcome<T>::Failure(read.Status.Error());
    return decode(read.Bytes);
}

} // namespace Veltor::Yarv2
