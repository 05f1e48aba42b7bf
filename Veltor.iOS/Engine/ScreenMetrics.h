#pragma once

// The engine's view of the hosting view: the drawable size a view of so
// many points gives at the display's scale, and the report of every
// layout, which becomes the engine's display state.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>

namespace Veltor::iOS {

struct ViewPixels {
    int32_t Width = 0;
    int32_t Height = 0;
    float Scale = 1.0f;
};

class ScreenMetrics {
public:
    // Pixels per point of the display (1 unless the shell sets another).
    static void SetDisplayScale(float scale);
    static float DisplayScale();
    // Points below 1 count as 1; the pixel sizes are rounded to even.
    static ViewPixels ForViewSize(int32_t pointWidth, int32_t pointHeight);
    static void UpdateViewLayout(Int2Pair pointSize, double left, double top, double right, double bottom);
};

} // namespace Veltor::iOS
