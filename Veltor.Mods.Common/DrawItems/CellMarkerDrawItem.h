#pragma once

// A mark on one cell of a shown path: a step mark (a small filled square at
// the cell's centre) or the path's end mark (a square outline around it,
// width pixels wide), in view pixels. It carries the cell and the path's
// owner (a reference and a number) unchanged for whoever reads the items.
// Its depth offset is 0.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>

namespace Veltor {
class Object;
}

namespace Veltor::Common {

class CellMarkerDrawItem final : public OverlayDrawItem {
public:
    // Half the edge of the marks, in world units.
    static constexpr int32_t StepHalfSize = 128;
    static constexpr int32_t EndHalfSize = 384;

    CellMarkerDrawItem(const Object* owner, int32_t ownerValue, PackedCell cell, Int3Position centre, int32_t width,
                       ArgbColor colour, bool step) noexcept
        : owner_(owner), ownerValue_(ownerValue), cell_(cell), centre_(centre), width_(width), colour_(colour),
          step_(step) {}

    const Object* Owner() const noexcept { return owner_; }
    int32_t OwnerValue() const noexcept { return ownerValue_; }
    PackedCell Cell() const noexcept { return cell_; }
    int32_t Width() const noexcept { return width_; }
    ArgbColor Colour() const noexcept { return colour_; }
    bool Step() const noexcept { return step_; }

    Int3Position Position() const override { return centre_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    const Object* owner_;
    int32_t ownerValue_;
    PackedCell cell_;
    Int3Position centre_;
    int32_t width_;
    ArgbColor colour_;
    bool step_;
};

} // namespace Veltor::Common
