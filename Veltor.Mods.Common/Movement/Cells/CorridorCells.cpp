/*
 * Walks the cells near a line one at a time. StartPass works out the bounds and the line's unit
 * normal, then Advance tests cells from x_ and y_ onward until one is close enough. Those two
 * fields are the walk's whole position, so ResumePass has to step y_ past the cell just returned,
 * or Advance would return it again.
 */
#include "Veltor.Mods.Common/Movement/Cells/CorridorCells.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

std::unique_ptr<CorridorCells> CorridorCells::Create(PackedCell a, PackedCell b, int32_t width,
                                                     std::optional<Clip> clip) {
    return std::make_unique<CorridorCells>(Passkey{}, a, b, width, clip, State::Created);
}

CorridorCells::CorridorCells(Passkey, PackedCell a, PackedCell b, int32_t width, std::optional<Clip> clip, State state)
    : FirstPassSequence(state), start_(a), end_(b), width_(width), clip_(clip) {}

void CorridorCells::StartPass() noexcept {
    lowCorner_ = PackedCell(std::min(start_.X(), end_.X()), std::min(start_.Y(), end_.Y()), 0);
    highCorner_ = PackedCell(std::max(start_.X(), end_.X()), std::max(start_.Y(), end_.Y()), 0);
    x_ = lowCorner_.X();
    y_ = lowCorner_.Y();
    highX_ = highCorner_.X();
    highY_ = highCorner_.Y();
    if (clip_.has_value()) {
        // The packed corners hold 12-bit coordinates; the clipped bounds
        // are kept unpacked, so an empty clip stays empty.
        x_ = std::max(x_, clip_->Low.X());
        y_ = std::max(y_, clip_->Low.Y());
        highX_ = std::min(highX_, clip_->High.X());
        highY_ = std::min(highY_, clip_->High.Y());
    }
    lowY_ = y_;
    const CellOffset d = end_.Difference(start_);
    // Equal cells give no direction and a zero length to divide by, so a fixed normal stands in.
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
    offset_ = -(normalX_ * static_cast<float>(start_.X()) + normalY_ * static_cast<float>(start_.Y()));
}

bool CorridorCells::Advance() noexcept {
    const float width = static_cast<float>(width_);
    // Each new column starts again at lowY_. Bounds that an empty clip has crossed let no cell
    // through, and the walk ends.
    for (; x_ <= highX_; ++x_, y_ = lowY_) {
        for (; y_ <= highY_; ++y_) {
            const float distance =
                std::fabs(offset_ + normalX_ * static_cast<float>(x_) + normalY_ * static_cast<float>(y_));
            // Distances are in cells of 1024 world units, and the strict comparison means width 0
            // takes nothing. For a line from (0, 0) to (4, 2), cell (1, 1) lies 0.447 cells away,
            // about 458 units, so width 512 takes it; (0, 1), at about 916, is left out.
            if (distance * 1024.0F < width) {
                current_ = PackedCell(x_, y_, 0);
                return true;
            }
        }
    }
    return false;
}

std::unique_ptr<CorridorCells> CorridorCells::NewPass() const {
    return std::make_unique<CorridorCells>(Passkey{}, start_, end_, width_, clip_, State::Ready);
}

} // namespace Veltor::Common
