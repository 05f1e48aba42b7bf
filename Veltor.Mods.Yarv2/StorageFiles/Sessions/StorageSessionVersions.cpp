// The session's version operations: loading and checking a stored version,
// handing it to a caller under the version lease, settling the journal's
// pending record and changing the current version under the journal.

#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StorageSession.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/CopyResult.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ItemCopy.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/HeadUpdate.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/PendingMatchesVersion.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StoreContext.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/VersionRecordKinds.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StorageErrors.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StoreTask.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/TryCheckedAdd.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/TaggedName.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace SessionVersions {

using ManifestPtr = std::shared_ptr<const ValidatedEntryRecord>;
using HeadPtr = std::shared_ptr<const SizedEntryRecord>;
using VersionPtr = std::shared_ptr<const JournalHead>;
using PendingPtr = std::shared_ptr<const JournalEntry>;

// A version's two records as stored, or the first step that failed; a
// failed cross-check is told apart from a failed load, since some callers
// report it as the invalid state.
struct LoadedVersion {
    ManifestPtr Manifest;
    HeadPtr Head;
    std::optional<StorageResult> Error;
    bool CheckFailed = false;
};

LoadedVersion LoadVersion(StorageSession& session, const EntryHandle* lease, const JournalHead& version) {
    LoadedVersion loaded;
    // Both reads run before either answer is judged.
    auto manifest =
        session.ReadDecoded<ManifestPtr>(lease, OperationRecord::JournalOp9(version.JournalName(), version.Sequence()),
                                         version.FirstDigest(), &RecordSerialisation::DecodeRecordType3);
    auto head =
        session.ReadDecoded<HeadPtr>(lease, OperationRecord::JournalOp10(version.JournalName(), version.Sequence()),
                                     version.SecondDigest(), &RecordSerialisation::DecodeRecordType4);
    if (!manifest.Succeeded()) {
        loaded.Error = manifest.Error();
        return loaded;
    }
    if (!head.Succeeded()) {
        loaded.Error = head.Error();
        return loaded;
    }
    loaded.Manifest = manifest.Value();
    loaded.Head = head.Value();
    for (const StorageOutcome& check :
         {RecordChecks::CrossCheckJournalHead(&version, loaded.Head.get()),
          RecordChecks::CrossCheckEntryRecords(loaded.Manifest.get(), loaded.Head.get())}) {
        if (!check.Succeeded()) {
            loaded.Error = check.Error();
            loaded.CheckFailed = true;
            return loaded;
        }
    }
    return loaded;
}

// The stored version a journal record names, its digests taken from the
// bytes that stand; any missing or disagreeing file is a failure.
ValueOutcome<VersionPtr> LoadPendingTarget(StorageSession& session, const EntryHandle* lease,
                                           const JournalEntry& pending) {
    const OperationRecord manifestRecord = OperationRecord::JournalOp9(pending.JournalName(), pending.Sequence());
    const OperationRecord headRecord = OperationRecord::JournalOp10(pending.JournalName(), pending.Sequence());
    auto manifestDigest = session.ReadContentDigest(lease, manifestRecord);
    if (!manifestDigest.Succeeded()) return ValueOutcome<VersionPtr>::Failure(manifestDigest.Error());
    auto headDigest = session.ReadContentDigest(lease, headRecord);
    if (!headDigest.Succeeded()) return ValueOutcome<VersionPtr>::Failure(headDigest.Error());
    VersionPtr target;
    try {
        target = JournalHead::Create(1, pending.JournalName(), pending.Sequence(), pending.IdC(),
                                     manifestDigest.Value(), headDigest.Value());
    } catch (const ArgumentError&) {
        return ValueOutcome<VersionPtr>::Failure(StorageErrors::InvalidState());
    }
    LoadedVersion loaded = LoadVersion(session, lease, *target);
    if (loaded.Error) return ValueOutcome<VersionPtr>::Failure(*loaded.Error);
    return ValueOutcome<VersionPtr>::Success(std::move(target));
}

ValueOutcome<std::shared_ptr<EntryHandle>> OpenState(const StorageSession& session) {
    if (!session.IsValid()) return ValueOutcome<std::shared_ptr<EntryHandle>>::Failure(StorageErrors::InvalidState());
    std::shared_ptr<EntryHandle> lease = session.VersionLease();
    if (!lease || !session.Root()->OwnsRecord(lease.get()))
        return ValueOutcome<std::shared_ptr<EntryHandle>>::Failure(StorageResult::Kind31Code18());
    return ValueOutcome<std::shared_ptr<EntryHandle>>::Success(std::move(lease));
}

ValueOutcome<VersionPtr> LoadCurrentVersion(StorageSession& session, const EntryHandle* lease) {
    return session.ReadDecodedPlain<VersionPtr>(lease, OperationRecord::Kind1(),
                                                &RecordSerialisation::DecodeRecordType1);
}

ValueOutcome<PendingPtr> ReadPendingRecord(StorageSession& session, const EntryHandle* lease) {
    return session.ReadDecodedPlain<PendingPtr>(lease, OperationRecord::Kind2(),
                                                &RecordSerialisation::DecodeRecordType2);
}

StorageOutcome WriteRecord(StorageRoot& root, const EntryHandle* lease, const OperationRecord& record,
                           const std::vector<uint8_t>& bytes) {
    return root.WriteFileForRecord(lease, record, &bytes, nullptr).Outcome;
}

StorageOutcome WritePointer(StorageRoot& root, const EntryHandle* lease, const JournalHead& version) {
    return WriteRecord(root, lease, OperationRecord::Kind1(), RecordSerialisation::WriteRecordType1(&version));
}

// Closes the context on every path that does not hand it on, exceptions
// included.
class ContextCloser {
public:
    explicit ContextCloser(std::shared_ptr<StoreContext> context) : context_(std::move(context)) {}
    ContextCloser(const ContextCloser&) = delete;
    ContextCloser& operator=(const ContextCloser&) = delete;
    ~ContextCloser() {
        if (context_) context_->Close();
    }
    void Close() {
        if (context_) context_->Close();
        context_.reset();
    }
    void HandOn() { context_.reset(); }

private:
    std::shared_ptr<StoreContext> context_;
};

// The callback's decision; a callback that gives no task decides nothing,
// which the callers treat as a decision for no context.
StoreDecision AwaitDecision(const std::shared_ptr<StoreTask<StoreDecision>>& task) {
    if (!task) return StoreDecision{};
    return task->Result();
}

void ThrowIfCancelled(const CancellationSource* token) {
    if (token && token->IsCancellationRequested()) throw OperationCanceledError();
}

// Runs the reported body on the opened state: the version's records, the
// expected head, a context, the callback and, for an applied decision, the
// pointer.
StatusReport RunReported(StorageSession& session, const EntryHandle* lease, const HeadPtr& expectedHead,
                         const VersionPtr& version, bool skipPointerWrite,
                         const StorageSession::ContextCallback& callback) {
    if (!version) return StatusReport::Create(StatusReport::Failed, StorageErrors::InvalidState());
    LoadedVersion loaded = LoadVersion(session, lease, *version);
    if (loaded.Error) return StatusReport::Create(StatusReport::Failed, loaded.Error);
    if (expectedHead && !(*expectedHead == *loaded.Head))
        return StatusReport::Create(StatusReport::Failed, StorageErrors::InvalidState());
    auto holder = session.BeginLease(session.VersionLease());
    if (!holder.Succeeded()) return StatusReport::Create(StatusReport::Failed, holder.Error());
    auto context =
        std::make_shared<StoreContext>(&session, version, loaded.Head, loaded.Manifest, holder.Value(), NewMarker());
    ContextCloser closer(context);
    StoreDecision decision;
    try {
        decision = AwaitDecision(callback(context));
    } catch (const InvalidOperationError&) {
        // A callback that finds the store unusable says so by this error;
        // the store is then left as it stands.
        return StatusReport::Create(StatusReport::Failed, StorageErrors::InvalidState());
    }
    closer.Close();
    if (!StoreDecision::BelongsTo(&decision, context.get()))
        return StatusReport::Create(StatusReport::Failed, StorageErrors::InvalidState());
    if (decision.Kind == StoreDecision::Apply) {
        if (!skipPointerWrite) {
            StorageOutcome written = WritePointer(*session.Root(), lease, *version);
            if (!written.Succeeded()) return StatusReport::Create(StatusReport::Failed, written.Error());
        }
        return StatusReport::Create(StatusReport::Applied, std::nullopt);
    }
    if (decision.Kind == StoreDecision::Fail) {
        std::optional<StorageResult> error = decision.Error ? decision.Error : StorageErrors::InvalidState();
        return StatusReport::Create(StatusReport::Failed, error);
    }
    return StatusReport::Create(StatusReport::NothingApplied, decision.Error);
}

} // namespace SessionVersions

using namespace SessionVersions;

void StorageSession::SetVersionLease(std::shared_ptr<EntryHandle> lease) {
    std::lock_guard hold(settingsLock_);
    versionLease_ = std::move(lease);
}

std::shared_ptr<EntryHandle> StorageSession::VersionLease() const {
    std::lock_guard hold(settingsLock_);
    return versionLease_;
}

void StorageSession::SetTransferLimits(std::optional<TransferLimits> limits) {
    std::lock_guard hold(settingsLock_);
    transferLimits_ = std::move(limits);
}

std::optional<TransferLimits> StorageSession::CurrentTransferLimits() const {
    std::lock_guard hold(settingsLock_);
    return transferLimits_;
}

std::shared_ptr<StorageSession> StorageSession::KeepAlive() {
    std::shared_ptr<StorageSession> self = weak_from_this().lock();
    if (!self) throw InvalidOperationError("A session runs its version operations only while a shared owner holds it.");
    return self;
}

std::shared_ptr<StoreTask<DecisionResult>> StorageSession::RunDecisionAsync(DecisionCallback callback, ObjectRef state,
                                                                            const CancellationSource* token) {
    return StoreTask<DecisionResult>::Run(
        "store-decide",
        [this, self = KeepAlive(), callback = std::move(callback), state = std::move(state),
         token]() -> DecisionResult {
            if (!callback) throw ArgumentNullError("callback", "A decision run needs its callback.");
            ThrowIfCancelled(token);
            auto opened = OpenState(*this);
            if (!opened.Succeeded()) return DecisionResult::Failed(opened.Error(), nullptr);
            const EntryHandle* lease = opened.Value().get();
            auto current = LoadCurrentVersion(*this, lease);
            if (!current.Succeeded()) return DecisionResult::Failed(current.Error(), nullptr);
            LoadedVersion loaded = LoadVersion(*this, lease, *current.Value());
            if (loaded.Error) return DecisionResult::Failed(*loaded.Error, nullptr);
            auto holder = BeginLease(opened.Value());
            if (!holder.Succeeded()) return DecisionResult::Failed(holder.Error(), nullptr);
            auto context = std::make_shared<StoreContext>(this, current.Value(), loaded.Head, loaded.Manifest,
                                                          holder.Value(), NewMarker());
            ContextCloser closer(context);
            const StoreDecision decision = AwaitDecision(callback(context, state, token));
            if (!StoreDecision::BelongsTo(&decision, context.get()))
                return DecisionResult::Failed(StorageErrors::InvalidState(), nullptr);
            closer.HandOn();
            switch (decision.Kind) {
            case StoreDecision::Apply:
                return HeadUpdate{current.Value(), loaded.Head, holder.Value()}.Apply(decision.Value, context);
            case StoreDecision::ApplyPair:
                return DecisionResult::ApplyPair(decision.Value, decision.SecondValue, context);
            case StoreDecision::Abort: return DecisionResult::Aborted(decision.Error, context);
            default: {
                StorageResult error = decision.Error.value_or(StorageErrors::InvalidState());
                return DecisionResult::Failed(error, context);
            }
            }
        });
}

std::shared_ptr<StoreTask<StatusReport>>
StorageSession::RunReportedAsync(std::shared_ptr<const SizedEntryRecord> expectedHead,
                                 std::shared_ptr<const JournalHead> version, bool skipPointerWrite,
                                 ContextCallback callback) {
    return StoreTask<StatusReport>::Run(
        "store-report",
        [this, self = KeepAlive(), expectedHead = std::move(expectedHead), version = std::move(version),
         skipPointerWrite, callback = std::move(callback)]() -> StatusReport {
            if (!callback) throw ArgumentNullError("callback", "A reported run needs its callback.");
            auto opened = OpenState(*this);
            if (!opened.Succeeded()) return StatusReport::Create(StatusReport::Failed, opened.Error());
            return RunReported(*this, opened.Value().get(), expectedHead, version, skipPointerWrite, callback);
        });
}

std::shared_ptr<StoreTask<StatusReport>> StorageSession::ResolvePendingAsync(ContextCallback callback) {
    return StoreTask<StatusReport>::Run(
        "store-resolve", [this, self = KeepAlive(), callback = std::move(callback)]() -> StatusReport {
            if (!callback) throw ArgumentNullError("callback", "Settling the pending record needs its callback.");
            auto opened = OpenState(*this);
            if (!opened.Succeeded()) return StatusReport::Create(StatusReport::Failed, opened.Error());
            const EntryHandle* lease = opened.Value().get();
            auto pending = ReadPendingRecord(*this, lease);
            if (!pending.Succeeded()) {
                const bool newer = pending.Error().Kind() == ResultKind::FrameVersion;
                const int32_t status = newer ? StatusReport::NewerFormat : StatusReport::PendingUnusable;
                return StatusReport::Create(status, pending.Error());
            }
            auto current = LoadCurrentVersion(*this, lease);
            if (!current.Succeeded()) return StatusReport::Create(StatusReport::PendingUnusable, current.Error());
            const JournalEntry& record = *pending.Value();
            const JournalHead& version = *current.Value();
            const bool matches = PendingMatchesVersion(&version, record.JournalName(), record.Sequence(), record.IdC());
            const bool predecessor = record.HasPrevious() && record.PreviousName() == version.JournalName();
            if (record.Kind() == VersionRecordKinds::Published) {
                if (predecessor) return StatusReport::Create(StatusReport::NothingApplied, std::nullopt);
                return StatusReport::Create(StatusReport::PendingUnusable, StorageErrors::InvalidState());
            }
            // The pointer already names the change's version: only the
            // caller's part is left to do again.
            if (matches) return RunReported(*this, lease, nullptr, current.Value(), true, callback);
            // Begun but the pointer never moved: nothing happened.
            if (record.Kind() == VersionRecordKinds::Begun && predecessor)
                return StatusReport::Create(StatusReport::NothingApplied, std::nullopt);
            if (record.Kind() == VersionRecordKinds::Committed && predecessor) {
                auto target = LoadPendingTarget(*this, lease, record);
                if (!target.Succeeded()) return StatusReport::Create(StatusReport::PendingUnusable, target.Error());
                return RunReported(*this, lease, nullptr, target.Value(), false, callback);
            }
            return StatusReport::Create(StatusReport::PendingUnusable, StorageErrors::InvalidState());
        });
}

std::shared_ptr<StoreTask<JournaledResult>>
StorageSession::RunJournaledAsync(std::shared_ptr<const VersionTransaction> transaction, ContextCallback callback) {
    return StoreTask<JournaledResult>::Run(
        "store-journal",
        [this, self = KeepAlive(), transaction = std::move(transaction),
         callback = std::move(callback)]() -> JournaledResult {
            if (!transaction) throw ArgumentNullError("transaction", "A journaled run needs its transaction.");
            if (!callback) throw ArgumentNullError("callback", "A journaled run needs its callback.");
            if (!transaction->Target || !transaction->Manifest || !transaction->Head || !transaction->Template)
                throw ArgumentError("A transaction names its target, both records and its journal record.",
                                    "transaction");
            const VersionPtr& target = transaction->Target;
            const JournalEntry& plan = *transaction->Template;
            auto opened = OpenState(*this);
            if (!opened.Succeeded()) return JournaledResult::Failed(opened.Error());
            const EntryHandle* lease = opened.Value().get();
            // The target must stand as the transaction describes it before
            // the journal says anything about it.
            LoadedVersion loaded = LoadVersion(*this, lease, *target);
            if (loaded.Error) return JournaledResult::Failed(*loaded.Error);
            if (!(*loaded.Manifest == *transaction->Manifest) || !(*loaded.Head == *transaction->Head))
                return JournaledResult::Failed(StorageErrors::InvalidState());
            auto record = [&](JournalEntryKind kind) {
                return JournalEntry::Create(1, kind, plan.Sequence(), plan.HasPrevious(), plan.PreviousName(),
                                            plan.JournalName(), plan.IdC(), plan.IdP(), plan.Kinds(), plan.Names());
            };
            const auto begin = record(VersionRecordKinds::Begun);
            StorageOutcome written = WriteRecord(*root_, lease, OperationRecord::Kind2(),
                                                 RecordSerialisation::WriteRecordType2(begin.get()));
            if (!written.Succeeded()) return JournaledResult::Failed(written.Error());
            ReportProgress(*reporter_, ProgressStage::Finished);
            written = WritePointer(*root_, lease, *target);
            if (!written.Succeeded()) return JournaledResult::Failed(written.Error());
            ReportProgress(*reporter_, ProgressStage::PointerWritten);
            auto holder = BeginLease(opened.Value());
            if (!holder.Succeeded()) return JournaledResult::FailedAfterBegin(target, holder.Error());
            auto context = std::make_shared<StoreContext>(this, target, transaction->Head, transaction->Manifest,
                                                          holder.Value(), NewMarker());
            ContextCloser closer(context);
            ReportProgress(*reporter_, ProgressStage::ContextBuilt);
            const StoreDecision decision = AwaitDecision(callback(context));
            if (!StoreDecision::BelongsTo(&decision, context.get()) || decision.Kind != StoreDecision::Apply) {
                closer.Close();
                StorageResult error = StorageErrors::InvalidState();
                if (StoreDecision::BelongsTo(&decision, context.get()) && decision.Error) error = *decision.Error;
                return JournaledResult::FailedAfterBegin(target, error);
            }
            const auto commit = record(VersionRecordKinds::Committed);
            written = WriteRecord(*root_, lease, OperationRecord::Kind2(),
                                  RecordSerialisation::WriteRecordType2(commit.get()));
            if (!written.Succeeded()) return JournaledResult::Failed(written.Error());
            ReportProgress(*reporter_, ProgressStage::CommitWritten);
            closer.HandOn();
            return JournaledResult::Applied(target, decision.Value, context);
        });
}

std::shared_ptr<StoreTask<VerifiedResult>>
StorageSession::RunVerifiedAsync(std::shared_ptr<const JournalHead> version,
                                 std::shared_ptr<const ValidatedEntryRecord> expectedManifest,
                                 std::shared_ptr<const SizedEntryRecord> expectedHead, ContextCallback callback) {
    return StoreTask<VerifiedResult>::Run(
        "store-verify",
        [this, self = KeepAlive(), version = std::move(version), expectedManifest = std::move(expectedManifest),
         expectedHead = std::move(expectedHead), callback = std::move(callback)]() -> VerifiedResult {
            if (!callback) throw ArgumentNullError("callback", "A verified run needs its callback.");
            if (!version || !expectedManifest || !expectedHead)
                return VerifiedResult::Failed(StorageErrors::InvalidArgument());
            auto opened = OpenState(*this);
            if (!opened.Succeeded()) return VerifiedResult::Failed(opened.Error());
            const EntryHandle* lease = opened.Value().get();
            LoadedVersion loaded = LoadVersion(*this, lease, *version);
            if (loaded.CheckFailed) return VerifiedResult::Failed(StorageErrors::InvalidState());
            if (loaded.Error) return VerifiedResult::Failed(*loaded.Error);
            const bool sameManifest = DigestHex(RecordSerialisation::WriteRecordType3(loaded.Manifest.get())) ==
                                      DigestHex(RecordSerialisation::WriteRecordType3(expectedManifest.get()));
            const bool sameHead = DigestHex(RecordSerialisation::WriteRecordType4(loaded.Head.get())) ==
                                  DigestHex(RecordSerialisation::WriteRecordType4(expectedHead.get()));
            if (!sameManifest || !sameHead) return VerifiedResult::Failed(StorageErrors::InvalidState());
            for (const auto& span : loaded.Manifest->Spans()) {
                std::optional<OperationRecord> item;
                try {
                    item = OperationRecord::JournalFileKind11(version->JournalName(), version->Sequence(),
                                                              span->ExpectedName());
                } catch (const ArgumentError&) {
                    // A manifest that names no file of the version's own.
                    return VerifiedResult::Failed(StorageErrors::InvalidArgument());
                }
                auto digest = ReadContentDigest(lease, *item);
                if (!digest.Succeeded()) return VerifiedResult::Failed(digest.Error());
                if (digest.Value() != span->Digest()) return VerifiedResult::Failed(StorageErrors::InvalidState());
            }
            auto holder = BeginLease(opened.Value());
            if (!holder.Succeeded()) return VerifiedResult::Failed(holder.Error());
            auto context = std::make_shared<StoreContext>(this, version, loaded.Head, loaded.Manifest, holder.Value(),
                                                          NewMarker());
            ContextCloser closer(context);
            const StoreDecision decision = AwaitDecision(callback(context));
            const bool belongs = StoreDecision::BelongsTo(&decision, context.get());
            if (!belongs || decision.Kind != StoreDecision::Apply) {
                StorageResult error = StorageErrors::InvalidState();
                if (belongs && decision.Error) error = *decision.Error;
                return VerifiedResult::Failed(error);
            }
            return VerifiedResult::Success(loaded.Manifest, decision.Value);
        });
}

std::shared_ptr<StoreTask<PublishResult>>
StorageSession::PublishVersionAsync(std::shared_ptr<VersionSource> source, std::shared_ptr<const JournalHead> previous,
                                    VersionFinisher finisher, const CancellationSource* token,
                                    std::function<void(const ProgressReport&)> progress) {
    return StoreTask<PublishResult>::Run(
        "store-publish",
        [this, self = KeepAlive(), source = std::move(source), previous = std::move(previous),
         finisher = std::move(finisher), token, progress = std::move(progress)]() -> PublishResult {
            if (!source) throw ArgumentNullError("source", "A version is published from its source.");
            if (!finisher) throw ArgumentNullError("finisher", "A published version is finished by its finisher.");
            ThrowIfCancelled(token);
            auto opened = OpenState(*this);
            if (!opened.Succeeded()) return PublishResult::Failed(opened.Error());
            const EntryHandle* lease = opened.Value().get();

            int64_t number = 0;
            if (previous && !TryCheckedAdd(previous->Sequence(), 1, number))
                throw OverflowError("The version after the last possible one has no number.");
            const std::string name = JournalName::New(number);
            const std::string temporaryName = TaggedName::NewC();
            const ManifestPtr manifest = source->Manifest();
            const HeadPtr head = source->Head(number, temporaryName);
            if (!manifest || !head) throw ArgumentError("A version source gives both records.", "source");

            auto failed = [](const StorageOutcome& step) { return PublishResult::Failed(step.Error()); };
            StorageOutcome step = root_->EnsureDirectoryForRecord(lease, OperationRecord::Kind3(), token);
            if (!step.Succeeded()) return failed(step);
            step = root_->EnsureDirectoryForRecord(lease, OperationRecord::JournalOp7(name, number), token);
            if (!step.Succeeded()) return failed(step);
            ReportProgress(*reporter_, ProgressStage::Starting);
            step = root_->EnsureDirectoryForRecord(lease, OperationRecord::JournalOp8(name, number), token);
            if (!step.Succeeded()) return failed(step);

            // Items are kept by their entry, not by version: one whose file
            // already holds the listed bytes is carried over as it stands.
            std::vector<VersionSource::Item> missing;
            for (VersionSource::Item& item : source->Items()) {
                ValidateDigestArgument(item.Digest);
                const OperationRecord target = OperationRecord::ItemOp14(item.Id, item.Name);
                auto standing = ReadContentDigest(lease, target);
                if (standing.Succeeded() && standing.Value() == item.Digest) continue;
                missing.push_back(std::move(item));
            }
            ReportProgress(*reporter_, ProgressStage::Scanning);
            for (const VersionSource::Item& item : missing) {
                const OperationRecord target = OperationRecord::ItemOp14(item.Id, item.Name);
                // The item's directories, outermost first, then the check
                // that its file's parent stands.
                for (const OperationRecord& directory : {OperationRecord::Kind4(), OperationRecord::ItemOp12(item.Id),
                                                         OperationRecord::ItemOp13(item.Id)}) {
                    step = root_->EnsureDirectoryForRecord(lease, directory, token);
                    if (!step.Succeeded()) return failed(step);
                }
                step = root_->EnsureParentDirectory(lease, target, token);
                if (!step.Succeeded()) return failed(step);
                ItemCopyRequest request;
                request.Target = target;
                request.Source = source->Open(item);
                request.ExpectedLength = item.Length;
                request.ExpectedDigest = item.Digest;
                request.Limits = CurrentTransferLimits();
                request.Progress = progress;
                // A copy faults on bytes that are not the listed ones and on a
                // failed device; for the version both are a failed step.
                auto copy = root_->CopyItemAsync(lease, std::move(request), token);
                try {
                    const CopyResult& copied = copy->Result();
                    if (!copied.Succeeded()) return PublishResult::Failed(copied.Error());
                } catch (const InvalidDataError&) {
                    return PublishResult::Failed(StorageErrors::InvalidState());
                } catch (const IoError&) {
                    return PublishResult::Failed(StorageRoot::GenericResult());
                }
            }
            ReportProgress(*reporter_, ProgressStage::Reading);

            const std::vector<uint8_t> headBytes = RecordSerialisation::WriteRecordType4(head.get());
            step =
                root_->WriteFileForRecord(lease, OperationRecord::JournalOp10(name, number), &headBytes, token).Outcome;
            if (!step.Succeeded()) return failed(step);
            ReportProgress(*reporter_, ProgressStage::Verifying);
            const std::vector<uint8_t> manifestBytes = RecordSerialisation::WriteRecordType3(manifest.get());
            step = root_->WriteFileForRecord(lease, OperationRecord::JournalOp9(name, number), &manifestBytes, token)
                       .Outcome;
            if (!step.Succeeded()) return failed(step);
            ReportProgress(*reporter_, ProgressStage::Writing);

            const VersionPtr version =
                JournalHead::Create(1, name, number, temporaryName, DigestHex(manifestBytes), DigestHex(headBytes));
            step = finisher(*version);
            if (!step.Succeeded()) return failed(step);

            std::optional<std::string> previousName;
            if (previous) previousName = previous->JournalName();
            const PendingPtr record =
                JournalEntry::Create(1, VersionRecordKinds::Published, number, previous != nullptr, previousName, name,
                                     temporaryName, source->Publisher(), source->Kinds(), source->Names());
            step = WriteRecord(*root_, lease, OperationRecord::Kind2(),
                               RecordSerialisation::WriteRecordType2(record.get()));
            if (!step.Succeeded()) return failed(step);
            ReportProgress(*reporter_, ProgressStage::Committing);
            return PublishResult::Success({previous, version, manifest, head, record});
        });
}

} // namespace Veltor::Yarv2
