/*
 * Stores search records by cell index, either in a hashed table with linear probing or, once that
 * table would outgrow an eighth of the map's cells, in an array with one slot for each cell. A
 * slot is live only if it carries the current clearing number, so Clear can usually empty the grid
 * by raising that number. The count of live records drives both growth and shrinking.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGrid.h"

#include "Veltor.Game/Map/CellGridBase.h"

#include <algorithm>
#include <bit>

namespace Veltor::Common {

const SearchCellRecord SearchGrid::Unvisited;

SearchGrid::SearchGrid(const GridMap& map)
    : gridType_(Detail::GridTypeOfMap(map)), width_(Detail::SizeOfMap(map).X), height_(Detail::SizeOfMap(map).Y),
      cellCount_(static_cast<uint32_t>(width_ * height_)) {
    Rebuild(SmallestTable);
}

SearchCellRecord SearchGrid::operator[](PackedCell cell) const {
    const uint32_t index = IndexOf(cell);
    if (index >= cellCount_) Detail::ThrowCellIndexOutOfRange(static_cast<int32_t>(index), width_ * height_);
    return Find(index);
}

void SearchGrid::SetInTable(uint32_t index, const SearchCellRecord& record) {
    // At most half full, so that a probe ends soon at an empty slot.
    if (2 * (count_ + 1) > slots_.size()) {
        const auto doubled = static_cast<uint32_t>(2 * slots_.size());
        // On a map of 16384 cells the limit is 2048: a table of 1024 doubles to 2048, but the next
        // doubling passes the limit and size 0 selects the direct array.
        Rebuild(doubled > cellCount_ / 8 ? 0 : doubled);
        if (direct_) {
            DirectSlot& slot = directSlots_[index];
            // The clearing sits above the low two bits of Mark. Rebuild may have carried this
            // index over already, and then it must not be counted twice.
            if (slot.Mark >> 2 != clearing_) ++count_;
            slot = Encode(clearing_, record);
            return;
        }
    }
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    // A slot from an older clearing ends the probe, which holds because records are not removed
    // singly.
    for (uint32_t i = Home(index);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.Clearing != clearing_) {
            slot = Slot{clearing_, index, record};
            ++count_;
            return;
        }
        if (slot.Index == index) {
            slot.Record = record;
            return;
        }
    }
}

void SearchGrid::Clear() {
    // Storage far larger than the last search needed goes back to the table
    // that search would have needed.
    const uint32_t needed = std::max(SmallestTable, std::bit_ceil(4 * count_));
    // Zeroed before Rebuild, which would otherwise copy the old records over.
    count_ = 0;
    if (needed < StoredSlots() / 8) {
        Rebuild(needed);
        return;
    }
    if (++clearing_ == ClearingLimit) {
        // The numbers went round: empty every slot for real once.
        std::fill(slots_.begin(), slots_.end(), Slot{});
        std::fill(directSlots_.begin(), directSlots_.end(), DirectSlot{});
        clearing_ = 1;
    }
}

// Skips the test for an equal index, since Rebuild passes each index once.
void SearchGrid::Place(uint32_t index, const SearchCellRecord& record) {
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    for (uint32_t i = Home(index);; i = (i + 1) & mask)
        if (slots_[i].Clearing != clearing_) {
            slots_[i] = Slot{clearing_, index, record};
            return;
        }
}

void SearchGrid::Rebuild(uint32_t size) {
    std::vector<Slot> oldSlots;
    std::vector<DirectSlot> oldDirect;
    oldSlots.swap(slots_);
    oldDirect.swap(directSlots_);
    const uint32_t oldClearing = clearing_;
    const bool wasDirect = direct_;
    direct_ = size == 0;
    if (direct_)
        directSlots_.assign(cellCount_, DirectSlot{});
    else
        slots_.assign(size, Slot{});
    // A size of 1024 gives a shift of 22, leaving 10 bits of a 32-bit value; size must be a power
    // of two.
    shift_ = direct_ ? 0 : 32 - static_cast<uint32_t>(std::countr_zero(size));
    clearing_ = 1;
    if (count_ == 0) return;
    const auto put = [this](uint32_t index, const SearchCellRecord& record) {
        if (direct_)
            directSlots_[index] = Encode(clearing_, record);
        else
            Place(index, record);
    };
    if (wasDirect) {
        for (uint32_t index = 0; index < oldDirect.size(); ++index)
            if (oldDirect[index].Mark >> 2 == oldClearing) put(index, Decode(oldDirect[index]));
        return;
    }
    for (const Slot& slot : oldSlots)
        if (slot.Clearing == oldClearing) put(slot.Index, slot.Record);
}

} // namespace Veltor::Common
