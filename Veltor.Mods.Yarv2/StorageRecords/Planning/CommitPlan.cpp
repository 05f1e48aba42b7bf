/*
 * Validates everything a commit plan is made of and builds it only when the parts agree with each
 * other. Create goes from the mode to the base table, the entry states, the tolerated results and
 * the items, then to the rules that tie items to mode and states. The order matters, because the
 * checks of results and flags read states already known to be complete. Which states and failures
 * are acceptable is decided by EntryBlockedPredicate and ResultNotBenignPredicate; the helpers
 * here apply them to each entry.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/CommitPlan.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Planning/EntryAdmission.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

// Must stay in the enum's ascending order, since CheckPlanStates compares it position by position
// with a map that iterates by key.
constexpr ItemKind PlanEntries[] = {ItemKind::Item0, ItemKind::Item1, ItemKind::Item2, ItemKind::Item3,
                                    ItemKind::Item4};

void CheckPlanStates(const std::optional<std::map<ItemKind, StatusTriple>>& states, PlanMode mode) {
    if (!states) throw ArgumentNullError("states", "A commit plan needs the entries' states.");
    bool exact = states->size() == std::size(PlanEntries);
    auto it = states->begin();
    // With a wrong size exact is already false and the loop never starts, so it cannot run past
    // the map's end. Equal sizes and equal keys at each position leave no room for a missing or
    // foreign entry.
    for (std::size_t i = 0; exact && i < std::size(PlanEntries); ++i, ++it) exact = it->first == PlanEntries[i];
    if (!exact) throw ArgumentError("A commit plan holds a state for exactly the five entries.", "states");
    const EntryBlockedPredicate blocked{mode};
    for (const auto& [entry, triple] : *states)
        if (blocked(entry, &triple))
            throw ArgumentError("An entry's state does not allow it in a commit of this mode.", "states");
}

void CheckPlanResults(const std::optional<std::map<ItemKind, StorageResult>>& results,
                      const std::map<ItemKind, StatusTriple>& states) {
    if (!results) throw ArgumentNullError("results", "A commit plan needs the tolerated results.");
    std::vector<ItemKind> failed;
    for (const auto& [entry, triple] : states)
        if (triple.State() == EntryState::Failed) failed.push_back(entry);
    std::vector<ItemKind> keys;
    for (const auto& pair : *results) keys.push_back(pair.first);
    // Both maps iterate in ascending key order, so comparing the vectors compares the key sets. If
    // Item1 and Item3 failed, results must hold just those two; if none failed, it must be present
    // and empty.
    if (keys != failed) throw ArgumentError("A commit plan holds a result for exactly the failed entries.", "results");
    const ResultNotBenignPredicate notBenign{&states};
    for (const auto& [entry, result] : *results)
        if (notBenign(entry, result))
            throw ArgumentError("A commit plan tolerates only the known harmless entry failures.", "results");
}

std::vector<CommitItem> CheckPlanItems(const std::optional<std::vector<std::optional<CommitItem>>>& items) {
    if (!items) throw ArgumentNullError("items", "A commit plan needs its items.");
    if (items->empty() || items->size() > CommitPlan::MaxItems)
        throw ArgumentOutOfRangeError("items", "A commit plan holds 1 to 256 items.");
    std::vector<CommitItem> copy;
    copy.reserve(items->size());
    for (const std::optional<CommitItem>& item : *items) {
        if (!item) throw ArgumentNullError("items", "A commit plan's item cannot be absent.");
        // Strict order also rules out duplicates: "a" followed by "a" compares as 0 and is
        // refused. The last item copied is the one before this.
        if (!copy.empty() && CompareOrdinal(copy.back().Name, item->Name) >= 0)
            throw ArgumentError("A commit plan's items are in strictly ascending name order.", "items");
        copy.push_back(*item);
    }
    return copy;
}

void CheckPlanFlags(const std::vector<CommitItem>& items, PlanMode mode,
                    const std::map<ItemKind, StatusTriple>& states) {
    bool content = false;
    bool secondStage = false;
    for (const CommitItem& item : items) {
        content = content || item.HasContent();
        secondStage = secondStage || item.IsSecondStage();
    }
    if (!content) throw ArgumentError("A commit plan needs an item with content.", "items");
    if (mode == PlanMode::Mode2 && !secondStage)
        throw ArgumentError("A commit of mode 2 needs an item of the second stage.", "items");
    // The lookup of Item2 cannot fail, as CheckPlanStates has already required a state for it.
    if (mode == PlanMode::Mode1 && secondStage && states.at(ItemKind::Item2).State() == EntryState::State2)
        throw ArgumentError("A commit of mode 1 takes no item of the second stage while entry 2 is in state 2.",
                            "items");
}

} // namespace

std::shared_ptr<const CommitPlan>
CommitPlan::Create(PlanMode mode, const std::optional<EntryTableCheck>& base,
                   const std::optional<std::map<ItemKind, StatusTriple>>& states,
                   const std::optional<std::map<ItemKind, StorageResult>>& results,
                   const std::optional<std::vector<std::optional<CommitItem>>>& items) {
    if (!IsDefined(mode)) throw ArgumentOutOfRangeError("mode", "The plan mode is not a defined mode.");
    if (!base) throw ArgumentNullError("base", "A commit plan needs the entry table it passed.");
    if (base->Kind != static_cast<int32_t>(mode))
        throw ArgumentError("The entry table was chosen for another mode.", "base");
    // states is dereferenced from the next call on, which is valid only because this one refuses
    // an absent map.
    CheckPlanStates(states, mode);
    CheckPlanResults(results, *states);
    std::vector<CommitItem> copy = CheckPlanItems(items);
    CheckPlanFlags(copy, mode, *states);
    return std::shared_ptr<const CommitPlan>(new CommitPlan(mode, *base, *states, *results, std::move(copy)));
}

} // namespace Veltor::Yarv2
