#pragma once

// One contaminated map cell: its level and the countdown to its next decay
// step, and the translucent quad that shows it over the cell's (possibly
// sloped) surface. The contamination layer keeps the authoritative entries
// and puts only copies of them into the world's effect list, bringing a
// copy up to date when the cell changed; so drawing never sees an entry
// while the simulation changes it, and the effect list is never state.
//
// A copy draws itself (it is its own renderable, handed out without
// ownership: the world's effect list owns it, and the layer removes it only
// in the visual update, before the frame's renderables are collected).

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <array>
#include <cstdint>

namespace Veltor {
class GridMap;
}

namespace Veltor::Yarv2 {

// What a layer's cells are drawn with, from the layer's rules.
struct ContaminationLook {
    ArgbColor Colour{0xFF00FF00u};
    int32_t MaxLevel = 500;
    int32_t MinAlpha = 4;
    int32_t DepthOffset = 512;
    // Alpha units (of 255) per level.
    int32_t AlphaScale = 30;
};

class ContaminatedCell final : public WorldEffect, public SelfPreparedRenderable {
public:
    // A clean entry (level 0, dirty) of the cell, centred at position. The
    // map must outlive the entry.
    ContaminatedCell(const ContaminationLook& look, const GridMap* map, PackedCell cell, Int3Position position);
    // A copy of the other entry's level, countdown, cell and position that
    // starts dirty.
    ContaminatedCell(const ContaminatedCell& other);
    ContaminatedCell& operator=(const ContaminatedCell&) = delete;

    PackedCell Cell() const noexcept { return cell_; }
    int32_t Level() const noexcept { return level_; }
    int32_t Alpha() const noexcept { return alpha_; }
    int32_t Countdown() const noexcept { return countdown_; }
    void SetCountdown(int32_t ticks) noexcept { countdown_ = ticks; }
    bool IsDirty() const noexcept { return dirty_; }
    // Stores the level; the alpha becomes AlphaScale x clamp(level, 0,
    // MaxLevel) / 255 + MinAlpha.
    void SetLevel(int32_t level) noexcept;
    // Takes the other entry's level and countdown and starts dirty: a drawn
    // copy brought up to date in place.
    void CopyStateFrom(const ContaminatedCell& other) noexcept;
    // The quad's four corners in world pixels, once drawn.
    const std::array<Float3Vector, 4>& ScreenCorners() const noexcept { return corners_; }

    // WorldEffect: a copy only draws.
    void Tick(SimulationWorld&) override {}
    RenderableList Renderables(const WorldDrawView&) const override { return {Unowned()}; }

    // Renderable: every copy operation answers the entry itself.
    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return look_.DepthOffset; }
    bool Marked() const override { return false; }
    RenderablePtr WithPalette(std::optional<PaletteReference>) const override { return Unowned(); }
    RenderablePtr WithZOffset(int32_t) const override { return Unowned(); }
    RenderablePtr OffsetBy(Int3Offset) const override { return Unowned(); }
    RenderablePtr AsMarked() const override { return Unowned(); }
    PreparedRenderablePtr PrepareRender(const WorldDrawView&) const override {
        return PreparedRenderablePtr(PreparedRenderablePtr(), static_cast<const PreparedRenderable*>(this));
    }

    // While dirty, the corners follow the cell's ramp raised by DepthOffset
    // and the alpha is recomputed; a cell outside the playable area draws
    // nothing and stays dirty. A level of 0 or below draws nothing.
    void Render(const WorldDrawView& view) const override;
    void RenderDebugBounds(const WorldDrawView&) const override {}
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    RenderablePtr Unowned() const { return RenderablePtr(RenderablePtr(), static_cast<const Renderable*>(this)); }
    int32_t AlphaFor(int32_t level) const noexcept;

    ContaminationLook look_;
    const GridMap* map_;
    mutable std::array<Float3Vector, 4> corners_{};
    int32_t countdown_ = 0;
    PackedCell cell_;
    Int3Position position_;
    int32_t level_ = 0;
    mutable bool dirty_ = true;
    mutable int32_t alpha_ = 0;
};

} // namespace Veltor::Yarv2
