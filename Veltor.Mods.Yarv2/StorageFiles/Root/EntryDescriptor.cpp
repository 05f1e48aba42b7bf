/*
 * Keeps a record together with the parent and entry descriptors that belong to it, and owns both
 * until TakeAll hands them out or Close closes them. The methods lock the shared state, and once
 * it is emptied the queries answer false or nothing.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryDescriptor.h"

#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor::Yarv2 {

EntryDescriptor::EntryDescriptor(std::optional<OperationRecord> record, int32_t isDirectory)
    : EntryDescriptor(std::move(record), isDirectory, -1, -1) {}

EntryDescriptor::EntryDescriptor(std::optional<OperationRecord> record, int32_t isDirectory, int parentDescriptor,
                                 int entryDescriptor, const NativeDescriptorCalls* calls)
    : record_(std::move(record)), parentDescriptor_(parentDescriptor), entryDescriptor_(entryDescriptor),
      isDirectory_(isDirectory), calls_(calls ? calls : &NativeDescriptorCalls::Posix()) {
    // The destructor does not run when a constructor throws, so the descriptors passed in are
    // closed here first.
    if (!record_) {
        if (entryDescriptor_ >= 0) calls_->Close(entryDescriptor_);
        if (parentDescriptor_ >= 0) calls_->Close(parentDescriptor_);
        throw ArgumentNullError("record", "An entry descriptor needs its record.");
    }
}

EntryDescriptor::~EntryDescriptor() { Close(); }

bool EntryDescriptor::HasRecord(const OperationRecord& record) const {
    std::lock_guard guard(lock_);
    return record_ && *record_ == record;
}

bool EntryDescriptor::TryGetSubjectNumber(std::string& subject, int64_t& number) const {
    std::lock_guard guard(lock_);
    // The outputs are written only on success, whereas TryGetIdentifier resets its id in any case
    // and leaves kind alone on failure.
    if (!record_ || record_->Kind() != 7 || record_->Number() < 0 || !record_->Subject()) return false;
    subject = *record_->Subject();
    number = record_->Number();
    return true;
}

bool EntryDescriptor::TryGetIdentifier(int32_t& kind, StorageId& id) const {
    id = StorageId();
    std::lock_guard guard(lock_);
    if (!record_) return false;
    const int32_t recordKind = record_->Kind();
    if (recordKind != 12 && recordKind != 15 && recordKind != 16 && recordKind != 20) return false;
    if (record_->Id().IsZero()) return false;
    kind = recordKind;
    id = record_->Id();
    return true;
}

// Empties the object even when it answers false, so the caller must close any descriptor it
// received. True needs a record, both descriptors and an isDirectory_ of exactly 1.
bool EntryDescriptor::TakeAll(std::optional<OperationRecord>& record, int& parentDescriptor, int& entryDescriptor) {
    std::lock_guard guard(lock_);
    record = std::exchange(record_, std::nullopt);
    parentDescriptor = std::exchange(parentDescriptor_, -1);
    entryDescriptor = std::exchange(entryDescriptor_, -1);
    return record && parentDescriptor >= 0 && entryDescriptor >= 0 && isDirectory_ == 1;
}

void EntryDescriptor::Close() {
    std::optional<OperationRecord> record;
    int parent = -1;
    int entry = -1;
    // The exchange under the lock gives each descriptor to one caller only, so a repeated Close
    // finds -1 and does nothing. The closing itself happens after the lock is released.
    TakeAll(record, parent, entry);
    if (entry >= 0) calls_->Close(entry);
    if (parent >= 0) calls_->Close(parent);
}

std::optional<OperationRecord> EntryDescriptor::Record() const {
    std::lock_guard guard(lock_);
    // Returned as a copy, since a reference would be read after the lock is gone.
    return record_;
}

} // namespace Veltor::Yarv2
