/*
 * Mixes the listed sources into float buffers while other threads add, move and stop them.
 * CreateSource appends a source to the list, MixInto walks that list and hands each unpaused
 * source to MixSource, and a source leaves it when stopped or played out. The list, the listener
 * and the positions are touched under the lock, which the private mixing methods expect to be held
 * already. Volume, loop and pause come from atomics and need no lock.
 */
#include "Veltor.Game/Graphics/Sound/SoundSourceTable.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor {

namespace {

// The sample at a byte index already known to lie inside the data.
inline float DecodeSample(const uint8_t* data, std::size_t at, bool wide) {
    if (wide) {
        // The bytes are joined by hand, so the result does not depend on the host's byte order.
        // Bytes 0x00 0x80 give 0x8000, which is -32768 as int16_t and -1.0 as a sample.
        const auto value = static_cast<int16_t>(static_cast<uint16_t>(data[at] | (data[at + 1] << 8)));
        return static_cast<float>(value) * (1.0f / 32768.0f);
    }
    // Unsigned 8-bit data is silent at 128: 0 gives -1.0 and 255 gives about 0.992.
    return static_cast<float>(static_cast<int32_t>(data[at]) - 128) * (1.0f / 128.0f);
}

} // namespace

SoundSourceTable::SoundSourceTable(int32_t outputRate, int32_t outputChannels)
    : outputRate_(outputRate), outputChannels_(outputChannels) {
    // Both values are divisors in MixSource, so zero must be refused here.
    if (outputRate < 1) throw ArgumentOutOfRangeError("outputRate", fmt::format("An output rate of {} Hz", outputRate));
    if (outputChannels < 1)
        throw ArgumentOutOfRangeError("outputChannels", fmt::format("{} output channels", outputChannels));
}

int32_t SoundSourceTable::SourceCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int32_t>(sources_.size());
}

std::shared_ptr<SoundSource> SoundSourceTable::CreateSource(std::shared_ptr<const std::vector<uint8_t>> data,
                                                            int32_t channels, int32_t bitsPerSample, int32_t rate,
                                                            bool loop, bool nonPositional, Int3Position worldPosition,
                                                            float volume) {
    // Checked and built whole before the audio thread can see it.
    auto source = std::make_shared<SoundSource>(std::move(data), channels, bitsPerSample, rate, loop, nonPositional,
                                                worldPosition, volume);
    // The lock covers just the append, so building the source does not hold up a running mix.
    std::lock_guard guard(lock_);
    sources_.push_back(source);
    return source;
}

std::shared_ptr<SoundSource> SoundSourceTable::CreateSource(std::shared_ptr<const std::vector<uint8_t>> data,
                                                            int32_t channels, int32_t bitsPerSample, int32_t rate,
                                                            bool loop, float volume) {
    return CreateSource(std::move(data), channels, bitsPerSample, rate, loop, true, Int3Position{}, volume);
}

void SoundSourceTable::SetListenerPosition(Int3Position position) {
    std::lock_guard guard(lock_);
    // The stored position is the raised one, and ListenerPosition returns it as such: a Z of 100
    // reads back as 2233. Passing that result in again would add the height twice.
    listener_ = Int3Position(position.X, position.Y, position.Z + ListenerHeight);
}

Int3Position SoundSourceTable::ListenerPosition() const {
    std::lock_guard guard(lock_);
    return listener_;
}

void SoundSourceTable::SetSourcePosition(SoundSource* source, Int3Position position) {
    if (source == nullptr) return;
    std::lock_guard guard(lock_);
    source->worldPosition_ = position;
}

void SoundSourceTable::StopSource(SoundSource* source) {
    if (source == nullptr) return;
    std::lock_guard guard(lock_);
    // The flags are set before the erase, since the list may hold the last reference to the
    // source. As MixInto keeps the lock for its whole buffer, no mix is still reading the source
    // once this returns.
    source->stopRequested_.store(true);
    source->finished_.store(true);
    std::erase_if(sources_, [&](const auto& listed) { return listed.get() == source; });
}

void SoundSourceTable::StopAll() {
    std::lock_guard guard(lock_);
    for (const auto& source : sources_) {
        source->stopRequested_.store(true);
        source->finished_.store(true);
    }
    sources_.clear();
}

void SoundSourceTable::MixInto(std::span<float> buffer) {
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    std::lock_guard guard(lock_);
    // Walking from the back lets an erase at i shift only entries already visited. The test before
    // the decrement also ends the loop at once for an empty list, without wrapping the unsigned
    // index.
    for (std::size_t i = sources_.size(); i-- > 0;) {
        SoundSource& source = *sources_[i];
        // Tested ahead of the pause, so a paused source can still be removed by a stop request.
        if (source.StopRequested()) {
            source.finished_.store(true);
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (source.Paused()) continue;
        MixSource(source, buffer);
        // A source that ran out during this mix is unlisted in the same pass.
        if (source.Finished()) sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

float SoundSourceTable::DistanceGain(const SoundSource& source) const {
    if (source.nonPositional_) return 1.0f;
    // The clamp keeps d at MinDistance or more, so the gain stays at or below 1 and the division
    // has no zero. Twice MinDistance gives 0.5.
    const int64_t d = ClampedSoundDistance(source.worldPosition_ - listener_);
    return static_cast<float>(MinDistance) / static_cast<float>(d);
}

void SoundSourceTable::MixSource(SoundSource& source, std::span<float> buffer) {
    const int32_t channels = outputChannels_;
    const std::size_t frames = buffer.size() / static_cast<std::size_t>(channels);
    const int64_t sourceFrames = source.FrameCount();
    // Data shorter than one frame has nothing to play, looping or not (a
    // loop over it would take a remainder by zero).
    if (sourceFrames == 0) {
        source.finished_.store(true);
        return;
    }
    // The gain and the settings below are read once per buffer, so a change made during the mix is
    // heard from the next buffer on.
    const float gain = DistanceGain(source);
    const float volume = source.Volume();
    const float master = MasterVolume();
    const bool loop = source.Loop();
    // Source frames to advance per output frame: 22050 Hz into 44100 Hz gives 0.5, which plays
    // each frame twice, and 88200 Hz gives 2, which skips every other one.
    const double step = static_cast<double>(source.rate_) / static_cast<double>(outputRate_);
    const int32_t last = source.channels_ - 1;
    const bool wide = source.bytesPerSample_ == 2;
    const auto sampleBytes = static_cast<std::size_t>(source.bytesPerSample_);
    const std::size_t frameBytes = static_cast<std::size_t>(source.channels_) * sampleBytes;
    const uint8_t* data = source.data_->data();
    double position = source.PlayPosition();
    for (std::size_t i = 0; i < frames; ++i) {
        int64_t frame = SaturatingCast<int64_t>(position);
        if (frame >= sourceFrames) {
            if (!loop) {
                // The rest of the buffer keeps what other sources added. The end is noticed when a
                // frame past it is wanted, so a sound that exactly fills the buffer finishes in
                // the next mix.
                source.finished_.store(true);
                break;
            }
            // The remainder keeps the fraction, so a loop does not drift: 1000.5 in 1000 frames
            // becomes 0.5. It also copes with a step longer than the sound: position 8 in 3 frames
            // becomes 2.
            position = std::fmod(position, static_cast<double>(sourceFrames));
            frame = SaturatingCast<int64_t>(position);
        }
        // frame < sourceFrames: every channel's bytes lie inside the data.
        const std::size_t at = static_cast<std::size_t>(frame) * frameBytes;
        float* out = buffer.data() + i * static_cast<std::size_t>(channels);
        for (int32_t c = 0; c < channels; ++c) {
            // Outputs beyond the source's channels repeat its last one, so mono reaches every
            // output. A stereo source on a single output is heard through its first channel alone.
            const auto sourceChannel = static_cast<std::size_t>(std::min(c, last));
            const float s = DecodeSample(data, at + sourceChannel * sampleBytes, wide);
            // Clipping after each source makes the order matter: 0.8 + 0.5 is cut to 1.0, and
            // adding -0.4 then gives 0.6, not 0.9.
            out[c] = std::clamp(out[c] + gain * (s * volume * master), -1.0f, 1.0f);
        }
        position += step;
    }
    // Stored once per mix, so PlayPosition moves in steps of a buffer.
    source.playPosition_.store(position, std::memory_order_relaxed);
}

float SoundSourceTable::ReadSample(const SoundSource& source, int64_t frame, int32_t channel) {
    // Computed in 64 bits as a byte offset: frame 3, channel 1 of 16-bit stereo is 2 * (3 * 2 + 1)
    // = 14, so the data must hold 16 bytes. No lock is needed, as only the data and format are
    // read.
    const int64_t index = int64_t{source.bytesPerSample_} * (frame * source.channels_ + channel);
    const std::vector<uint8_t>& data = *source.data_;
    if (index < 0 || index + source.bytesPerSample_ > static_cast<int64_t>(data.size()))
        throw IndexOutOfRangeError(
            fmt::format("Sample {} of frame {} lies outside the sound's {} bytes", channel, frame, data.size()));
    return DecodeSample(data.data(), static_cast<std::size_t>(index), source.bytesPerSample_ == 2);
}

} // namespace Veltor
