/*
 * Makes a window's graphics context, either a bare GlDevice or one owned by a RenderThreadContext,
 * chosen by platform and screen mode.
 */
#include "Veltor.Platforms.Default/Window/GraphicsContextFactory.h"

#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Platforms.Default/Gl/GlDevice.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

namespace Veltor::Platforms {

std::unique_ptr<GraphicsApi> MakeDirectGlDevice(DeviceWindow& window, int32_t batchSize, int32_t indexCount) {
    (void)batchSize; // the direct device pools nothing
    (void)indexCount;
    auto device = std::make_unique<GlDevice>(window);
    // No wrapper takes this device over, so it is bound here; MakeRenderThreadContext passes its
    // own on without this call.
    device->BindToRenderThread();
    return device;
}

std::unique_ptr<GraphicsApi> MakeRenderThreadContext(DeviceWindow& window, int32_t batchSize, int32_t indexCount) {
    return std::make_unique<RenderThreadContext>(std::make_unique<GlDevice>(window), batchSize, indexCount);
}

// Returns a function, so nothing is built until it is called; Windows outside Windowed mode still
// gets MakeRenderThreadContext.
GraphicsContextFactory DefaultGraphicsContextFactory(ScreenMode mode) {
    if (PlatformPaths::CurrentPlatform() == PlatformKind::Windows && mode == ScreenMode::Windowed)
        return MakeDirectGlDevice;
    return MakeRenderThreadContext;
}

} // namespace Veltor::Platforms
