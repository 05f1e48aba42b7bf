/*
 * Answers the SoundOutputApi calls without audio hardware and keeps no track of the sounds it
 * hands out. PlayAt makes a fresh SilentPlayingSound for each call, which remembers only its
 * volume, while PlayStreamAt returns null, so a caller must be ready for both results.
 */
#pragma once

// A sound output that plays nothing and holds no device, for running the
// sound player without audio. It says so through IsSilentOutput; its
// sounds never finish, so nothing may wait for one to end.

#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Platform/SoundDeviceInfo.h"
#include "Veltor.Game/Platform/SoundOutputApi.h"
#include "Veltor.Game/Platform/SoundSourceApi.h"

#include <vector>

namespace Veltor::Platforms {

class SilentSoundSource final : public SoundSourceApi {
public:
    void Dispose() override {}
};

class SilentPlayingSound final : public PlayingSoundApi {
public:
    float Volume() const override { return volume_; }
    void SetVolume(float volume) override { volume_ = volume; }
    // Time stands still here, so code that waits for a position to be reached would wait for ever.
    float PositionSeconds() const override { return 0.0f; }
    bool Finished() const override { return false; }
    void MoveTo(Int3Position) override {}

private:
    // Starts at 0 whatever volume PlayAt was given; only SetVolume changes it.
    float volume_ = 0.0f;
};

class SilentSoundOutput final : public SoundOutputApi {
public:
    static constexpr const char* DeviceLabel = "No sound output";

    // One entry without a device name, so that a list of devices is not empty.
    static std::vector<SoundDeviceInfo> ListDevices() { return {SoundDeviceInfo{std::nullopt, DeviceLabel}}; }

    bool IsSilentOutput() const override { return true; }
    // SetMasterVolume drops its value, so this stays 0 after it.
    float MasterVolume() const override { return 0.0f; }
    void SetMasterVolume(float) override {}

    // The sound data is dropped when the call returns; PlayAt ignores its source, so nothing needs
    // it later.
    std::shared_ptr<SoundSourceApi> CreateMemorySource(std::vector<uint8_t>, int32_t, int32_t, int32_t) override {
        return std::make_shared<SilentSoundSource>();
    }
    std::shared_ptr<PlayingSoundApi> PlayAt(const std::shared_ptr<SoundSourceApi>&, bool, bool, Int3Position, float,
                                            bool) override {
        return std::make_shared<SilentPlayingSound>();
    }
    // The stream is not read.
    std::shared_ptr<PlayingSoundApi> PlayStreamAt(std::shared_ptr<Stream>, int32_t, int32_t, int32_t, bool, bool,
                                                  Int3Position, float) override {
        return nullptr;
    }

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

} // namespace Veltor::Platforms
