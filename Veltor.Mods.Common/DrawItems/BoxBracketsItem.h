#pragma once

// Selection brackets at the four corners of an entity's screen rectangle
// (screen pixels of the world view), each arm 4 view pixels long.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/IntRect.h"

namespace Veltor {
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class BoxBracketsItem final : public OverlayDrawItem {
public:
    // At the entity's centre.
    BoxBracketsItem(const SimEntity& entity, IntRect screenRectangle, ArgbColor colour);
    BoxBracketsItem(Int3Position position, IntRect screenRectangle, ArgbColor colour) noexcept
        : rectangle_(screenRectangle), colour_(colour), position_(position) {}

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    IntRect rectangle_;
    ArgbColor colour_;
    Int3Position position_;
};

} // namespace Veltor::Common
