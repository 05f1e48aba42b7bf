#pragma once

// A file layer's state and entry tables held in plain maps, for the tests
// of what plans against them.

#include "Veltor.Mods.Yarv2/StorageRecords/Planning/EntryStateRegistry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Planning/FileLayerState.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"

#include <map>
#include <optional>
#include <vector>

namespace Veltor::Yarv2::Testing {

class FakeEntryStateRegistry : public EntryStateRegistry {
public:
    const StatusTriple* TryGet(ItemKind entry) const override {
        auto found = States.find(entry);
        return found == States.end() ? nullptr : &found->second;
    }
    std::map<ItemKind, StatusTriple> Copy() const override { return States; }

    std::map<ItemKind, StatusTriple> States;
};

class FakeFileLayerState : public FileLayerState {
public:
    // Every entry at rest: 0 and 4 finished, 1 to 3 not yet written.
    FakeFileLayerState() {
        const StatusTriple finished(EntryState::State3, EntryPhase::Phase2, ResultCode::None);
        const StatusTriple fresh(EntryState::State0, EntryPhase::Phase0, ResultCode::None);
        registry.States = {{ItemKind::Item0, finished},
                           {ItemKind::Item1, fresh},
                           {ItemKind::Item2, fresh},
                           {ItemKind::Item3, fresh},
                           {ItemKind::Item4, finished}};
    }
    const EntryStateRegistry& Registry() const override { return registry; }
    const std::map<ItemKind, StorageResult>& RecordedResults() const override { return results; }

    FakeEntryStateRegistry registry;
    std::map<ItemKind, StorageResult> results;
};

// Entry tables of three entries each; fails with the configured result at
// the configured table, and asks the interruption before each entry.
class FakeEntryTables : public FileLayerSeam {
public:
    FileNameClass ClassifyFileName(std::string_view) const override { return {}; }
    ValueOutcome<EntryTableCheck> FirstFailingEntry(int32_t planMode, const FileLayerState*,
                                                    const Interruption& interruption,
                                                    int32_t firstIndex) const override {
        calls.push_back({planMode, firstIndex});
        for (int i = firstIndex; i < 3; ++i)
            if (auto stop = interruption()) return ValueOutcome<EntryTableCheck>::Failure(stop);
        if (failAt == planMode) return ValueOutcome<EntryTableCheck>::Failure(failure);
        return ValueOutcome<EntryTableCheck>::Success({planMode, {}});
    }

    int32_t failAt = 0;
    std::optional<StorageResult> failure;
    mutable std::vector<std::pair<int32_t, int32_t>> calls;
};

} // namespace Veltor::Yarv2::Testing
