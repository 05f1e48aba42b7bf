#pragma once

// The platform object, made once at start-up: a factory of the window, the
// sound output and font faces. Everything it makes belongs to the caller.

#include "Veltor.Game/Platform/FontApi.h"
#include "Veltor.Game/Platform/ScreenMode.h"
#include "Veltor.Game/Platform/SoundDeviceInfo.h"
#include "Veltor.Game/Platform/SoundOutputApi.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Disposable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class TypeInfo;

class PlatformApi {
public:
    virtual ~PlatformApi() = default;
    // The start-up creates the platform object by its registered class name.
    static const TypeInfo& StaticType();

    // size (0, 0) takes the desktop size. batchSize is a multiple of 4 and
    // indexCount batchSize / 4 x 6; glProfile 0 takes the first profile the
    // system supports.
    virtual std::unique_ptr<WindowApi> CreateWindow(Int2Pair size, ScreenMode mode, float scaleModifier,
                                                    int32_t batchSize, int32_t indexCount, int32_t displayIndex,
                                                    int32_t glProfile) = 0;
    // deviceName none opens the system default device.
    virtual std::unique_ptr<SoundOutputApi> CreateSound(const std::optional<std::string>& deviceName) = 0;
    // The outputs CreateSound can open, the system default first; never
    // empty.
    virtual std::vector<SoundDeviceInfo> ListSoundDevices() const { return {SoundDeviceInfo::SystemDefault()}; }
    // The face keeps the bytes for its lifetime.
    virtual std::unique_ptr<FontApi> CreateFont(std::vector<uint8_t> fontData) = 0;
    // The platform's service object that the engine keeps until shutdown
    // and then disposes; null when the platform has none.
    virtual std::unique_ptr<Disposable> CreateServiceHandle() { return nullptr; }
};

} // namespace Veltor
