/*
 * Checks a sound's format once, at construction, so that the mixer can divide by the frame size
 * and decode samples without testing them again.
 */
#include "Veltor.Game/Graphics/Sound/SoundSource.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

SoundSource::SoundSource(std::shared_ptr<const std::vector<uint8_t>> data, int32_t channels, int32_t bitsPerSample,
                         int32_t rate, bool loop, bool nonPositional, Int3Position worldPosition, float volume)
    : data_(std::move(data)), channels_(channels), bitsPerSample_(bitsPerSample), rate_(rate),
      bytesPerSample_(bitsPerSample / 8), nonPositional_(nonPositional), worldPosition_(worldPosition), loop_(loop),
      volume_(volume) {
    // The member is tested because the parameter has already been moved from.
    if (!data_) throw ArgumentNullError("data", "A sound source needs its data");
    // These limits make bytesPerSample_ 1 or 2 and keep the divisor in FrameCount above zero.
    if ((channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16) || rate < 1)
        throw ArgumentOutOfRangeError(
            "format", fmt::format("Sounds are mono or stereo with 8 or 16 bits per sample at 1 Hz or more, not {} "
                                  "channels of {} bits at {} Hz",
                                  channels, bitsPerSample, rate));
}

int64_t SoundSource::FrameCount() const {
    // The division drops a trailing partial frame: 10 bytes of 16-bit stereo make 2 frames.
    return static_cast<int64_t>(data_->size()) / (int64_t{channels_} * bytesPerSample_);
}

} // namespace Veltor
