/*
 * Draws one square around a cell centre, filled for a step and outlined otherwise. The square is
 * sized in world units and projected corner by corner, while the outline's width goes to the
 * screen drawer as it is.
 */
#include "Veltor.Mods.Common/DrawItems/CellMarkerDrawItem.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {

RenderablePtr CellMarkerDrawItem::WithZOffset(int32_t) const { return std::make_shared<CellMarkerDrawItem>(*this); }

RenderablePtr CellMarkerDrawItem::OffsetBy(Int3Offset offset) const {
    // Only the centre moves; the copy still reports the original cell and owner.
    return std::make_shared<CellMarkerDrawItem>(owner_, ownerValue_, cell_, centre_ + offset, width_, colour_, step_);
}

void CellMarkerDrawItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    const int32_t half = step_ ? StepHalfSize : EndHalfSize;
    // The corner has no height, so both points lie level with the centre. A step mark spans 256
    // world units, from centre - 128 to centre + 128.
    const Int3Offset corner(half, half, 0);
    const Float3Vector topLeft = ViewPoint(view, centre_ - corner), bottomRight = ViewPoint(view, centre_ + corner);
    if (step_)
        screen.FillRect(topLeft, bottomRight, colour_);
    else
        screen.DrawRect(topLeft, bottomRight, static_cast<float>(width_), colour_);
}

} // namespace Veltor::Common
