#pragma once

// The root-side half of the session's change operations: preparing and
// applying a change, running an operation on a handle, turning a change
// into the record layer's entry records, and where an entry's two stored
// objects lie. The session passes these their arguments and judges their
// answers; what they do with the root is theirs.

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace Veltor::Yarv2 {

class EntryHandle;
class GuardedHandle;
class ProgressReporter;
class RunOnceGuard;
class SizedEntryRecord;
struct StorageChange;

class RootChangeSteps {
public:
    virtual ~RootChangeSteps() = default;

    // The root lease a valid handle stands for, or none.
    virtual const EntryHandle* LeaseOf(const GuardedHandle& handle) const = 0;
    virtual ValueOutcome<ObjectRef> Prepare(RunOnceGuard& guard, const ObjectRef& argument,
                                            const ProgressReporter& reporter) = 0;
    virtual StorageOutcome Apply(RunOnceGuard& guard, const ObjectRef& prepared, const ProgressReporter& reporter) = 0;
    virtual ValueOutcome<ObjectRef> RunOnHandle(RunOnceGuard& guard, const OperationRecord& record,
                                                const ObjectRef& argument) = 0;
    virtual std::shared_ptr<const ValidatedEntryRecord> ToValidatedEntry(const StorageChange& change) = 0;
    virtual std::shared_ptr<const SizedEntryRecord> ToSizedEntry(const StorageChange& change, int64_t number,
                                                                 const ObjectRef& first, const ObjectRef& second) = 0;

    // The entry's data and its description: by default the head file
    // (record type 3, the validated entry) and the tail file (record type
    // 4, the sized entry) of the entry's number in its journal.
    virtual std::pair<OperationRecord, OperationRecord> EntryPairRecords(std::string_view journalName,
                                                                         int64_t number) const {
        return {OperationRecord::JournalOp9(journalName, number), OperationRecord::JournalOp10(journalName, number)};
    }
};

} // namespace Veltor::Yarv2
