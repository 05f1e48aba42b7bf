/*
 * Draws a contaminated map cell as a quad of one colour that follows the ground's ramp, with an
 * alpha that depends on the level. Render works out the screen corners and the alpha while dirty_
 * is set and reuses them afterwards. SetLevel refreshes only the alpha, as the corners do not
 * depend on the level.
 */
#include "Veltor.Mods.Yarv2/Effects/ContaminatedCell.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <span>

namespace Veltor::Yarv2 {

ContaminatedCell::ContaminatedCell(const ContaminationLook& look, const GridMap* map, PackedCell cell,
                                   Int3Position position)
    : look_(look), map_(map), cell_(cell), position_(position) {}

// The corners are not copied: dirty_ starts true, so the copy works out its own when it is
// rendered.
ContaminatedCell::ContaminatedCell(const ContaminatedCell& other)
    : WorldEffect(), SelfPreparedRenderable(), look_(other.look_), map_(other.map_), countdown_(other.countdown_),
      cell_(other.cell_), position_(other.position_), level_(other.level_), dirty_(true), alpha_(other.alpha_) {}

// With AlphaScale 200, MaxLevel 255 and MinAlpha 10, level 51 gives 200 * 51 / 255 + 10 = 50.
// MaxLevel must not be negative, as std::clamp needs ordered bounds.
int32_t ContaminatedCell::AlphaFor(int32_t level) const noexcept {
    // Wide and held at the int32 limits, as the scale itself is.
    return SaturatingCast<int32_t>(int64_t{look_.AlphaScale} * std::clamp(level, 0, look_.MaxLevel) / 255 +
                                   look_.MinAlpha);
}

void ContaminatedCell::SetLevel(int32_t level) noexcept {
    // Kept as given; only the alpha's calculation clamps it.
    level_ = level;
    alpha_ = AlphaFor(level);
}

// Takes over the countdown and level, while the look, map, cell and position stay this object's
// own.
void ContaminatedCell::CopyStateFrom(const ContaminatedCell& other) noexcept {
    countdown_ = other.countdown_;
    level_ = other.level_;
    alpha_ = other.alpha_;
    dirty_ = true;
}

void ContaminatedCell::Render(const WorldDrawView& view) const {
    if (dirty_) {
        // dirty_ stays set here, so the next Render tries again.
        if (map_ == nullptr || !map_->Contains(cell_)) return;
        // A cell outside the ramp layer is treated as ramp 0.
        const uint8_t ramp = map_->Ramps().Contains(cell_) ? map_->Ramps()[cell_] : 0;
        std::span<const RampShape> ramps = map_->Shape().Ramps();
        if (ramp >= ramps.size())
            throw IndexOutOfRangeError(fmt::format("The ramp type {} of a contaminated cell is beyond the {} ramps "
                                                   "of the grid.",
                                                   ramp, ramps.size()));
        const RampShape& shape = ramps[ramp];
        // The centre carries the ramp's height at the middle; the corners
        // are given from the ramp's foot.
        const Int3Position foot = position_ - Int3Offset(0, 0, shape.CentreHeight() - look_.DepthOffset);
        for (std::size_t i = 0; i < corners_.size(); ++i)
            corners_[i] = view.ScreenPixelPositionWithDepth(foot + shape.Corners()[i]);
        alpha_ = AlphaFor(level_);
        dirty_ = false;
    }
    // Without this test a positive MinAlpha would still tint a cell whose level is 0.
    if (level_ <= 0) return;
    const ArgbColor colour = ArgbColor::FromArgb(alpha_, look_.Colour.R(), look_.Colour.G(), look_.Colour.B());
    WorldDrawView::Renderer().WorldShapeDrawer().FillQuad(corners_[0], corners_[1], corners_[2], corners_[3], colour,
                                                          1);
}

const TypeInfo& ContaminatedCell::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContaminatedCell>("ContaminatedCell").Base<WorldEffect>();
    return info;
}

} // namespace Veltor::Yarv2
