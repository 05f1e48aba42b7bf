#pragma once

// A checked plan for committing items to a store: the mode, the entry table
// it passed, every entry's state after the commit, the recorded failures
// the commit tolerates and the items in name order. A plan that exists
// passed the entry admission rules.

#include "Veltor.Mods.Yarv2/StorageRecords/Planning/PlanMode.h"
#include "Veltor.Mods.Yarv2/StorageValues/CommitItem.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"
#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Yarv2 {

class CommitPlan {
public:
    static constexpr std::size_t MaxItems = 256;

    // Checks, each failure an argument error of its own: the mode; the base
    // table's kind; the states (exactly entries 0 to 4, none blocked); the
    // results (exactly the failed entries, each a harmless failure); the
    // items (1 to 256, present, names strictly ascending by CompareOrdinal);
    // the flags (some content; mode 2 some second stage; mode 1 none while
    // entry 2 is in State 2).
    static std::shared_ptr<const CommitPlan> Create(PlanMode mode, const std::optional<EntryTableCheck>& base,
                                                    const std::optional<std::map<ItemKind, StatusTriple>>& states,
                                                    const std::optional<std::map<ItemKind, StorageResult>>& results,
                                                    const std::optional<std::vector<std::optional<CommitItem>>>& items);

    PlanMode Mode() const noexcept { return mode_; }
    const EntryTableCheck& Base() const noexcept { return base_; }
    const std::map<ItemKind, StatusTriple>& States() const noexcept { return states_; }
    const std::map<ItemKind, StorageResult>& Results() const noexcept { return results_; }
    const std::vector<CommitItem>& Items() const noexcept { return items_; }

private:
    CommitPlan(PlanMode mode, EntryTableCheck base, std::map<ItemKind, StatusTriple> states,
               std::map<ItemKind, StorageResult> results, std::vector<CommitItem> items)
        : mode_(mode), base_(std::move(base)), states_(std::move(states)), results_(std::move(results)),
          items_(std::move(items)) {}

    PlanMode mode_;
    EntryTableCheck base_;
    std::map<ItemKind, StatusTriple> states_;
    std::map<ItemKind, StorageResult> results_;
    std::vector<CommitItem> items_;
};

} // namespace Veltor::Yarv2
