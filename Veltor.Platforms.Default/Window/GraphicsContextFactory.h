#pragma once

#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/ScreenMode.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor::Platforms {

class DeviceWindow;

// Makes the graphics context of a new window, once its SDL window exists
// and its GL attributes are set: the GL device, used directly or behind the
// render thread. Called on the window's thread, outside the window's lock.
using GraphicsContextFactory =
    std::function<std::unique_ptr<GraphicsApi>(DeviceWindow& window, int32_t batchSize, int32_t indexCount)>;

// The GL device of the window, bound to the calling thread.
std::unique_ptr<GraphicsApi> MakeDirectGlDevice(DeviceWindow& window, int32_t batchSize, int32_t indexCount);
// The GL device of the window on a render thread of its own.
std::unique_ptr<GraphicsApi> MakeRenderThreadContext(DeviceWindow& window, int32_t batchSize, int32_t indexCount);
// What a window of this mode draws through on this platform: the direct
// device for a Windows desktop window, the render thread everywhere else.
GraphicsContextFactory DefaultGraphicsContextFactory(ScreenMode mode);

} // namespace Veltor::Platforms
