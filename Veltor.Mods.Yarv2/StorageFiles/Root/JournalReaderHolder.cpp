#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalReaderHolder.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

JournalReaderHolder::JournalReaderHolder(StorageRoot* root, std::shared_ptr<EntryHandle> lease,
                                         std::string_view journalName, int64_t expectedNumber,
                                         std::shared_ptr<RunOnceGuard> completion)
    : root_(root), journalName_(journalName), expectedNumber_(expectedNumber), completion_(std::move(completion)) {
    if (!root) throw ArgumentNullError("root", "A journal reader needs the storage root it reads from.");
    if (!lease) throw ArgumentNullError("lease", "A journal reader needs the lease it reads under.");
    ParseJournalName(journalName_, expectedNumber_, "journalName");
    lease_.store(std::move(lease), std::memory_order_release);
}

std::shared_ptr<JournalReaderState> JournalReaderHolder::OpenReader(const JournalReadRequest* request) {
    StorageRoot* root = root_.load(std::memory_order_acquire);
    std::shared_ptr<EntryHandle> lease = lease_.load(std::memory_order_acquire);
    if (!root || !lease || !request) throw ObjectDisposedError("JournalReaderHolder");
    const OperationRecord record =
        OperationRecord::JournalFileKind11(journalName_, expectedNumber_, request->StoreName);
    ValueOutcome<SizedReadStream> opened = root->OpenRead(lease.get(), record);
    if (!opened.Succeeded())
        throw IoError(fmt::format("The journal file '{}' of {} cannot be opened.", request->StoreName, journalName_));
    return std::make_shared<JournalReaderState>(opened.Value(), request->ValueObject, request->ValueNumber);
}

void JournalReaderHolder::MarkStarted() {
    if (!lease_.load(std::memory_order_acquire)) throw ObjectDisposedError("JournalReaderHolder");
    started_.exchange(1, std::memory_order_acq_rel);
}

void JournalReaderHolder::Release() {
    root_.exchange(nullptr, std::memory_order_acq_rel);
    std::shared_ptr<EntryHandle> lease = lease_.exchange(nullptr, std::memory_order_acq_rel);
    const int32_t wasStarted = started_.exchange(0, std::memory_order_acq_rel);
    if (wasStarted != 0 && lease && completion_) completion_->Invoke();
}

} // namespace Veltor::Yarv2
