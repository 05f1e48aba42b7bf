/*
 * Walks the rectangle between two cells and stops at each cell close enough to the line through
 * them. StartPass works out the line and puts the cursor x_, y_ on the low corner, Advance
 * searches on from the cursor, and ResumePass moves it past the cell last given. NewPass copies
 * the parameters alone, so passes share no cursor.
 */
#include "Veltor.Mods.Common/Movement/CorridorCells.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

std::unique_ptr<CorridorCells> CorridorCells::Create(PackedCell a, PackedCell b, int32_t width) {
    return std::make_unique<CorridorCells>(Passkey{}, a, b, width, State::Created);
}

CorridorCells::CorridorCells(Passkey, PackedCell a, PackedCell b, int32_t width, State state)
    : FirstPassSequence(state), start_(a), end_(b), width_(width) {}

void CorridorCells::StartPass() noexcept {
    lowCorner_ = PackedCell(std::min(start_.X(), end_.X()), std::min(start_.Y(), end_.Y()), 0);
    highCorner_ = PackedCell(std::max(start_.X(), end_.X()), std::max(start_.Y(), end_.Y()), 0);
    const CellOffset d = end_.Difference(start_);
    // Equal cells give no direction and a length of 0 to divide by, so a fixed normal stands in;
    // the rectangle is then that one cell, at distance 0.
    if (start_ == end_) {
        normalX_ = 1.0F;
        normalY_ = 0.0F;
    } else {
        const float nx = static_cast<float>(d.Y);
        const float ny = static_cast<float>(-d.X);
        const float dy = static_cast<float>(d.Y), dx = static_cast<float>(d.X);
        const float length = std::sqrt(dy * dy + dx * dx);
        normalX_ = nx / length;
        normalY_ = ny / length;
    }
    // From (0,0) to (4,3) the normal is (0.6, -0.8) and the offset 0, so cell (1,1) lies 0.2 cells
    // off, about 205 world units.
    offset_ = -(normalX_ * static_cast<float>(start_.X()) + normalY_ * static_cast<float>(start_.Y()));
    x_ = lowCorner_.X();
    y_ = lowCorner_.Y();
}

bool CorridorCells::Advance() noexcept {
    const float width = static_cast<float>(width_);
    // y_ goes back to the bottom only when x_ steps, so a resumed search carries on in mid-column.
    for (; x_ <= highCorner_.X(); ++x_, y_ = lowCorner_.Y()) {
        for (; y_ <= highCorner_.Y(); ++y_) {
            const float distance =
                std::fabs(offset_ + normalX_ * static_cast<float>(x_) + normalY_ * static_cast<float>(y_));
            // Strictly less: a width of 0 takes no cell, not even those on the line.
            if (distance * 1024.0F < width) {
                current_ = PackedCell(x_, y_, 0);
                return true;
            }
        }
    }
    return false;
}

std::unique_ptr<CorridorCells> CorridorCells::NewPass() const {
    return std::make_unique<CorridorCells>(Passkey{}, start_, end_, width_, State::Ready);
}

} // namespace Veltor::Common
