#pragma once

// An inclusive block of cells by their cell X and Y, enumerated row by row
// (each row of Y from TopLeft.X to BottomRight.X). Enumerated cells are on
// layer 0. Nothing checks that the corners are ordered: an inverted range
// contains nothing and enumerates its first cell only.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/ValueEnumeratorIterator.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Veltor {

class CellRange {
public:
    // The separator of the two corners in the text forms of ranges and
    // regions ("2,3..4,4").
    static constexpr const char* Separator = "..";

    // Keeps X and Y as plain integers: stepping a packed cell left of
    // X = -2048 would wrap it to the far side of the coordinate range.
    class Enumerator {
    public:
        explicit Enumerator(const CellRange& range) noexcept
            : left_(range.TopLeft().X()), top_(range.TopLeft().Y()), right_(range.BottomRight().X()),
              bottom_(range.BottomRight().Y()) {
            Reset();
        }
        bool MoveNext() noexcept {
            if (x_ < right_) {
                ++x_;
                return true;
            }
            if (y_ >= bottom_) return false;
            x_ = left_;
            ++y_;
            return true;
        }
        // Just left of the first cell.
        void Reset() noexcept {
            x_ = left_ - 1;
            y_ = top_;
        }
        PackedCell Current() const noexcept { return PackedCell(x_, y_); }

    private:
        int32_t left_, top_, right_, bottom_;
        int32_t x_ = 0, y_ = 0;
    };

    constexpr CellRange(PackedCell topLeft, PackedCell bottomRight) noexcept
        : topLeft_(topLeft), bottomRight_(bottomRight) {}

    constexpr PackedCell TopLeft() const noexcept { return topLeft_; }
    constexpr PackedCell BottomRight() const noexcept { return bottomRight_; }

    // Both ends inclusive; layers are ignored.
    constexpr bool Contains(PackedCell cell) const noexcept {
        return topLeft_.X() <= cell.X() && cell.X() <= bottomRight_.X() && topLeft_.Y() <= cell.Y() &&
               cell.Y() <= bottomRight_.Y();
    }

    Enumerator GetEnumerator() const noexcept { return Enumerator(*this); }
    ValueEnumeratorIterator<Enumerator> begin() const { return ValueEnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorSentinel end() const noexcept { return {}; }

    constexpr bool operator==(const CellRange&) const noexcept = default;

    // "TopLeft..BottomRight", each in the PackedCell text form.
    std::string ToString() const;

private:
    PackedCell topLeft_;
    PackedCell bottomRight_;
};

std::ostream& operator<<(std::ostream& out, const CellRange& range);

} // namespace Veltor
