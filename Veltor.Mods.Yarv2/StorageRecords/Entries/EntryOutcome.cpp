#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryOutcome.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const EntryOutcome> EntryOutcome::Create(bool completed, bool pending,
                                                         const std::optional<std::string>& idP,
                                                         std::shared_ptr<const EntryRecord> entry,
                                                         std::optional<StorageResult> error) {
    if (entry && !entry->IsComplete()) throw ArgumentError("An outcome carries only a complete entry.", "entry");
    if (completed) {
        if (pending || idP || !entry || error)
            throw ArgumentError("A completed outcome carries its entry and nothing else.", "completed");
    } else if (pending) {
        RequireTaggedIdP(idP ? std::string_view(*idP) : std::string_view(), "idP");
    } else if (idP || entry || !error) {
        throw ArgumentError("A failed outcome carries its error and nothing else.", "error");
    }
    auto outcome = std::shared_ptr<EntryOutcome>(new EntryOutcome());
    outcome->completed_ = completed;
    outcome->pending_ = pending;
    outcome->idP_ = idP;
    outcome->entry_ = std::move(entry);
    outcome->error_ = std::move(error);
    return outcome;
}

std::shared_ptr<const EntryOutcome> EntryOutcome::Completed(std::shared_ptr<const EntryRecord> entry) {
    return Create(true, false, std::nullopt, std::move(entry), std::nullopt);
}

std::shared_ptr<const EntryOutcome> EntryOutcome::Pending(const std::optional<std::string>& idP,
                                                          std::shared_ptr<const EntryRecord> entry) {
    return Create(false, true, idP, std::move(entry), std::nullopt);
}

std::shared_ptr<const EntryOutcome> EntryOutcome::PendingWithError(const std::optional<std::string>& idP,
                                                                   std::shared_ptr<const EntryRecord> entry,
                                                                   std::optional<StorageResult> error) {
    if (!error) throw ArgumentNullError("error");
    return Create(false, true, idP, std::move(entry), std::move(error));
}

std::shared_ptr<const EntryOutcome> EntryOutcome::Failed(std::optional<StorageResult> error) {
    if (!error) throw ArgumentNullError("error");
    return Create(false, false, std::nullopt, nullptr, std::move(error));
}

bool EntryOutcome::operator==(const EntryOutcome& other) const {
    bool sameEntry = entry_ && other.entry_ ? *entry_ == *other.entry_ : entry_ == other.entry_;
    return completed_ == other.completed_ && pending_ == other.pending_ && idP_ == other.idP_ && sameEntry &&
           error_ == other.error_;
}

std::size_t EntryOutcome::Hash() const noexcept {
    return RecordHash("EntryOutcome").Add(completed_).Add(pending_).Add(idP_).Add(entry_).Add(error_).Value();
}

std::string EntryOutcome::ToString() const {
    return fmt::format("EntryOutcome {{ IsCompleted = {}, IsPending = {}, IdP = {}, Entry = {}, Error = {} }}",
                       completed_, pending_, idP_.value_or(""), entry_ ? entry_->ToString() : std::string(),
                       error_ ? error_->ToString() : std::string());
}

} // namespace Veltor::Yarv2
