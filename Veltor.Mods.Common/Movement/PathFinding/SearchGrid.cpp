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

const SearchCellRecord& SearchGrid::operator[](PackedCell cell) const {
    const uint32_t index = IndexOf(cell);
    if (index >= cellCount_) Detail::ThrowCellIndexOutOfRange(static_cast<int32_t>(index), width_ * height_);
    return Find(index);
}

void SearchGrid::Set(PackedCell cell, const SearchCellRecord& record) {
    const uint32_t index = IndexOf(cell);
    if (index >= cellCount_) return;
    if (direct_) {
        Slot& slot = slots_[index];
        if (slot.Clearing != clearing_) {
            slot.Clearing = clearing_;
            ++count_;
        }
        slot.Record = record;
        return;
    }
    // At most half full, so that a probe ends soon at an empty slot.
    if (2 * (count_ + 1) > slots_.size()) {
        const auto doubled = static_cast<uint32_t>(2 * slots_.size());
        Rebuild(doubled > cellCount_ / 8 ? 0 : doubled);
        if (direct_) {
            Set(cell, record);
            return;
        }
    }
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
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
    count_ = 0;
    if (needed < slots_.size() / 8) {
        Rebuild(needed);
        return;
    }
    if (++clearing_ == 0) {
        // The numbers went round: empty every slot for real once.
        std::fill(slots_.begin(), slots_.end(), Slot{});
        clearing_ = 1;
    }
}

void SearchGrid::Rebuild(uint32_t size) {
    std::vector<Slot> old;
    old.swap(slots_);
    const uint32_t oldClearing = clearing_;
    direct_ = size == 0;
    slots_.assign(direct_ ? cellCount_ : size, Slot{});
    shift_ = direct_ ? 0 : 32 - static_cast<uint32_t>(std::countr_zero(size));
    clearing_ = 1;
    const uint32_t mask = size - 1;
    for (const Slot& slot : old) {
        if (slot.Clearing != oldClearing || count_ == 0) continue;
        if (direct_) {
            slots_[slot.Index] = Slot{clearing_, slot.Index, slot.Record};
            continue;
        }
        for (uint32_t i = Home(slot.Index);; i = (i + 1) & mask)
            if (slots_[i].Clearing != clearing_) {
                slots_[i] = Slot{clearing_, slot.Index, slot.Record};
                break;
            }
    }
}

} // namespace Veltor::Common
