/*
 * Builds the concrete window, sound, font and haptics objects behind the platform interfaces and
 * hands ownership of each to the caller. It keeps just the window settings and the optional
 * graphics context factory, which CreateWindow reads on each call. CreateSound turns a standard
 * exception into a silent fallback, while the other creation methods let errors reach their
 * caller.
 */
#include "Veltor.Platforms.Default/PlatformService.h"

#include "Veltor.Game/Graphics/Sound/SilentSoundOutput.h"
#include "Veltor.Game/Platform/SoundOutputApi.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Platforms.Default/Fonts/GlyphRasteriser.h"
#include "Veltor.Platforms.Default/Haptics/HapticFeedback.h"
#include "Veltor.Platforms.Default/Sound/AudioOutputEngine.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include <fmt/format.h>

#include <cstdio>

namespace Veltor::Platforms {

const TypeInfo& PlatformService::StaticType() {
    // The function-local static makes the description once, on the first call, and later calls
    // return the same object.
    static const TypeInfo& info =
        TypeInfo::Describe<PlatformService>("PlatformService").Interface<PlatformApi>().Creatable();
    return info;
}

PlatformService::PlatformService(DeviceWindowSettings windowSettings, GraphicsContextFactory graphicsContextFactory)
    : windowSettings_(windowSettings), graphicsContextFactory_(std::move(graphicsContextFactory)) {}

std::unique_ptr<WindowApi> PlatformService::CreateWindow(Int2Pair size, ScreenMode mode, float scaleModifier,
                                                         int32_t batchSize, int32_t indexCount, int32_t displayIndex,
                                                         int32_t glProfile) {
    // An empty stored factory means none was given, so the default is looked up for this window's
    // mode on each call. The stored factory is passed on without being moved, as later windows
    // need it too.
    return std::make_unique<DeviceWindow>(
        size, mode, scaleModifier, batchSize, indexCount, displayIndex, glProfile, windowSettings_,
        graphicsContextFactory_ ? graphicsContextFactory_ : DefaultGraphicsContextFactory(mode));
}

std::unique_ptr<SoundOutputApi> PlatformService::CreateSound(const std::optional<std::string>& deviceName) {
    // Without any output the game runs silent, and the sound player learns
    // so from IsSilentOutput.
    try {
        return std::make_unique<AudioOutputEngine>(deviceName);
    } catch (const std::exception& e) {
        WriteLogLine(AudioOutputEngine::SoundChannel, fmt::format("Sound is off: {}", e.what()));
        // The one line the person at the console gets about it.
        fmt::print("Sound is off for this run: {}.\n", e.what());
        // Standard output may be buffered, so without the flush the line could appear much later
        // than the failure.
        std::fflush(stdout);
        return std::make_unique<SilentSoundOutput>();
    }
}

std::vector<SoundDeviceInfo> PlatformService::ListSoundDevices() const { return AudioOutputEngine::ListDevices(); }

std::unique_ptr<FontApi> PlatformService::CreateFont(std::vector<uint8_t> fontData) {
    return std::make_unique<GlyphRasteriser>(std::move(fontData));
}

std::unique_ptr<HapticFeedback> PlatformService::CreateHapticFeedback() { return std::make_unique<HapticFeedback>(); }

} // namespace Veltor::Platforms
