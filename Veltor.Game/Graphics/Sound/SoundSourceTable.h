#pragma once

// The software mixer: keeps the raw PCM sounds that are playing and adds
// them, newest first, into interleaved float buffers of the output's rate
// and channel count. Sources are resampled by dropping or repeating frames,
// attenuated by their distance from the listener, scaled by their volume
// and the master volume, and the sum is clipped to [-1, 1] after each
// source. The sound code and the audio callback may call from different
// threads: one lock guards the list, the listener and the positions and
// stops set through the table, and MixInto holds it for a whole buffer.

#include "Veltor.Game/Graphics/Sound/SoundDistance.h"
#include "Veltor.Game/Graphics/Sound/SoundSource.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Veltor {

class SoundSourceTable {
public:
    // The listener hears from this far above the position it is given.
    static constexpr int32_t ListenerHeight = 2133;
    // Distances are clamped to this range; the gain is MinDistance / d.
    static constexpr int64_t MinDistance = NearestSoundDistance;
    static constexpr int64_t MaxDistance = FarthestSoundDistance;

    // ArgumentOutOfRangeError for a rate or channel count below 1.
    SoundSourceTable(int32_t outputRate, int32_t outputChannels);

    int32_t OutputRate() const { return outputRate_; }
    int32_t OutputChannels() const { return outputChannels_; }
    float MasterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }
    void SetMasterVolume(float volume) { masterVolume_.store(volume, std::memory_order_relaxed); }
    int32_t SourceCount() const;

    // Lists a new playing source (see SoundSource for the formats refused;
    // nothing is listed then).
    std::shared_ptr<SoundSource> CreateSource(std::shared_ptr<const std::vector<uint8_t>> data, int32_t channels,
                                              int32_t bitsPerSample, int32_t rate, bool loop, bool nonPositional,
                                              Int3Position worldPosition, float volume);
    // A source that ignores distance.
    std::shared_ptr<SoundSource> CreateSource(std::shared_ptr<const std::vector<uint8_t>> data, int32_t channels,
                                              int32_t bitsPerSample, int32_t rate, bool loop, float volume);

    void SetListenerPosition(Int3Position position);
    Int3Position ListenerPosition() const;
    // A null source is ignored.
    void SetSourcePosition(SoundSource* source, Int3Position position);
    // Marks the source stopped and finished and unlists it; a null source is
    // ignored, and one no longer listed only gets its flags.
    void StopSource(SoundSource* source);
    void StopAll();

    // Zeroes the buffer, then adds every unpaused source into it. Trailing
    // elements that make no whole frame stay zero. Allocates nothing.
    void MixInto(std::span<float> buffer);

    // 16-bit: the signed little-endian value / 32768; 8-bit: (byte - 128) /
    // 128. IndexOutOfRangeError past the data.
    static float ReadSample(const SoundSource& source, int64_t frame, int32_t channel);

private:
    float DistanceGain(const SoundSource& source) const;
    void MixSource(SoundSource& source, std::span<float> buffer);

    mutable std::mutex lock_;
    // Oldest first.
    std::vector<std::shared_ptr<SoundSource>> sources_;
    int32_t outputRate_;
    int32_t outputChannels_;
    Int3Position listener_;
    std::atomic<float> masterVolume_{1.0f};
};

} // namespace Veltor
