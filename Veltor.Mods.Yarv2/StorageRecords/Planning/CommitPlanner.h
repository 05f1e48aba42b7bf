#pragma once

// Plans a commit of items to a store: checks that the operation may go on,
// that the store's entries are ready and that the items are few, unique and
// carry content, then decides the mode and every entry's state afterwards.
// Every failure is returned; only an absent file-layer state raises.

#include "Veltor.Mods.Yarv2/StorageRecords/Planning/CommitPlan.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/FileLayerState.h"
#include "Veltor.Mods.Yarv2/StorageValues/CommitItem.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ClockOwner.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Yarv2 {

class CommitPlanner {
public:
    using Items = std::optional<std::vector<std::optional<CommitItem>>>;

    // Failures: (Kind25, Code14) for absent, too many or repeated items;
    // (Kind25, Code15) for a deadline of another clock, an entry without a
    // state, or states and results no plan can hold; (Kind24, entry 4,
    // Code10) without content; an interruption's result; the entry tables'
    // failures as they come. ArgumentNullError for an absent state.
    static ValueOutcome<std::shared_ptr<const CommitPlan>> Plan(const ClockOwner& store, const FileLayerState* state,
                                                                const Items& items, const Deadline& deadline,
                                                                const CancellationSource* cancellation);
};

} // namespace Veltor::Yarv2
