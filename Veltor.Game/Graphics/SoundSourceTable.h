#pragma once

// The software mixer: adds every playing source into one buffer of
// interleaved float frames at the output's rate, resampling by nearest
// sample, attenuating by distance from the listener and clipping to
// [-1, 1] after each addition. One lock serialises mixing with the changes
// to the source list; volume, pause and loop are fields of the records.

#include "Veltor.Game/Graphics/SoundDistance.h"
#include "Veltor.Game/Graphics/SoundSourceRecord.h"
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
    // The listener stands this far above the position it is moved to.
    static constexpr int32_t ListenerHeight = 2133;
    // Distances are clamped to this range; the gain is MinDistance / d.
    static constexpr int64_t MinDistance = NearestSoundDistance;
    static constexpr int64_t MaxDistance = FarthestSoundDistance;

    SoundSourceTable(int32_t outputRate, int32_t outputChannels);

    float MasterVolume() const { return masterVolume_.load(); }
    void SetMasterVolume(float volume) { masterVolume_.store(volume); }
    int32_t SourceCount() const;

    // ArgumentOutOfRangeError for channels other than 1 or 2, sample bits
    // other than 8 or 16, or a rate below 1; nothing is added then.
    std::shared_ptr<SoundSourceRecord> CreateSource(float volume, std::shared_ptr<const std::vector<uint8_t>> data,
                                                    int32_t channels, int32_t sampleBits, int32_t sampleRate,
                                                    bool loop, bool ignoreDistance, Int3Position position);
    void SetListener(Int3Position position);
    void MoveSource(SoundSourceRecord* record, Int3Position position);
    void StopSource(SoundSourceRecord* record);
    void StopAllSources();

    // Clears the buffer and adds every unpaused source into it.
    void MixInto(std::span<float> buffer);

    // 16-bit: signed little-endian / 32768; 8-bit: (unsigned - 128) / 128.
    static float ReadSample(const SoundSourceRecord& record, int64_t frame, int32_t channel);

private:
    float DistanceGain(const SoundSourceRecord& record) const;
    void Mix(SoundSourceRecord& record, std::span<float> buffer);

    mutable std::mutex lock_;
    std::vector<std::shared_ptr<SoundSourceRecord>> sources_;
    int32_t outputRate_;
    int32_t outputChannels_;
    Int3Position listener_;
    std::atomic<float> masterVolume_{1.0f};
};

} // namespace Veltor
