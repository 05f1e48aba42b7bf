// The session's operations on its root: journal writes, prepare and apply,
// typed reads and entry pairs.

#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StorageSession.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/GuardedHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/SaveReply.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/RootChangeSteps.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionOwner.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionTarget.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StorageChange.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

StorageResult ReportedOrConflict(const std::optional<StorageResult>& reported) {
    return reported ? *reported : StorageResult::Kind31Code18();
}

// Writes the journal head on the root's own lease; the generic failure for
// another lease or a kind that is not a writable file.
StorageOutcome WriteJournalHead(StorageRoot& root, const EntryHandle* lease, const JournalHead& head) {
    const OperationRecord record = OperationRecord::Kind1();
    const std::vector<uint8_t> data = RecordSerialisation::WriteRecordType1(&head);
    return root.WriteFileForRecord(lease, record, &data, nullptr).Outcome;
}

} // namespace

RootChangeSteps& StorageSession::Steps() const {
    if (!steps_) throw InvalidOperationError("The session has no root-side change steps.");
    return *steps_;
}

std::shared_ptr<const SaveReply> StorageSession::SaveOrReport(const StorageChange& change, const EntryHandle* lease,
                                                              std::optional<StorageResult> reported) {
    if (change.Record) {
        StorageOutcome status = WriteJournalHead(*root_, lease, *change.Record);
        if (!status.Succeeded()) return SaveReply::Failed(status.Error());
    }
    return SaveReply::Declined(ReportedOrConflict(reported));
}

StepReply StorageSession::ApplyPending(GuardedHandle* handle, const StorageChange& change,
                                       std::optional<StorageResult> reported) {
    if (!change.HasPending || change.PendingCount == 0)
        return StepReply::Create(StepReply::NothingToApply, ReportedOrConflict(reported));
    auto loaded = LoadEntryPair(handle, change.EntryKey, int64_t{change.PendingCount} - 1);
    if (!loaded.Succeeded()) return StepReply::Create(StepReply::Failed, loaded.Error());
    handle->CurrentGuard();
    StorageOutcome status = WriteJournalHead(*root_, Steps().LeaseOf(*handle), *loaded.Value());
    if (!status.Succeeded()) return StepReply::Create(StepReply::Failed, status.Error());
    return StepReply::Create(StepReply::Applied, ReportedOrConflict(reported));
}

ValueOutcome<ObjectRef> StorageSession::Prepare(GuardedHandle* handle, const ObjectRef& argument) {
    if (!handle || !argument || handle->IsStale())
        return ValueOutcome<ObjectRef>::Failure(StorageResult::Kind31Code18());
    std::shared_ptr<RunOnceGuard> guard = handle->CurrentGuard();
    ReportProgress(*reporter_, ProgressStage::Preparing);
    return Steps().Prepare(*guard, argument, *reporter_);
}

StorageOutcome StorageSession::Apply(GuardedHandle* handle, const ObjectRef& prepared) {
    if (!handle || !prepared || handle->IsStale()) return StorageOutcome::Failure(StorageResult::Kind31Code18());
    std::shared_ptr<RunOnceGuard> guard = handle->CurrentGuard();
    return Steps().Apply(*guard, prepared, *reporter_);
}

StorageOutcome StorageSession::PrepareAndApply(GuardedHandle* handle, const ObjectRef& argument) {
    auto prepared = Prepare(handle, argument);
    if (!prepared.Succeeded()) return StorageOutcome::Failure(prepared.Error());
    StorageOutcome status = Apply(handle, prepared.Value());
    if (!status.Succeeded()) ReportProgress(*reporter_, ProgressStage::ApplyFailed);
    return status;
}

StorageOutcome StorageSession::PrepareAndApplyReported(GuardedHandle* handle, const ObjectRef& argument) {
    auto prepared = Prepare(handle, argument);
    if (!prepared.Succeeded()) return StorageOutcome::Failure(prepared.Error());
    ReportProgress(*reporter_, ProgressStage::Prepared);
    return Apply(handle, prepared.Value());
}

ValueOutcome<ObjectRef> StorageSession::RunOnHandle(const ObjectRef& argument, GuardedHandle* handle,
                                                    const OperationRecord& record) {
    if (!handle) throw ArgumentNullError("handle", "An operation on a handle needs the handle.");
    std::shared_ptr<RunOnceGuard> guard = handle->CurrentGuard();
    return Steps().RunOnHandle(*guard, record, argument);
}

ValueOutcome<ObjectRef> StorageSession::RunOnHandleA(const ObjectRef& argument, GuardedHandle* handle) {
    return RunOnHandle(argument, handle, OperationRecord::Kind1());
}

ValueOutcome<ObjectRef> StorageSession::RunOnHandleB(const ObjectRef& argument, GuardedHandle* handle) {
    return RunOnHandle(argument, handle, OperationRecord::Kind2());
}

bool StorageSession::SameTarget(const SessionTarget* candidate, std::string_view first, const ObjectRef& owner,
                                std::string_view second) {
    return candidate && candidate->Owner && candidate->Owner.get() == owner.get() && candidate->First == first &&
           candidate->Second == second;
}

std::shared_ptr<const ValidatedEntryRecord> StorageSession::ToValidatedEntry(const StorageChange& change) {
    return Steps().ToValidatedEntry(change);
}

std::shared_ptr<const SizedEntryRecord> StorageSession::ToSizedEntry(const StorageChange& change, int64_t number,
                                                                     const ObjectRef& first, const ObjectRef& second) {
    return Steps().ToSizedEntry(change, number, first, second);
}

std::string StorageSession::DigestHex(std::span<const uint8_t> bytes) {
    IncrementalDigest digest;
    digest.Append(bytes);
    return digest.HexSoFar();
}

ValueOutcome<std::string> StorageSession::ReadContentDigest(const EntryHandle* lease, const OperationRecord& record) {
    std::string digest;
    StoredObjectRead read = StoredObjectRead::Digest(*root_, lease, record, digest);
    if (read.OpenError) return ValueOutcome<std::string>::Failure(*read.OpenError);
    if (!read.Status.Succeeded()) return ValueOutcome<std::string>::Failure(ReadCheckFailure());
    return ValueOutcome<std::string>::Success(std::move(digest));
}

ValueOutcome<std::shared_ptr<const JournalHead>> StorageSession::LoadPair(GuardedHandle* handle,
                                                                          std::string_view journalName, int64_t number,
                                                                          const std::string* writer) {
    using Answer = ValueOutcome<std::shared_ptr<const JournalHead>>;
    if (!handle) throw ArgumentNullError("handle", "An entry pair is read through a handle.");
    handle->CurrentGuard();
    const EntryHandle* lease = Steps().LeaseOf(*handle);
    OperationRecord dataRecord = OperationRecord::Kind0();
    OperationRecord descriptionRecord = OperationRecord::Kind0();
    try {
        std::tie(dataRecord, descriptionRecord) = Steps().EntryPairRecords(journalName, number);
    } catch (const ArgumentError&) {
        // A journal name that does not carry this number names no entry.
        return StorageRoot::GenericValueFailure<std::shared_ptr<const JournalHead>>();
    }
    StoredObjectRead data = StoredObjectRead::Read(*root_, lease, dataRecord);
    if (data.OpenError) return Answer::Failure(*data.OpenError);
    StoredObjectRead description = StoredObjectRead::Read(*root_, lease, descriptionRecord);
    if (description.OpenError) return Answer::Failure(*description.OpenError);
    if (!data.Status.Succeeded() || !description.Status.Succeeded())
        return StorageRoot::GenericValueFailure<std::shared_ptr<const JournalHead>>();
    auto entry = RecordSerialisation::DecodeRecordType3(data.Bytes);
    auto placement = RecordSerialisation::DecodeRecordType4(description.Bytes);
    if (!entry.Succeeded() || !placement.Succeeded() || placement.Value()->Sequence() != number ||
        !RecordChecks::CrossCheckEntryRecords(entry.Value().get(), placement.Value().get()).Succeeded())
        return StorageRoot::GenericValueFailure<std::shared_ptr<const JournalHead>>();
    const std::string& idC = writer ? *writer : placement.Value()->IdC();
    try {
        return Answer::Success(
            JournalHead::Create(1, journalName, number, idC, DigestHex(data.Bytes), DigestHex(description.Bytes)));
    } catch (const ArgumentError&) {
        return StorageRoot::GenericValueFailure<std::shared_ptr<const JournalHead>>();
    }
}

ValueOutcome<std::shared_ptr<const JournalHead>>
StorageSession::LoadEntryPair(GuardedHandle* handle, std::string_view journalName, int64_t number) {
    return LoadPair(handle, journalName, number, nullptr);
}

ValueOutcome<std::shared_ptr<const JournalHead>> StorageSession::LoadEntryPairChecked(GuardedHandle* handle,
                                                                                      const JournalHead* descriptor) {
    if (!descriptor) throw ArgumentNullError("descriptor", "A checked entry pair is read for its descriptor.");
    return LoadPair(handle, descriptor->JournalName(), descriptor->Sequence(), &descriptor->IdC());
}

ValueOutcome<ObjectRef> StorageSession::CurrentOrFailure() const {
    EnsureValid();
    std::shared_ptr<OwnerState> state = owner_->CurrentState();
    if (!state) return ValueOutcome<ObjectRef>::Failure(StorageRoot::GenericResult());
    struct Disposer {
        OwnerState& state;
        ~Disposer() { state.Dispose(); }
    } disposer{*state};
    const ValueOutcome<ObjectRef>& outcome = state->Outcome();
    if (!outcome.Succeeded()) return ValueOutcome<ObjectRef>::Failure(outcome.Error());
    return outcome;
}

} // namespace Veltor::Yarv2
