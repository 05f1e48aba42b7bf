/*
 * Draws a string centred on a world position, outlined in two contrast colours that are looked up
 * once, at construction. Draw and DrawDebug both project the position with ViewPoint and measure
 * the text with the same font, so the debug rectangle frames the drawn text. Moving an item yields
 * a new one and leaves the old one unchanged.
 */
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Common/DrawItems/ColourLookup.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"

namespace Veltor::Common {

WorldTextItem::WorldTextItem(const TextFace* font, const ColourLookup& colours, Int3Position position,
                             int32_t depthOffset, ArgbColor colour, std::string text)
    : font_(font), colours_(&colours), text_(std::move(text)), colour_(colour),
      darkContrast_(colours.Colour(ColourLookup::TextContrastDarkKey)),
      lightContrast_(colours.Colour(ColourLookup::TextContrastLightKey)), position_(position),
      depthOffset_(depthOffset) {}

// The font is checked here and not in the constructor, so an item without one can be built and
// moved and throws only when it is drawn or measured.
const TextFace& WorldTextItem::Font() const {
    if (font_ == nullptr) throw NullReferenceError("A world text has no font to draw with.");
    return *font_;
}

RenderablePtr WorldTextItem::WithZOffset(int32_t) const {
    return std::make_shared<WorldTextItem>(font_, *colours_, position_, depthOffset_, colour_, text_);
}

RenderablePtr WorldTextItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<WorldTextItem>(font_, *colours_, position_ + offset, depthOffset_, colour_, text_);
}

void WorldTextItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer&) const {
    const TextFace& font = Font();
    Float3Vector v = ViewPoint(view, position_);
    Int2Pair s = font.Measure(text_);
    // Half the measured size is taken off to centre the text: 40 by 10 at view point (100, 50)
    // starts at (80, 45).
    font.DrawTextWithContrast(text_, colour_, darkContrast_, lightContrast_, 1, v.X - static_cast<float>(s.X) * 0.5f,
                              v.Y - static_cast<float>(s.Y) * 0.5f);
}

void WorldTextItem::DrawDebug(const WorldDrawView& view, ColourDrawer& screen) const {
    Float3Vector v = ViewPoint(view, position_);
    Int2Pair s = Font().Measure(text_);
    // A zero third component keeps both corners at the view point's own depth.
    Float3Vector half{static_cast<float>(s.X) / 2, static_cast<float>(s.Y) / 2, 0.0f};
    screen.DrawRect(v - half, v + half, 1.0f, ArgbColor(0xFFFF0000u));
}

void WorldTextItem::RenderDebugBounds(const WorldDrawView& view) const {
    ShapeColourDrawer screen(WorldDrawView::Renderer().ScreenShapeDrawer());
    DrawDebug(view, screen);
}

} // namespace Veltor::Common
