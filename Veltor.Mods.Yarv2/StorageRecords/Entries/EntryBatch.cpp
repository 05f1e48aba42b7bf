#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/NamedBlobRecord.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const EntryBatch> EntryBatch::Create(ItemKind itemKind, EntryState mode, EntryPhase phase,
                                                     std::optional<StorageResult> result,
                                                     const std::vector<std::shared_ptr<const NamedBlobRecord>>& blobs,
                                                     int32_t count) {
    if (!IsDefined(itemKind)) throw ArgumentOutOfRangeError("itemKind", "The item kind is not a defined kind.");
    auto modeValue = static_cast<uint32_t>(mode);
    if (modeValue > 3) throw ArgumentOutOfRangeError("mode", "The batch mode is not a defined state.");
    auto phaseValue = static_cast<uint32_t>(phase);
    if (phaseValue > 2 || phase == EntryPhase::Phase1)
        throw ArgumentOutOfRangeError("phase", "A stored batch is never in phase 1.");
    if (count < 1) throw ArgumentOutOfRangeError("count", "A batch counts at least 1.");
    RecordChecks::RequireAllowedState(itemKind, mode, phase, "mode");
    if (mode == EntryState::Failed)
        RecordChecks::RequireToleratedResult(itemKind, result, "result");
    else if (result)
        throw ArgumentError("Only a failed batch carries a result.", "result");
    if (blobs.size() > MaxBlobs) throw ArgumentOutOfRangeError("blobs", "A batch holds at most 4096 files.");
    auto batch = std::shared_ptr<EntryBatch>(new EntryBatch());
    batch->blobs_ = RecordChecks::RequireSortedBlobs(blobs, "blobs");
    for (const auto& blob : batch->blobs_) RecordChecks::RequireStorePath(blob->StoreName(), itemKind, "blobs");
    if (mode == EntryState::State3 && batch->blobs_.empty())
        throw ArgumentError("A finished batch holds its files.", "blobs");
    if (mode != EntryState::State3 && !batch->blobs_.empty())
        throw ArgumentError("Only a finished batch holds files.", "blobs");
    batch->itemKind_ = itemKind;
    batch->mode_ = mode;
    batch->phase_ = phase;
    batch->result_ = std::move(result);
    batch->count_ = count;
    return batch;
}

bool EntryBatch::operator==(const EntryBatch& other) const { return RecordChecks::BatchEquals(*this, other); }

std::size_t EntryBatch::Hash() const noexcept {
    return RecordHash("EntryBatch").Add(itemKind_).Add(mode_).Add(phase_).Add(result_).Add(blobs_).Add(count_).Value();
}

std::string EntryBatch::ToString() const {
    return fmt::format("EntryBatch {{ ItemKind = {}, Mode = {}, Phase = {}, Result = {}, Blobs = {}, Count = {} }}",
                       static_cast<int32_t>(itemKind_), static_cast<int32_t>(mode_), static_cast<int32_t>(phase_),
                       result_ ? result_->ToString() : std::string(), blobs_.size(), count_);
}

} // namespace Veltor::Yarv2
