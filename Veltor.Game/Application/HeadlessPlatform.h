#pragma once

// The built-in platform that needs no display, no GPU and no audio device:
// its window has a fixed size, is never suspended and delivers no input;
// its graphics context accepts every call and draws nothing (textures keep
// their size and bytes, so screenshots are real files of blank pixels); its
// sound output is silent; its fonts rasterise empty glyphs. The engine runs
// on it headless, and start-up falls back to it when the configured
// platform fails.

#include "Veltor.Game/Platform/PlatformApi.h"

#include <memory>

namespace Veltor {

class HeadlessPlatform final : public PlatformApi {
public:
    static constexpr std::string_view Name = "Headless";

    std::unique_ptr<WindowApi> CreateWindow(Int2Pair size, ScreenMode mode, float scaleModifier, int32_t batchSize,
                                            int32_t indexCount, int32_t displayIndex, int32_t glProfile) override;
    // A SilentSoundOutput.
    std::unique_ptr<SoundOutputApi> CreateSound(const std::optional<std::string>& deviceName) override;
    std::unique_ptr<FontApi> CreateFont(std::vector<uint8_t> fontData) override;
};

} // namespace Veltor
