#pragma once

// The sound output with no device: it plays nothing and answers every call
// with a fixed, harmless value, so the sound player runs unchanged without
// audio (headless runs, machines without a sound device). It has no state
// and may be used before and after Dispose.

#include "Veltor.Game/Platform/SoundDeviceInfo.h"
#include "Veltor.Game/Platform/SoundOutputApi.h"

#include <vector>

namespace Veltor {

class SilentSoundOutput final : public SoundOutputApi {
public:
    static constexpr const char* DeviceLabel = "No sound output";

    // The one pseudo device: no name, the fixed label.
    static std::vector<SoundDeviceInfo> ListDevices();

    bool IsSilentOutput() const override { return true; }
    float MasterVolume() const override { return 0.0f; }
    void SetMasterVolume(float) override {}

    std::shared_ptr<SoundSourceApi> CreateMemorySource(std::vector<uint8_t> data, int32_t channels, int32_t sampleBits,
                                                       int32_t sampleRate) override;
    // A new handle whatever the source, a source of another output included.
    std::shared_ptr<PlayingSoundApi> PlayAt(const std::shared_ptr<SoundSourceApi>& source, bool loop,
                                            bool ignoreDistance, Int3Position position, float volume,
                                            bool attenuate) override;
    // Null; the stream is not read.
    std::shared_ptr<PlayingSoundApi> PlayStreamAt(std::shared_ptr<Stream> stream, int32_t channels, int32_t sampleBits,
                                                  int32_t sampleRate, bool loop, bool ignoreDistance,
                                                  Int3Position position, float volume) override;

    void SetPaused(PlayingSoundApi*, bool) override {}
    void SetAllPaused(bool) override {}
    void Stop(PlayingSoundApi*) override {}
    void StopAll() override {}
    void MoveListener(Int3Position) override {}
    void SetVolumeExcept(float, PlayingSoundApi*, PlayingSoundApi*) override {}
    void SetLooping(bool, PlayingSoundApi*) override {}
    void MoveSound(PlayingSoundApi*, Int3Position) override {}
    void Dispose() override {}
};

} // namespace Veltor
