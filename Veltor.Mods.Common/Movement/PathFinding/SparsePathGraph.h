#pragma once

// A path graph over a few arbitrary cells (the abstract graph of blocks),
// its successors from a function and its records in a small open-addressed
// table (one per search, so it is made and probed often: a flat array of
// slots costs one allocation and, mostly, one cache line per lookup).

#include "Veltor.Mods.Common/Movement/PathFinding/PathGraph.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Veltor::Common {

// Writes the steps that follow the cell into steps (whatever it held
// before): the search hands it one buffer for all its expansions, so a
// node's list is copied, never allocated, per expansion.
using ConnectionsFunction = std::function<void(PackedCell, std::vector<PathStep>& steps)>;

class SparsePathGraph final : public PathGraph {
public:
    SparsePathGraph(ConnectionsFunction connections, std::size_t capacity) : connections_(std::move(connections)) {
        std::size_t size = 16;
        shift_ = 28;
        while (size < capacity * 2) {
            size *= 2;
            --shift_;
        }
        slots_.resize(size);
    }
    std::vector<PathStep> GetConnections(PackedCell cell, const GoalPredicate& goal) override {
        std::vector<PathStep> steps;
        FillConnections(cell, goal, steps);
        return steps;
    }
    void FillConnections(PackedCell cell, const GoalPredicate&, std::vector<PathStep>& steps) override {
        if (connections_)
            connections_(cell, steps);
        else
            steps.clear();
    }
    // Looked up by key only, never walked, so the order of the slots plays no part.
    SearchCellRecord GetCellRecord(PackedCell cell) const override {
        const Slot& slot = slots_[Find(cell.Bits())];
        return slot.Used ? slot.Record : SearchCellRecord();
    }
    void SetCellRecord(PackedCell cell, const SearchCellRecord& record) override {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Slot& slot = slots_[Find(cell.Bits())];
        if (!slot.Used) {
            slot.Used = true;
            slot.Key = cell.Bits();
            ++count_;
        }
        slot.Record = record;
    }

private:
    struct Slot {
        int32_t Key = 0;
        bool Used = false;
        SearchCellRecord Record;
    };
    // The slot of the key, or the free slot where it would go. The index is
    // the top bits of the product: a cell's column sits in the key's top
    // bits, which reach only the product's top bits.
    std::size_t Find(int32_t key) const noexcept {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>((static_cast<uint32_t>(key) * 0x9E3779B1U) >> shift_);
        while (slots_[i].Used && slots_[i].Key != key) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        --shift_;
        for (const Slot& slot : old)
            if (slot.Used) slots_[Find(slot.Key)] = slot;
    }

    ConnectionsFunction connections_;
    std::vector<Slot> slots_; // a power of two long, at most half full
    std::size_t count_ = 0;
    uint32_t shift_ = 28; // 32 less the log2 of the slot count
};

} // namespace Veltor::Common
