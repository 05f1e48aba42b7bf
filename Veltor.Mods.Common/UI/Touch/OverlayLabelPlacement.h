#pragma once

// The caption strip inside the corner cluster's main button and the font
// it is drawn with.

#include "Veltor.Game/Primitives/IntRect.h"

#include <string>
#include <utility>

namespace Veltor::Common {

class OverlayLabelPlacement {
public:
    OverlayLabelPlacement(IntRect rect, std::string fontName) : fontName_(std::move(fontName)), rect_(rect) {}

    const std::string& FontName() const noexcept { return fontName_; }
    const IntRect& Rect() const noexcept { return rect_; }

private:
    std::string fontName_;
    IntRect rect_;
};

} // namespace Veltor::Common
