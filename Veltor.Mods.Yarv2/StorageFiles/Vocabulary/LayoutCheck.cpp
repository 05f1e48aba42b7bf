#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/LayoutCheck.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "Veltor.Game/Support/Errors.h"

#include <string>

namespace Veltor::Yarv2 {

std::vector<LayoutTableEntry> LayoutCheck::EntryTable(PlanMode kind) {
    constexpr auto names = WellKnownEntryName::All();
    std::vector<LayoutTableEntry> table{{names[0].Category, names[0].Name}, {names[1].Category, names[1].Name}};
    if (kind == PlanMode::Mode2) {
        table.push_back({names[3].Category, names[3].Name});
        table.push_back({names[4].Category, names[4].Name});
    }
    return table;
}

LayoutOutcome LayoutCheck::CheckFrom(PlanMode kind, const FileLayerState* state) {
    return FirstFailingEntry(kind, state, {}, 0);
}

LayoutOutcome LayoutCheck::CheckKind1(const FileLayerState* state, const LayoutPoll& poll) {
    return FirstFailingEntry(PlanMode::Mode1, state, poll, 0);
}

LayoutOutcome LayoutCheck::CheckKind2Additions(const FileLayerState* state, const LayoutPoll& poll) {
    return FirstFailingEntry(PlanMode::Mode2, state, poll, 2);
}

LayoutOutcome LayoutCheck::EntryFailure(int32_t category, std::string_view subject, ResultCode code) {
    return LayoutOutcome::Failure(
        StorageResult::Create(ResultKind::EntryTable, static_cast<ItemKind>(category), std::string(subject), code));
}

LayoutOutcome FirstFailingEntry(PlanMode kind, const FileLayerState* state, const LayoutPoll& poll, int32_t start) {
    if (!IsDefined(kind)) throw ArgumentOutOfRangeError("kind", "The layout kind is not a defined kind.");
    if (state == nullptr) throw ArgumentNullError("state", "A layout is checked against the entries' state.");
    if (start < 0) throw ArgumentOutOfRangeError("start", "A walk cannot start before the first entry.");
    const std::vector<LayoutTableEntry> table = LayoutCheck::EntryTable(kind);
    const EntryStateRegistry& statuses = state->Registry();
    const auto& failures = state->RecordedResults();
    for (std::size_t i = static_cast<std::size_t>(start); i < table.size(); ++i) {
        if (poll) {
            if (std::optional<StorageResult> stop = poll()) return LayoutOutcome::Failure(std::move(stop));
        }
        const auto [category, name] = table[i];
        const StatusTriple* status = statuses.TryGet(static_cast<ItemKind>(category));
        // A state without the category is as unusable as one in a bad state.
        if (status == nullptr) return LayoutCheck::EntryFailure(category, name, ResultCode::NotPresent);
        if (status->Phase() != EntryPhase::Phase0) return LayoutCheck::EntryFailure(category, name, ResultCode::Code15);
        if (status->State() == EntryState::Failed) {
            const auto found = failures.find(static_cast<ItemKind>(category));
            if (found == failures.end()) return LayoutCheck::EntryFailure(category, name, ResultCode::NotPresent);
            const StorageResult& recorded = found->second;
            if (recorded.Subject() && *recorded.Subject() == name)
                return LayoutCheck::EntryFailure(category, *recorded.Subject(), recorded.Code());
            continue;
        }
        if (status->State() != EntryState::State3)
            return LayoutCheck::EntryFailure(category, name, ResultCode::NotPresent);
    }
    KindLayout::Entries entries;
    for (const LayoutTableEntry& row : table)
        entries.push_back(LayoutEntry::Create(row.Category, std::string(row.Name), std::string(row.Name), true));
    return LayoutOutcome::Success(KindLayout::Create(kind, entries));
}

} // namespace Veltor::Yarv2
