/*
 * Walks the shape's distance table as a resumable loop: MoveNext continues after the last produced
 * offset, skips cells the chosen containment test rejects, and lets EnterRing load the next ring
 * when one runs out.
 */
#include "Veltor.Game/Map/AnnulusCells.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

bool AnnulusCells::Enumerator::MoveNext() {
    switch (state_) {
    case State::Finished: return false;
    case State::NotStarted:
        state_ = State::Running;
        ring_ = cells_.minRing_;
        // A minimum ring above the maximum finishes here without producing a cell.
        if (!EnterRing()) return false;
        break;
    case State::Running: ++index_; break;
    }
    const GridMap& map = *cells_.map_;
    for (;;) {
        for (; index_ < offsets_.size(); ++index_) {
            PackedCell candidate = cells_.centre_ + offsets_[index_];
            if (cells_.includeOutside_ ? map.Tiles().Contains(candidate) : map.Contains(candidate)) {
                current_ = candidate;
                return true;
            }
        }
        ++ring_;
        if (!EnterRing()) return false;
    }
}

void AnnulusCells::Enumerator::Reset() {
    throw NotSupportedError("The cells of an annulus cannot be walked again; start a new enumeration.");
}

bool AnnulusCells::Enumerator::EnterRing() {
    if (ring_ > cells_.maxRing_) {
        state_ = State::Finished;
        offsets_ = {};
        return false;
    }
    std::span<const std::vector<CellOffset>> table = cells_.map_->Shape().OffsetsByDistance();
    // The cast turns a negative ring into a huge number, so one test covers both ends. A maximum
    // beyond the table throws only once the walk gets there.
    if (static_cast<uint32_t>(ring_) >= table.size())
        throw IndexOutOfRangeError(fmt::format("Ring {} lies outside the table's {} rings.", ring_, table.size()));
    offsets_ = table[static_cast<std::size_t>(ring_)];
    index_ = 0;
    return true;
}

} // namespace Veltor
