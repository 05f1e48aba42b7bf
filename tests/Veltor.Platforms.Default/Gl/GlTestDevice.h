#pragma once

#include "GlTestWindow.h"

#include "Veltor.Platforms.Default/Gl/GlDevice.h"
#include "Veltor.Platforms.Default/Gl/GlDeviceWindow.h"

#include <memory>
#include <string>

namespace Veltor::Platforms::Testing {

// The GL device variants the tests run on: ES 3 with and without BGRA
// read-back, and desktop core.
enum class GlTestVariant { Es3, Es3WithoutBgraReadback, DesktopCore };
std::string VariantName(GlTestVariant variant);

// A test window as the device sees it; the sizes and scale are settable.
class TestDeviceWindow final : public GlDeviceWindow {
public:
    explicit TestDeviceWindow(SDL_Window* window) : window_(window) {}
    SDL_Window* WindowHandle() const override { return window_; }
    Int2Pair LogicalSize() const override { return logicalSize; }
    Int2Pair DrawableSize() const override { return drawableSize; }
    float PixelsPerUnit() const override { return pixelsPerUnit; }

    Int2Pair logicalSize{64, 32};
    Int2Pair drawableSize{64, 32};
    float pixelsPerUnit = 1.0f;

private:
    SDL_Window* window_;
};

// A hidden 64 x 32 window with a GlDevice bound to the calling thread.
// Resets the entry-point table when it goes.
class GlTestDevice {
public:
    explicit GlTestDevice(GlTestVariant variant = GlTestVariant::Es3);
    ~GlTestDevice();

    GlDevice& Device() { return *device_; }
    TestDeviceWindow& Window() { return deviceWindow_; }

private:
    GlTestWindow window_;
    TestDeviceWindow deviceWindow_;
    std::unique_ptr<GlDevice> device_;
};

} // namespace Veltor::Platforms::Testing
