#pragma once

// The cells whose ring of the grid shape's distance table lies between a
// minimum and a maximum, near rings first and each ring in table order: the
// lazy sequence of GridMap::CellsInAnnulus. Callers stop at the first cell
// that suits them, so the order is part of the simulation's result.
//
// Each enumeration walks afresh and allocates nothing; a search that stops
// in an inner ring never reads the outer ones. The map and its shape must
// not change while a walk runs.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/ValueEnumeratorIterator.h"

#include <cstdint>
#include <span>

namespace Veltor {

class GridMap;

class AnnulusCells {
public:
    class Enumerator;

    // Produced cells carry the centre's layer. includeOutside false keeps
    // the cells of the playable area (GridMap::Contains), true every cell
    // the map stores (its tile layer contains the cell). The arguments are
    // checked by GridMap::CellsInAnnulus.
    AnnulusCells(const GridMap& map, PackedCell centre, int32_t minRing, int32_t maxRing, bool includeOutside) noexcept
        : map_(&map), centre_(centre), minRing_(minRing), maxRing_(maxRing), includeOutside_(includeOutside) {}

    Enumerator GetEnumerator() const noexcept;
    ValueEnumeratorIterator<Enumerator> begin() const;
    EnumeratorSentinel end() const noexcept { return {}; }

private:
    const GridMap* map_;
    PackedCell centre_;
    int32_t minRing_;
    int32_t maxRing_;
    bool includeOutside_;
};

class AnnulusCells::Enumerator {
public:
    explicit Enumerator(const AnnulusCells& cells) noexcept : cells_(cells) {}
    // IndexOutOfRangeError at the first call for a negative minimum ring.
    bool MoveNext();
    // The cells cannot be walked again from the middle; start a new
    // enumeration instead. NotSupportedError.
    [[noreturn]] void Reset();
    PackedCell Current() const noexcept { return current_; }

private:
    enum class State : uint8_t { NotStarted, Running, Finished };

    bool EnterRing();

    AnnulusCells cells_;
    State state_ = State::NotStarted;
    int32_t ring_ = 0;
    std::span<const CellOffset> offsets_;
    std::size_t index_ = 0;
    PackedCell current_;
};

inline AnnulusCells::Enumerator AnnulusCells::GetEnumerator() const noexcept { return Enumerator(*this); }
inline ValueEnumeratorIterator<AnnulusCells::Enumerator> AnnulusCells::begin() const {
    return ValueEnumeratorIterator<Enumerator>(GetEnumerator());
}

} // namespace Veltor
