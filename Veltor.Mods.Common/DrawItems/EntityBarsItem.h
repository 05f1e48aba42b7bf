#pragma once

// A health bar and the entity's value bars along the top edge of its
// screen rectangle (screen pixels of the world view), each further shown
// value bar 4 view pixels below the one before. Nothing is drawn for an
// entity that has left the world or died. Depth-offset copies are the item
// itself; moved copies keep the two show flags.

#include "Veltor.Mods.Common/DrawItems/BarsSubject.h"
#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/IntRect.h"

namespace Veltor::Common {

class EntityBarsItem final : public OverlayDrawItem {
public:
    // At the entity's centre.
    EntityBarsItem(const BarsSubject& entity, IntRect screenRectangle, bool showHealth, bool showValueBars);
    // At an explicit position, with neither flag set.
    EntityBarsItem(const BarsSubject& entity, IntRect screenRectangle, Int3Position position);

    bool ShowHealth() const noexcept { return showHealth_; }
    bool ShowValueBars() const noexcept { return showValueBars_; }

    // The background and fill of one flat bar between two view points.
    static void DrawBar(ColourDrawer& screen, Float3Vector start, Float3Vector end, ArgbColor colour, float fraction);

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    void DrawHealthBar(ColourDrawer& screen, Float3Vector start, Float3Vector end) const;

    const BarsSubject* entity_;
    IntRect rectangle_;
    Int3Position position_;
    bool showHealth_ = false;
    bool showValueBars_ = false;
};

} // namespace Veltor::Common
