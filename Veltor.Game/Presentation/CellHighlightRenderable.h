#pragma once

// Fills one map cell with a colour on the screen, following the cell's
// ramp (its tilted surface), for editor tools, placement previews and debug
// overlays. Always marked; never culled (its screen bounds are empty).

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor {

class CellHighlightRenderable final : public SelfPreparedRenderable {
public:
    CellHighlightRenderable(PackedCell cell, ArgbColor colour) : cell_(cell), colour_(colour) {}

    PackedCell Cell() const noexcept { return cell_; }
    ArgbColor Colour() const noexcept { return colour_; }

    Int3Position Position() const override { return {}; }
    int32_t ZOffset() const override { return 0; }
    bool Marked() const override { return true; }
    RenderablePtr WithPalette(std::optional<PaletteReference>) const override { return Self(); }
    // A new highlight of the same cell and colour; the offset is not kept.
    RenderablePtr WithZOffset(int32_t) const override;
    RenderablePtr OffsetBy(Int3Offset) const override { return Self(); }
    RenderablePtr AsMarked() const override { return Self(); }

    // The cell's four surface corners in view pixels, filled by the screen
    // shape drawer. The view must be a world presenter (InvalidCastError
    // otherwise); a cell outside the map counts as flat, and a ramp type
    // beyond the grid's ramp table is an IndexOutOfRangeError.
    void Render(const WorldDrawView& view) const override;
    void RenderDebugBounds(const WorldDrawView&) const override {}
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }

private:
    PackedCell cell_;
    ArgbColor colour_;
};

} // namespace Veltor
