/*
 * Draws fixed-size marks at the corners of an outline. Each corner is projected into view pixels
 * first and the offsets from Directions are added afterwards, so the marks keep their size
 * whatever the view's scale.
 */
#include "Veltor.Mods.Common/DrawItems/IsometricBracketsItem.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {
namespace {

Float3Vector Plus(Float3Vector p, Int2Pair d) {
    return {p.X + static_cast<float>(d.X), p.Y + static_cast<float>(d.Y), 0};
}

} // namespace

const std::array<std::array<Int2Pair, 3>, IsometricBracketsItem::Corners>& IsometricBracketsItem::Directions() {
    // Row i belongs to outline point i, so the outline must list its corners in this order. A
    // corner 0 at (100, 50) gets a bracket from (88, 56) over the corner to (112, 56) and a stroke
    // down to (100, 63).
    static const std::array<std::array<Int2Pair, 3>, Corners> table{{
        {{{-12, 6}, {12, 6}, {0, 13}}},
        {{{12, -6}, {0, 13}, {12, 6}}},
        {{{12, 6}, {0, -13}, {12, -6}}},
        {{{-12, -6}, {12, -6}, {0, -13}}},
        {{{-12, 6}, {0, -13}, {-12, -6}}},
        {{{-12, -6}, {0, 13}, {-12, 6}}},
    }};
    return table;
}

// Only the centre is read from the entity; no reference to it is kept.
IsometricBracketsItem::IsometricBracketsItem(const SimEntity& entity, std::vector<Int2Pair> outline, ArgbColor colour)
    : IsometricBracketsItem(entity.CenterPosition(), std::move(outline), colour) {}

RenderablePtr IsometricBracketsItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<IsometricBracketsItem>(position_ + offset, outline_, colour_);
}

void IsometricBracketsItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    if (outline_.size() < Corners) return;
    const auto& directions = Directions();
    for (std::size_t i = 0; i < Corners; ++i) {
        const Float3Vector p = ViewPoint(view, outline_[i]);
        const auto& d = directions[i];
        const std::array<Float3Vector, 3> bracket{Plus(p, d[0]), p, Plus(p, d[1])};
        const std::array<Float3Vector, 2> stroke{p, Plus(p, d[2])};
        screen.DrawPolyline(bracket, 1.0f, colour_, true);
        screen.DrawPolyline(stroke, 1.0f, colour_, true);
    }
}

} // namespace Veltor::Common
