#include "Veltor.Mods.Yarv2/StorageRecords/Planning/CommitPlanner.h"

#include "Veltor.Mods.Yarv2/StorageValues/FileLayerResults.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CheckInterrupted.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <set>
#include <string>

namespace Veltor::Yarv2 {

namespace {

using PlanOutcome = ValueOutcome<std::shared_ptr<const CommitPlan>>;

struct PlanNameLess {
    bool operator()(const std::string& a, const std::string& b) const { return CompareOrdinal(a, b) < 0; }
};

PlanOutcome PlanFailed(StorageResult result) { return PlanOutcome::Failure(std::move(result)); }

} // namespace

PlanOutcome CommitPlanner::Plan(const ClockOwner& store, const FileLayerState* state, const Items& items,
                                const Deadline& deadline, const CancellationSource* cancellation) {
    if (state == nullptr) throw ArgumentNullError("state", "A commit is planned against the file layer's state.");
    if (!items || items->size() > CommitPlan::MaxItems) return PlanFailed(FileLayerResults::Kind25Code14());
    const StorageClock* clock = store.Clock();
    if (!deadline.IsFor(clock)) return PlanFailed(FileLayerResults::Kind25(ResultCode::Code15));

    // The clock is the store's from here on, so the clock form of the check
    // is the store's check, and a clock running backwards is answered with
    // a result instead of leaving as an error.
    const FileLayerSeam::Interruption check = [&] { return CheckInterrupted(deadline, clock, cancellation); };
    if (auto stop = check()) return PlanFailed(*stop);

    const EntryStateRegistry& registry = state->Registry();
    for (ItemKind entry : {ItemKind::Item0, ItemKind::Item1, ItemKind::Item2, ItemKind::Item3, ItemKind::Item4}) {
        if (auto stop = check()) return PlanFailed(*stop);
        if (!registry.Contains(entry)) return PlanFailed(FileLayerResults::Kind25(ResultCode::Code15));
    }

    const FileLayerSeam& fileLayer = FileLayerSeam::Installed();
    ValueOutcome<EntryTableCheck> table = fileLayer.FirstFailingEntry(1, state, check, 0);
    if (!table.Succeeded()) return PlanFailed(table.Error());

    std::vector<std::optional<CommitItem>> sorted;
    sorted.reserve(items->size());
    std::set<std::string, PlanNameLess> seen;
    bool content = false;
    bool secondStage = false;
    for (const std::optional<CommitItem>& item : *items) {
        if (auto stop = check()) return PlanFailed(*stop);
        if (!item || !seen.insert(item->Name).second) return PlanFailed(FileLayerResults::Kind25Code14());
        content = content || item->HasContent();
        secondStage = secondStage || item->IsSecondStage();
        sorted.push_back(item);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return CompareOrdinal(a->Name, b->Name) < 0; });
    if (auto stop = check()) return PlanFailed(*stop);
    if (!content) return PlanFailed(StorageResult::Create(ResultKind::Kind24, ItemKind::Item4, {}, ResultCode::Code10));

    const bool entry2Finished = registry.TryGet(ItemKind::Item2)->State() == EntryState::State3;
    const PlanMode mode = entry2Finished && secondStage ? PlanMode::Mode2 : PlanMode::Mode1;
    if (mode == PlanMode::Mode2) {
        table = fileLayer.FirstFailingEntry(2, state, check, 2);
        if (!table.Succeeded()) return PlanFailed(table.Error());
    }

    const StatusTriple done(EntryState::State3, EntryPhase::Phase2, ResultCode::None);
    std::map<ItemKind, StatusTriple> states = registry.Copy();
    states.insert_or_assign(ItemKind::Item0, done);
    states.insert_or_assign(ItemKind::Item4, done);
    if (entry2Finished)
        states.insert_or_assign(
            ItemKind::Item2,
            mode == PlanMode::Mode2 ? done : StatusTriple(EntryState::State2, EntryPhase::Phase2, ResultCode::None));
    std::map<ItemKind, StorageResult> results = state->RecordedResults();
    results.erase(ItemKind::Item0);

    // Two states that the plan's own steps can produce and no plan may hold:
    // entry 4 set done while its failure is still recorded, and a second
    // stage item in mode 1 while entry 2 is in State 2. Both are refused
    // here as a result, like any other state that a plan cannot hold.
    const bool secondStageBlocked =
        mode == PlanMode::Mode1 && secondStage && states.at(ItemKind::Item2).State() == EntryState::State2;
    if (results.contains(ItemKind::Item4) || secondStageBlocked)
        return PlanFailed(FileLayerResults::Kind25(ResultCode::Code15));
    try {
        return PlanOutcome::Success(CommitPlan::Create(mode, table.Value(), states, results, sorted));
    } catch (const ArgumentError&) {
        return PlanFailed(FileLayerResults::Kind25(ResultCode::Code15));
    }
}

} // namespace Veltor::Yarv2
