#pragma once

// The main screen: its bounds in points and its scale (pixels per point).
// The shell sets them from the display before the launch.

#include "Veltor.iOS/UIKit/UiGeometry.h"

namespace Veltor::iOS {

class UiScreen {
public:
    static UiScreen& Main();

    CgRect Bounds{0.0, 0.0, 1024.0, 768.0};
    double Scale = 1.0;
};

} // namespace Veltor::iOS
