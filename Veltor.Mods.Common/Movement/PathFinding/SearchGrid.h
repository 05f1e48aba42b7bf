#pragma once

// The search records of one whole-map query, addressed by the map's cells.
// Most searches write the records of a few thousand cells at most: those
// are kept in a small open-addressed table keyed by the cell's index in the
// map rather than in a map-sized grid, so that the records around a
// search's front stay in the caches instead of each new cell costing a wait
// on a cold line of a grid of megabytes. A search that spreads over more
// than an eighth of the map moves its records to a map-sized array, where
// each cell has its place and its slot packs the status beside the
// clearing number (16 bytes, so that four cells share a cache line). Each
// record carries the number of the clearing it was written after, so
// clearing is counting up; the storage shrinks back to a small table after
// a search that left most of it unused. A cell that was never written reads
// unvisited.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchCellRecord.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class SearchGrid {
public:
    explicit SearchGrid(const GridMap& map);
    SearchGrid(const SearchGrid&) = delete;
    SearchGrid& operator=(const SearchGrid&) = delete;

    // Whether the cell lies on the map (the test of CellValueGrid::Contains).
    bool Contains(PackedCell cell) const noexcept {
        if (gridType_ == 1 && cell.X() < cell.Y()) return false;
        const MapCoord mc = cell.ToMapCoord(gridType_);
        return mc.U >= 0 && mc.U < width_ && mc.V >= 0 && mc.V < height_;
    }
    // IndexOutOfRangeError where the cell's index lies outside the map's.
    SearchCellRecord operator[](PackedCell cell) const;
    // The cell's record and true; false with the unvisited record outside.
    bool TryGetValue(PackedCell cell, SearchCellRecord& record) const {
        if (!Contains(cell)) {
            record = SearchCellRecord();
            return false;
        }
        record = Find(IndexOf(cell));
        return true;
    }
    // The record of the cell at index in the map's grid (V * width + U),
    // which must lie inside it: for a caller that walks the grid itself.
    SearchCellRecord AtIndex(uint32_t index) const noexcept { return Find(index); }
    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }
    int32_t GridType() const noexcept { return gridType_; }
    // Asks the processor for the records of the cell and its eight
    // neighbours ahead of their use; changes nothing.
    void PrefetchAround(PackedCell cell) const noexcept {
        if (!Contains(cell)) return;
        const uint32_t index = IndexOf(cell);
        for (const int32_t row : {-width_, 0, width_})
            for (const int32_t column : {-1, 1}) {
                const uint32_t at = index + static_cast<uint32_t>(row + column);
                if (at >= cellCount_) continue;
                if (direct_)
                    __builtin_prefetch(directSlots_.data() + at);
                else
                    __builtin_prefetch(slots_.data() + Home(at));
            }
    }
    // Nothing is stored for an index outside the map's.
    void Set(PackedCell cell, const SearchCellRecord& record) {
        const uint32_t index = IndexOf(cell);
        if (index >= cellCount_) return;
        if (!direct_) {
            SetInTable(index, record);
            return;
        }
        DirectSlot& slot = directSlots_[index];
        if (slot.Mark >> 2 != clearing_) ++count_;
        slot = Encode(clearing_, record);
    }
    // Every record back to unvisited.
    void Clear();
    // The cells written since the last clear.
    std::size_t TouchedCount() const noexcept { return count_; }

private:
    struct Slot {
        // The clearing the slot was written after; any other number: empty.
        uint32_t Clearing = 0;
        // The cell's index in the map.
        uint32_t Index = 0;
        SearchCellRecord Record;
    };
    // A slot of the map-sized array: Mark is the clearing times four plus the
    // record's status.
    struct DirectSlot {
        uint32_t Mark = 0;
        int32_t Cost = 0;
        int32_t EstimatedTotal = 0;
        PackedCell Previous;
    };
    static DirectSlot Encode(uint32_t clearing, const SearchCellRecord& r) noexcept {
        return DirectSlot{clearing << 2 | (r.Status & 3u), r.Cost, r.EstimatedTotal, r.Previous};
    }
    static SearchCellRecord Decode(const DirectSlot& slot) noexcept {
        SearchCellRecord record;
        record.Status = static_cast<uint8_t>(slot.Mark & 3);
        record.Cost = slot.Cost;
        record.EstimatedTotal = slot.EstimatedTotal;
        record.Previous = slot.Previous;
        return record;
    }
    static constexpr uint32_t SmallestTable = 4096;
    // Clearing numbers stay below this, so that a mark holds one.
    static constexpr uint32_t ClearingLimit = 1u << 30;

    uint32_t IndexOf(PackedCell cell) const noexcept {
        const MapCoord mc = cell.ToMapCoord(gridType_);
        return static_cast<uint32_t>(mc.V * width_ + mc.U);
    }
    // Fibonacci hashing: neighbouring cells land in different slots.
    uint32_t Home(uint32_t index) const noexcept { return (index * 0x9E3779B1u) >> shift_; }
    SearchCellRecord Find(uint32_t index) const noexcept {
        if (direct_) {
            const DirectSlot& slot = directSlots_[index];
            return slot.Mark >> 2 == clearing_ ? Decode(slot) : SearchCellRecord();
        }
        const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
        for (uint32_t i = Home(index);; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.Clearing != clearing_) return Unvisited;
            if (slot.Index == index) return slot.Record;
        }
    }
    // A table of the size (a power of two), or the map-sized array for 0,
    // holding the records written since the last clear.
    void Rebuild(uint32_t size);
    void SetInTable(uint32_t index, const SearchCellRecord& record);
    // Stores the record in the table (not the map-sized array) during a rebuild.
    void Place(uint32_t index, const SearchCellRecord& record);
    uint32_t StoredSlots() const noexcept { return direct_ ? cellCount_ : static_cast<uint32_t>(slots_.size()); }

    static const SearchCellRecord Unvisited;

    int32_t gridType_;
    int32_t width_, height_;
    uint32_t cellCount_;
    std::vector<Slot> slots_;
    std::vector<DirectSlot> directSlots_;
    bool direct_ = false;
    uint32_t shift_ = 0;
    uint32_t clearing_ = 1;
    uint32_t count_ = 0;
};

} // namespace Veltor::Common
