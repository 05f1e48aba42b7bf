#pragma once

// What the settings pages read of the platform window and tell it at once:
// the screen's size, its displays and usable renderer kinds, the vertical
// sync flag, the pointer confinement and a new window size. By default all go through the
// window of the installed renderer; without one the reads give a single
// display of no size and no further renderer kinds, and the calls do
// nothing. Tests put hooks of their own in place.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Veltor::Common {

class SettingsPlatform {
public:
    SettingsPlatform() = delete;

    struct Hooks {
        // In window points.
        std::function<Int2Pair()> ScreenSize;
        std::function<int32_t()> DisplayCount;
        std::function<std::vector<int32_t>()> RendererKinds;
        std::function<void(bool enabled)> SetVerticalSync;
        std::function<void()> ConfinePointer;
        std::function<void()> FreePointer;
        // In window points; false when the window keeps its size (see
        // WindowApi::SetWindowSize).
        std::function<bool(Int2Pair size)> ResizeWindow;

        static Hooks Defaults();
    };
    // The hooks in use from now on (a missing one does its default); the
    // ones in use before.
    static Hooks Replace(Hooks hooks);

    static Int2Pair ScreenSize();
    static int32_t DisplayCount();
    static std::vector<int32_t> RendererKinds();
    static void SetVerticalSync(bool enabled);
    static void ConfinePointer();
    static void FreePointer();
    static bool ResizeWindow(Int2Pair size);
};

} // namespace Veltor::Common
