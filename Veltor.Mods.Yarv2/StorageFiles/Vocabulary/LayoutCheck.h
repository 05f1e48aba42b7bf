#pragma once

// The entry tables of the layout kinds, and the walks that check a
// location's entries against them. Findings about the stored entries are
// answered as failed outcomes of kind 26; only bad arguments raise.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/KindLayout.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/LayoutTableEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/FileLayerState.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/PlanMode.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

using LayoutOutcome = ValueOutcome<std::shared_ptr<const KindLayout>>;
// Asked before each entry; a result ends the walk with it.
using LayoutPoll = std::function<std::optional<StorageResult>()>;

// Walks the kind's table from start: a blocked category (phase not 0) is
// code 15; a failed category (state 1) is code 13 without a recorded result
// and the recorded subject and code when the result is about this name (a
// result about the other name of the category lets this one pass); a
// complete one (state 3) passes; any other state, or none, is code 13.
// When every walked entry passes, the layout of the whole table.
// ArgumentOutOfRangeError for an undefined kind or a negative start,
// ArgumentNullError for an absent state.
LayoutOutcome FirstFailingEntry(PlanMode kind, const FileLayerState* state, const LayoutPoll& poll, int32_t start);

struct LayoutCheck {
    // (0, W1), (0, W2), and for kind 2 also (2, W4), (2, W5).
    static std::vector<LayoutTableEntry> EntryTable(PlanMode kind);
    static LayoutOutcome CheckFrom(PlanMode kind, const FileLayerState* state);
    static LayoutOutcome CheckKind1(const FileLayerState* state, const LayoutPoll& poll);
    // Walks only the two entries kind 2 adds; the layout still has all four.
    static LayoutOutcome CheckKind2Additions(const FileLayerState* state, const LayoutPoll& poll);
    // (26, category, subject, code) as a failed outcome.
    static LayoutOutcome EntryFailure(int32_t category, std::string_view subject, ResultCode code);
};

} // namespace Veltor::Yarv2
