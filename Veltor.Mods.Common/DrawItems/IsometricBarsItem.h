#pragma once

// Slanted bars for an entity whose decoration is the outline of a box seen
// from above at an angle: each bar rises to the right with slope 1/2 from
// the outline's second point towards its first, with a lit top face, a
// darker side face, faint tick marks every 3 pixels and a grey empty part.
// Bar 0 is health (with the recently lost part), bars 1, 2, ... the shown
// value bars. Nothing is drawn for an entity that has left the world or
// died, or for an outline of fewer than two points.

#include "Veltor.Mods.Common/DrawItems/BarsSubject.h"
#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class IsometricBarsItem final : public OverlayDrawItem {
public:
    static constexpr ArgbColor TopTick{0x18000000u};
    static constexpr ArgbColor SideTick{0x18FFFFFFu};
    static constexpr ArgbColor EmptySide{0xA00F0F0Fu};
    static constexpr ArgbColor EmptyTop{0xA01E1E1Eu};
    static constexpr ArgbColor LostHealth{0xFFFF4500u};

    // At the entity's centre.
    IsometricBarsItem(const BarsSubject& entity, std::vector<Int2Pair> outline, bool showHealth, bool showValueBars);
    // At an explicit position, with neither flag set.
    IsometricBarsItem(const BarsSubject& entity, std::vector<Int2Pair> outline, Int3Position position);

    bool ShowHealth() const noexcept { return showHealth_; }
    bool ShowValueBars() const noexcept { return showValueBars_; }

    // Bar number index filled to the fraction, and on from there to the
    // second fraction in the second colour when both are given.
    void DrawBar(const WorldDrawView& view, ColourDrawer& screen, ArgbColor colour, int32_t index, float fraction,
                 std::optional<float> secondFraction, std::optional<ArgbColor> secondColour) const;

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    const BarsSubject* entity_;
    std::vector<Int2Pair> outline_;
    Int3Position position_;
    bool showHealth_ = false;
    bool showValueBars_ = false;
};

} // namespace Veltor::Common
