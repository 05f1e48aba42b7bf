#pragma once

// A path graph over a few arbitrary cells (the abstract graph of blocks),
// its successors from a function and its records in a dictionary.

#include "Veltor.Mods.Common/Movement/PathFinding/PathGraph.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace Veltor::Common {

using ConnectionsFunction = std::function<std::vector<PathStep>(PackedCell)>;

class SparsePathGraph final : public PathGraph {
public:
    SparsePathGraph(ConnectionsFunction connections, std::size_t capacity) : connections_(std::move(connections)) {
        records_.reserve(capacity);
    }
    std::vector<PathStep> GetConnections(PackedCell cell, const GoalPredicate&) override {
        return connections_ ? connections_(cell) : std::vector<PathStep>();
    }
    // Looked up by key only, never walked, so the order of the buckets plays no part.
    SearchCellRecord GetCellRecord(PackedCell cell) const override {
        auto it = records_.find(cell.Bits());
        return it == records_.end() ? SearchCellRecord() : it->second;
    }
    void SetCellRecord(PackedCell cell, const SearchCellRecord& record) override { records_[cell.Bits()] = record; }

private:
    ConnectionsFunction connections_;
    std::unordered_map<int32_t, SearchCellRecord> records_;
};

} // namespace Veltor::Common
