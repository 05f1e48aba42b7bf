#pragma once

// The screen the responsive layouts lay out for: the renderer's window in
// pixels with the display's last reported point size and insets. The
// watchers remember the window size and the inset area of their last
// layout and lay out again when either differs.

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

namespace Veltor::Common {

struct CurrentScreen {
    Int2Pair WindowSize;
    DisplayMetrics Geometry;

    IntRect InsetBounds() const noexcept { return Geometry.SafePixelRect(); }

    // NullReferenceError without a renderer.
    static CurrentScreen Read();
};

} // namespace Veltor::Common
