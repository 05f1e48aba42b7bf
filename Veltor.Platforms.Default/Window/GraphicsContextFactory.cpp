#include "Veltor.Platforms.Default/Window/GraphicsContextFactory.h"

#include "Veltor.Platforms.Default/Gl/GlDevice.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

namespace Veltor::Platforms {

std::unique_ptr<GraphicsApi> MakeDirectGlDevice(DeviceWindow& window, int32_t batchSize, int32_t indexCount) {
    (void)batchSize; // the direct device pools nothing
    (void)indexCount;
    auto device = std::make_unique<GlDevice>(window);
    device->BindToRenderThread();
    return device;
}

} // namespace Veltor::Platforms
