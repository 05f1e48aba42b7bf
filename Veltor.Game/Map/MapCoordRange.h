/*
 * Holds two corners and hands out enumerators that step through the cells between them. An
 * enumerator copies the corners, so it does not depend on the range object afterwards, and begin
 * and end adapt it to range-based for loops. The corners are neither ordered nor checked.
 */
#pragma once

// An inclusive rectangle of map coordinates, enumerated row by row (U
// fastest, V slower).

#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Collections/ValueEnumeratorIterator.h"

#include <iosfwd>
#include <string>

namespace Veltor {

class MapCoordRange {
public:
    // The range's separator in text forms ("2,5..3,6").
    static constexpr const char* Separator = "..";

    class Enumerator {
    public:
        explicit Enumerator(const MapCoordRange& range) noexcept
            : topLeft_(range.TopLeft()), bottomRight_(range.BottomRight()) {
            Reset();
        }
        bool MoveNext() noexcept {
            // With inverted columns this test fails at once, but the row step below still runs:
            // (5, 0)..(3, 2) yields (5, 1) and (5, 2). After the last cell nothing changes, so
            // further calls keep returning false.
            if (current_.U + 1 <= bottomRight_.U) {
                ++current_.U;
                return true;
            }
            if (current_.V + 1 <= bottomRight_.V) {
                current_ = MapCoord(topLeft_.U, current_.V + 1);
                return true;
            }
            return false;
        }
        // Starts one column left of the first cell, so that the first MoveNext lands on it;
        // Current is meaningful only after MoveNext has returned true.
        void Reset() noexcept { current_ = MapCoord(topLeft_.U - 1, topLeft_.V); }
        MapCoord Current() const noexcept { return current_; }

    private:
        MapCoord topLeft_;
        MapCoord bottomRight_;
        MapCoord current_;
    };

    constexpr MapCoordRange(MapCoord topLeft, MapCoord bottomRight) noexcept
        : topLeft_(topLeft), bottomRight_(bottomRight) {}

    constexpr MapCoord TopLeft() const noexcept { return topLeft_; }
    constexpr MapCoord BottomRight() const noexcept { return bottomRight_; }

    Enumerator GetEnumerator() const noexcept { return Enumerator(*this); }
    ValueEnumeratorIterator<Enumerator> begin() const { return ValueEnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorSentinel end() const noexcept { return {}; }

    constexpr bool operator==(const MapCoordRange&) const noexcept = default;

    std::string ToString() const;

private:
    MapCoord topLeft_;
    MapCoord bottomRight_;
};

std::ostream& operator<<(std::ostream& out, const MapCoordRange& range);

} // namespace Veltor
