#pragma once

// A line of text with a contrast outline whose top-left is a fixed view
// location; the reported world position only orders it. The debug view
// draws a red box centred on the location. The contrast colours are read
// from the colour lookup whenever an item is built, copies included.
// Depth-offset copies keep the old depth offset; moved copies keep where
// they are drawn.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string>

namespace Veltor::Common {

class ColourLookup;
class TextFace;

class ScreenTextItem final : public OverlayDrawItem {
public:
    // The font and colours must outlive the item.
    ScreenTextItem(const TextFace* font, const ColourLookup& colours, Int3Position position, Int2Pair location,
                   int32_t depthOffset, ArgbColor colour, std::string text);

    Int2Pair Location() const noexcept { return location_; }
    const std::string& Text() const noexcept { return text_; }
    ArgbColor Colour() const noexcept { return colour_; }
    ArgbColor DarkContrast() const noexcept { return darkContrast_; }
    ArgbColor LightContrast() const noexcept { return lightContrast_; }

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return depthOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;
    void DrawDebug(const WorldDrawView& view, ColourDrawer& screen) const;
    void RenderDebugBounds(const WorldDrawView& view) const override;

private:
    const TextFace& Font() const;

    const TextFace* font_;
    const ColourLookup* colours_;
    std::string text_;
    Int2Pair location_;
    ArgbColor colour_;
    ArgbColor darkContrast_;
    ArgbColor lightContrast_;
    Int3Position position_;
    int32_t depthOffset_;
};

} // namespace Veltor::Common
