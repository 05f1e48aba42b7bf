#pragma once

// The sound output the sound player drives: a mixer over one output device.
// Per-sound calls accept only sounds this output started; anything else,
// null included, is ignored. Note the argument orders: SetLooping takes the
// flag first, SetPaused the sound first.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {

class PlayingSoundApi;
class SoundSourceApi;
class Stream;

class SoundOutputApi {
public:
    virtual ~SoundOutputApi() = default;

    // Read once by the sound player when it takes the output.
    virtual bool IsSilentOutput() const = 0;
    virtual float MasterVolume() const = 0;
    // 0 mutes everything, 1 restores.
    virtual void SetMasterVolume(float volume) = 0;

    // Interleaved PCM samples, kept as given; the format is checked when a
    // sound starts.
    virtual std::shared_ptr<SoundSourceApi> CreateMemorySource(std::vector<uint8_t> data, int32_t channels,
                                                               int32_t sampleBits, int32_t sampleRate) = 0;
    // Null when nothing plays (for example a source of another output).
    virtual std::shared_ptr<PlayingSoundApi> PlayAt(const std::shared_ptr<SoundSourceApi>& source, bool loop,
                                                    bool ignoreDistance, Int3Position position, float volume,
                                                    bool attenuate) = 0;
    virtual std::shared_ptr<PlayingSoundApi> PlayStreamAt(std::shared_ptr<Stream> stream, int32_t channels,
                                                          int32_t sampleBits, int32_t sampleRate, bool loop,
                                                          bool ignoreDistance, Int3Position position, float volume) = 0;

    virtual void SetPaused(PlayingSoundApi* sound, bool paused) = 0;
    virtual void SetAllPaused(bool paused) = 0;
    // The sound stops and later reports Finished.
    virtual void Stop(PlayingSoundApi* sound) = 0;
    virtual void StopAll() = 0;
    virtual void MoveListener(Int3Position position) = 0;
    // Every playing sound except a and b takes the volume.
    virtual void SetVolumeExcept(float volume, PlayingSoundApi* a, PlayingSoundApi* b) = 0;
    virtual void SetLooping(bool looping, PlayingSoundApi* sound) = 0;
    virtual void MoveSound(PlayingSoundApi* sound, Int3Position position) = 0;
    virtual void Dispose() = 0;
};

} // namespace Veltor
