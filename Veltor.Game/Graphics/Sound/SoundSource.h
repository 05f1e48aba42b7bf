#pragma once

// One playing sound of the software mixer: raw PCM (8-bit unsigned or
// 16-bit signed little-endian, mono or stereo, interleaved) shared with the
// caller and read in place. The sound code changes loop, pause, volume and
// the stop request from its own thread while the audio callback mixes,
// hence the atomics; the position in the world belongs to the table's lock.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {

class SoundSource {
public:
    // ArgumentNullError without data; ArgumentOutOfRangeError (one message
    // for every case) unless channels is 1 or 2, bits is 8 or 16 and the
    // rate is at least 1.
    SoundSource(std::shared_ptr<const std::vector<uint8_t>> data, int32_t channels, int32_t bitsPerSample, int32_t rate,
                bool loop, bool nonPositional, Int3Position worldPosition, float volume);
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    const std::vector<uint8_t>& Data() const { return *data_; }
    int32_t Channels() const { return channels_; }
    int32_t BitsPerSample() const { return bitsPerSample_; }
    int32_t Rate() const { return rate_; }
    int32_t BytesPerSample() const { return bytesPerSample_; }
    // Whole frames in the data (one frame is a sample of every channel).
    int64_t FrameCount() const;
    bool NonPositional() const { return nonPositional_; }

    bool Loop() const { return loop_.load(std::memory_order_relaxed); }
    void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    bool Paused() const { return paused_.load(std::memory_order_relaxed); }
    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool Finished() const { return finished_.load(); }
    void SetFinished(bool finished) { finished_.store(finished); }
    float Volume() const { return volume_.load(std::memory_order_relaxed); }
    void SetVolume(float volume) { volume_.store(volume, std::memory_order_relaxed); }

    // In source frames, 0 at creation.
    double PlayPosition() const { return playPosition_.load(std::memory_order_relaxed); }
    float PlaybackSeconds() const { return static_cast<float>(PlayPosition() / static_cast<double>(rate_)); }
    // The next mix removes the source.
    void RequestStop() { stopRequested_.store(true); }
    bool StopRequested() const { return stopRequested_.load(); }

private:
    friend class SoundSourceTable;

    std::shared_ptr<const std::vector<uint8_t>> data_;
    int32_t channels_;
    int32_t bitsPerSample_;
    int32_t rate_;
    int32_t bytesPerSample_;
    std::atomic<double> playPosition_{0.0};
    std::atomic<bool> stopRequested_{false};
    bool nonPositional_;
    // Under the table's lock.
    Int3Position worldPosition_;
    std::atomic<bool> loop_;
    std::atomic<bool> paused_{false};
    std::atomic<bool> finished_{false};
    std::atomic<float> volume_;
};

} // namespace Veltor
