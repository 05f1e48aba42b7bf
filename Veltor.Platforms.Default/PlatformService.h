#pragma once

#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Platforms.Default/Window/DeviceWindowSettings.h"
#include "Veltor.Platforms.Default/Window/GraphicsContextFactory.h"

namespace Veltor::Platforms {

class HapticFeedback;

// The platform object of the default (SDL) platform layer: it makes the
// device window, the sound output, haptic feedback and font rasterisers. The settings are
// passed on to every window it makes, and so is the graphics context
// factory when one is given (else the platform's default for the mode).
// Registered by its class name, the platform backend the start-up creates
// where a display exists.
class PlatformService final : public Object, public PlatformApi {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    explicit PlatformService(DeviceWindowSettings windowSettings = {},
                             GraphicsContextFactory graphicsContextFactory = nullptr);

    std::unique_ptr<WindowApi> CreateWindow(Int2Pair size, ScreenMode mode, float scaleModifier, int32_t batchSize,
                                            int32_t indexCount, int32_t displayIndex, int32_t glProfile) override;
    // The audio output engine on the named device (the default one when
    // that does not open, or for none), or the silent output (after one log
    // line) when it cannot start.
    std::unique_ptr<SoundOutputApi> CreateSound(const std::optional<std::string>& deviceName) override;
    // AudioOutputEngine::ListDevices.
    std::vector<SoundDeviceInfo> ListSoundDevices() const override;
    std::unique_ptr<FontApi> CreateFont(std::vector<uint8_t> fontData) override;
    // Impacts play on the main thread when the window is pumped.
    std::unique_ptr<HapticFeedback> CreateHapticFeedback();

private:
    DeviceWindowSettings windowSettings_;
    GraphicsContextFactory graphicsContextFactory_;
};

} // namespace Veltor::Platforms
