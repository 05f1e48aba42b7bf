/*
 * Draws a text at a fixed view location through a TextFace. Drawing uses the contrast colours
 * captured by the constructor, while the kept colour lookup serves only to build copies, which run
 * through that same constructor. Both the normal and the debug drawing fetch the font through one
 * checked accessor.
 */
#include "Veltor.Mods.Common/DrawItems/ScreenTextItem.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Common/DrawItems/ColourLookup.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"

namespace Veltor::Common {

// Dereferences the colour lookup at once, for the two contrast colours, but stores the font
// pointer unchecked.
ScreenTextItem::ScreenTextItem(const TextFace* font, const ColourLookup& colours, Int3Position position,
                               Int2Pair location, int32_t depthOffset, ArgbColor colour, std::string text)
    : font_(font), colours_(&colours), text_(std::move(text)), location_(location), colour_(colour),
      darkContrast_(colours.Colour(ColourLookup::TextContrastDarkKey)),
      lightContrast_(colours.Colour(ColourLookup::TextContrastLightKey)), position_(position),
      depthOffset_(depthOffset) {}

// A null font is accepted at construction and surfaces here, when the text is drawn or its debug
// box is measured.
const TextFace& ScreenTextItem::Font() const {
    if (font_ == nullptr) throw NullReferenceError("A screen text has no font to draw with.");
    return *font_;
}

RenderablePtr ScreenTextItem::WithZOffset(int32_t) const {
    return std::make_shared<ScreenTextItem>(font_, *colours_, position_, location_, depthOffset_, colour_, text_);
}

RenderablePtr ScreenTextItem::OffsetBy(Int3Offset offset) const {
    return std::make_shared<ScreenTextItem>(font_, *colours_, position_ + offset, location_, depthOffset_, colour_,
                                            text_);
}

void ScreenTextItem::Draw(const WorldDrawView&, ColourDrawer&, ColourDrawer&) const {
    Font().DrawTextWithContrast(text_, colour_, darkContrast_, lightContrast_, 1, static_cast<float>(location_.X),
                                static_cast<float>(location_.Y));
}

void ScreenTextItem::DrawDebug(const WorldDrawView&, ColourDrawer& screen) const {
    Int2Pair s = Font().Measure(text_);
    // The measured size is halved as floats, so odd sizes keep their half pixel: a 41 by 10 text
    // at (100, 50) gives a box from (79.5, 45) to (120.5, 55).
    Float3Vector at{static_cast<float>(location_.X), static_cast<float>(location_.Y), 0.0f};
    Float3Vector half{static_cast<float>(s.X) / 2, static_cast<float>(s.Y) / 2, 0.0f};
    screen.DrawRect(at - half, at + half, 1.0f, ArgbColor(0xFFFF0000u));
}

void ScreenTextItem::RenderDebugBounds(const WorldDrawView& view) const {
    ShapeColourDrawer screen(WorldDrawView::Renderer().ScreenShapeDrawer());
    DrawDebug(view, screen);
}

} // namespace Veltor::Common
