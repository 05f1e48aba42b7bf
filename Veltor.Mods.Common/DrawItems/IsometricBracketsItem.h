#pragma once

// Selection marks at the six corners of an entity's isometric outline
// (screen pixels of the world view): a two-armed bracket and a separate
// stroke at each. An outline of fewer than six points draws nothing.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <array>
#include <vector>

namespace Veltor {
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class IsometricBracketsItem final : public OverlayDrawItem {
public:
    static constexpr std::size_t Corners = 6;
    // Per corner, in view pixels: the two arms of the bracket, then the stroke.
    static const std::array<std::array<Int2Pair, 3>, Corners>& Directions();

    // At the entity's centre.
    IsometricBracketsItem(const SimEntity& entity, std::vector<Int2Pair> outline, ArgbColor colour);
    IsometricBracketsItem(Int3Position position, std::vector<Int2Pair> outline, ArgbColor colour) noexcept
        : outline_(std::move(outline)), colour_(colour), position_(position) {}

    const std::vector<Int2Pair>& Outline() const noexcept { return outline_; }
    ArgbColor Colour() const noexcept { return colour_; }

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    std::vector<Int2Pair> outline_;
    ArgbColor colour_;
    Int3Position position_;
};

} // namespace Veltor::Common
