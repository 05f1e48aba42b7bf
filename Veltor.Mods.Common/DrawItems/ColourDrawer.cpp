/*
 * Passes each overlay drawing call straight to the shape drawer given at construction, with
 * points, widths and colours unchanged. That drawer is held by plain pointer and not owned, so it
 * must outlive this object. No blend mode is passed in these calls, so the shape drawer's
 * behaviour without one applies.
 */
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"

namespace Veltor::Common {

void ShapeColourDrawer::DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor colour) {
    shapes_->DrawLine(start, end, width, colour);
}

void ShapeColourDrawer::DrawGradientLine(Float3Vector start, Float3Vector end, float width, ArgbColor startColour,
                                         ArgbColor endColour) {
    // The second colour selects another DrawLine overload, the one with a colour for each end.
    shapes_->DrawLine(start, end, width, startColour, endColour);
}

void ShapeColourDrawer::FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour) {
    shapes_->FillQuad(a, b, c, d, colour);
}

void ShapeColourDrawer::FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) {
    shapes_->FillRect(topLeft, bottomRight, colour);
}

void ShapeColourDrawer::DrawRect(Float3Vector topLeft, Float3Vector bottomRight, float width, ArgbColor colour) {
    shapes_->DrawRect(topLeft, bottomRight, width, colour);
}

void ShapeColourDrawer::DrawPolyline(std::span<const Float3Vector> points, float width, ArgbColor colour, bool joined) {
    // The joined flag has to be passed on, since it decides between mitred corners and separate
    // lines.
    shapes_->DrawLines(points, width, colour, joined);
}

void ShapeColourDrawer::DrawPolygon(std::span<const Float3Vector> points, float width, ArgbColor colour) {
    shapes_->DrawPolygon(points, width, colour);
}

} // namespace Veltor::Common
