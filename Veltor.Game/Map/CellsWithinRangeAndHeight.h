#pragma once

// The storage coordinates of the map cells within a ring of world distances
// around a position whose terrain lies below the position's height step
// plus a reach: what the per-cell visibility layer sees from a position.
// The ring is centred on the position moved down by its height in Y (the
// point it is drawn over), not on the point straight below it; distances are
// measured in the ground plane and compared squared in 64 bits.
//
// Nothing is computed until the first step, and each enumeration starts
// afresh. The annulus' errors (see GridMap::CellsInAnnulus) reach the caller
// at that first step.

#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Collections/ValueEnumeratorIterator.h"

#include <cstdint>
#include <optional>

namespace Veltor {

class GridMap;

class CellsWithinRangeAndHeight {
public:
    class Enumerator;

    // A negative heightReach lists every cell of the ring.
    CellsWithinRangeAndHeight(const GridMap& map, Int3Position position, int32_t minRange, int32_t maxRange,
                              int32_t heightReach) noexcept
        : map_(&map), position_(position), minRange_(minRange), maxRange_(maxRange), heightReach_(heightReach) {}

    Enumerator GetEnumerator() const noexcept;
    ValueEnumeratorIterator<Enumerator> begin() const;
    EnumeratorSentinel end() const noexcept { return {}; }

private:
    const GridMap* map_;
    Int3Position position_;
    int32_t minRange_;
    int32_t maxRange_;
    int32_t heightReach_;
};

class CellsWithinRangeAndHeight::Enumerator {
public:
    explicit Enumerator(const CellsWithinRangeAndHeight& sequence) noexcept : sequence_(sequence) {}
    bool MoveNext();
    MapCoord Current() const noexcept { return current_; }

private:
    CellsWithinRangeAndHeight sequence_;
    std::optional<AnnulusCells::Enumerator> cells_;
    int64_t minSquared_ = 0;
    int64_t maxSquared_ = 0;
    Int3Position ground_;
    int32_t heightStep_ = 0;
    MapCoord current_;
};

inline CellsWithinRangeAndHeight::Enumerator CellsWithinRangeAndHeight::GetEnumerator() const noexcept {
    return Enumerator(*this);
}
inline ValueEnumeratorIterator<CellsWithinRangeAndHeight::Enumerator> CellsWithinRangeAndHeight::begin() const {
    return ValueEnumeratorIterator<Enumerator>(GetEnumerator());
}

} // namespace Veltor
