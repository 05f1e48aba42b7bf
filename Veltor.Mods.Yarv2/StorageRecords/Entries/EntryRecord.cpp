#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

namespace {

bool EntryStageFinished(const StageTable& stages, ItemKind kind) {
    auto found = stages.find(kind);
    return found != stages.end() && found->second.State() == EntryState::State3;
}

void RequireEntryCount(int32_t value, const char* paramName) {
    if (static_cast<uint32_t>(value) > static_cast<uint32_t>(EntryRecord::MaxCount))
        throw ArgumentOutOfRangeError(paramName, "An entry counts at most 256.");
}

} // namespace

std::shared_ptr<const EntryRecord> EntryRecord::Create(const StageTable& stages, const DetailTable& details,
                                                       int32_t first, int32_t second, int32_t third,
                                                       std::optional<StorageResult> error) {
    RequireEntryCount(first, "first");
    RequireEntryCount(second, "second");
    RequireEntryCount(third, "third");
    auto record = std::shared_ptr<EntryRecord>(new EntryRecord());
    record->stages_ = RecordChecks::BuildStageTable(stages, "stages");
    record->details_ = RecordChecks::BuildDetailTable(record->stages_, details, "details");
    bool complete = first != 0 && EntryStageFinished(record->stages_, ItemKind::Item0) &&
                    EntryStageFinished(record->stages_, ItemKind::Item4);
    if (complete && error) throw ArgumentError("A complete entry carries no error.", "error");
    if (!complete && !error) throw ArgumentError("An entry that is not complete carries its error.", "error");
    record->first_ = first;
    record->second_ = second;
    record->third_ = third;
    record->error_ = std::move(error);
    return record;
}

bool EntryRecord::IsComplete() const noexcept {
    return !error_ && first_ >= 1 && EntryStageFinished(stages_, ItemKind::Item0) &&
           EntryStageFinished(stages_, ItemKind::Item4);
}

bool EntryRecord::IsFullyComplete() const noexcept {
    return IsComplete() && second_ >= 1 && EntryStageFinished(stages_, ItemKind::Item2);
}

std::size_t EntryRecord::Hash() const noexcept {
    return RecordHash("EntryRecord")
        .Add(stages_)
        .Add(details_)
        .Add(first_)
        .Add(second_)
        .Add(third_)
        .Add(error_)
        .Value();
}

std::string EntryRecord::ToString() const {
    std::string stages;
    for (const auto& [kind, triple] : stages_)
        stages += fmt::format("{}{}: {}", stages.empty() ? "" : ", ", static_cast<int32_t>(kind), triple.ToString());
    return fmt::format("EntryRecord {{ Stages = [{}], Details = {}, First = {}, Second = {}, Third = {}, Error = {} }}",
                       stages, details_.size(), first_, second_, third_, error_ ? error_->ToString() : std::string());
}

} // namespace Veltor::Yarv2
