#pragma once

// The platform's sound output: SDL's default playback device in queue mode
// (48000 Hz, 32-bit float, stereo), fed by one mixing thread that keeps
// three device buffers queued from the software mixer. The game thread
// calls every operation; the mixing thread only mixes and queues.

#include "Veltor.Game/Graphics/Sound/SoundSource.h"
#include "Veltor.Game/Graphics/Sound/SoundSourceTable.h"
#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Platform/SoundDeviceInfo.h"
#include "Veltor.Game/Platform/SoundOutputApi.h"
#include "Veltor.Game/Platform/SoundSourceApi.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Platforms {

// Decoded PCM that the mixer reads in place, as often as it is played.
class MemorySoundSource final : public SoundSourceApi {
public:
    MemorySoundSource(std::vector<uint8_t> data, int32_t channels, int32_t sampleBits, int32_t sampleRate)
        : data_(std::make_shared<const std::vector<uint8_t>>(std::move(data))), channels_(channels),
          sampleBits_(sampleBits), sampleRate_(sampleRate) {}

    void Dispose() override {}

    const std::shared_ptr<const std::vector<uint8_t>>& Data() const { return data_; }
    int32_t Channels() const { return channels_; }
    int32_t SampleBits() const { return sampleBits_; }
    int32_t SampleRate() const { return sampleRate_; }

private:
    std::shared_ptr<const std::vector<uint8_t>> data_;
    int32_t channels_;
    int32_t sampleBits_;
    int32_t sampleRate_;
};

// One sound the engine started: a view of its mixer record.
class PlayingSound final : public PlayingSoundApi {
public:
    PlayingSound(SoundSourceTable& mixer, std::shared_ptr<SoundSource> record)
        : mixer_(&mixer), record_(std::move(record)) {}

    float Volume() const override { return record_->Volume(); }
    void SetVolume(float volume) override { record_->SetVolume(volume); }
    float PositionSeconds() const override { return record_->PlaybackSeconds(); }
    bool Finished() const override { return record_->Finished(); }
    void MoveTo(Int3Position position) override { mixer_->SetSourcePosition(record_.get(), position); }

    SoundSource& Record() const { return *record_; }

private:
    SoundSourceTable* mixer_;
    std::shared_ptr<SoundSource> record_;
};

class AudioOutputEngine final : public SoundOutputApi {
public:
    static constexpr const char* SoundChannel = "sound";
    static constexpr int32_t RequestedRate = 48000;
    static constexpr int32_t RequestedChannels = 2;
    static constexpr int32_t RequestedFrames = 1024;
    static constexpr int32_t QueuedBuffers = 3;

    // InvalidOperationError naming SDL's error when audio does not start or
    // the device does not open, and (before SDL is asked) when no audio
    // device can be there at all (HasAudioDevice). A named device that does
    // not open (unplugged since it was chosen) is logged and the system
    // default opens in its place.
    explicit AudioOutputEngine(const std::optional<std::string>& deviceName = std::nullopt);

    // Whether the system may have an output: SDL_AUDIODRIVER names a driver,
    // or a sound card's playback device, a sound server's socket or an ALSA
    // configuration of the user's or the system's is there. Without any,
    // SDL's ALSA driver only prints the sound library's errors and fails.
    static bool HasAudioDevice();
    ~AudioOutputEngine() override;
    AudioOutputEngine(const AudioOutputEngine&) = delete;
    AudioOutputEngine& operator=(const AudioOutputEngine&) = delete;

    // The system default entry (no name), then SDL's playback devices by
    // name; SDL audio is started for the question and stopped again when
    // nothing had started it. Only the default entry when SDL cannot list.
    static std::vector<SoundDeviceInfo> ListDevices();
    // The mixing buffer's length in floats for a queue target in bytes.
    static std::size_t MixBufferLength(uint32_t queueTarget);

    bool IsSilentOutput() const override { return false; }
    float MasterVolume() const override { return mixer_->MasterVolume(); }
    void SetMasterVolume(float volume) override { mixer_->SetMasterVolume(volume); }
    std::shared_ptr<SoundSourceApi> CreateMemorySource(std::vector<uint8_t> data, int32_t channels, int32_t sampleBits,
                                                       int32_t sampleRate) override;
    std::shared_ptr<PlayingSoundApi> PlayAt(const std::shared_ptr<SoundSourceApi>& source, bool loop,
                                            bool ignoreDistance, Int3Position position, float volume,
                                            bool attenuate) override;
    std::shared_ptr<PlayingSoundApi> PlayStreamAt(std::shared_ptr<Stream> stream, int32_t channels, int32_t sampleBits,
                                                  int32_t sampleRate, bool loop, bool ignoreDistance,
                                                  Int3Position position, float volume) override;
    void SetPaused(PlayingSoundApi* sound, bool paused) override;
    void SetAllPaused(bool paused) override;
    void Stop(PlayingSoundApi* sound) override;
    void StopAll() override;
    void MoveListener(Int3Position position) override;
    void SetVolumeExcept(float volume, PlayingSoundApi* a, PlayingSoundApi* b) override;
    void SetLooping(bool looping, PlayingSoundApi* sound) override;
    void MoveSound(PlayingSoundApi* sound, Int3Position position) override;
    // Stops the mixing thread and waits for it, then stops every sound and
    // closes the device. Once.
    void Dispose() override;

    uint32_t QueueTarget() const { return queueTarget_; }
    int64_t BuffersMixed() const { return buffersMixed_.load(); }
    int32_t SampleRate() const { return sampleRate_; }
    int32_t Channels() const { return channels_; }

private:
    std::shared_ptr<PlayingSoundApi> StartSource(std::shared_ptr<const std::vector<uint8_t>> data, int32_t channels,
                                                 int32_t sampleBits, int32_t sampleRate, bool loop, bool ignoreDistance,
                                                 Int3Position position, float volume);
    void RunMixLoop(std::stop_token stop);
    static PlayingSound* OwnSound(PlayingSoundApi* sound);

    std::unique_ptr<SoundSourceTable> mixer_;
    std::vector<std::shared_ptr<PlayingSound>> liveSounds_;
    std::jthread mixingThread_;
    uint32_t deviceId_ = 0;
    uint32_t queueTarget_ = 0;
    std::atomic<int64_t> buffersMixed_{0};
    int32_t sampleRate_ = 0;
    int32_t channels_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor::Platforms
