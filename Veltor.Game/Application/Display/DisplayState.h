#pragma once

// The hosting view's size in points and its safe-area insets, as the platform
// side last reported them, and the display metrics they give with the
// drawable's pixel size. The platform may report from another thread than
// the one that lays out the interface: one lock keeps a reader from seeing
// the point size of one report with the insets of another.
//
// Until the first report the points equal the pixels (scale 1) and there are
// no insets.

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

namespace Veltor {

class DisplayState {
public:
    // Replaces both values together.
    static void SetViewMetrics(Int2Pair pointSize, SafeAreaInsets insets);
    // The metrics of the drawable with the last report. A stored point size
    // of (0, 0) stands for "not reported" and takes the pixel size; a single
    // zero component stays and becomes 1.
    static DisplayMetrics Current(Int2Pair pixelSize);
};

} // namespace Veltor
