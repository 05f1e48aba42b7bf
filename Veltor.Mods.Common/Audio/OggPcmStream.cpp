#include "Veltor.Mods.Common/Audio/OggPcmStream.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Audio/VorbisReader.h"

namespace Veltor::Common {

OggPcmStream::OggPcmStream(std::unique_ptr<VorbisReader> reader) : reader_(std::move(reader)) {}

OggPcmStream::~OggPcmStream() = default;

int16_t OggPcmStream::ToPcm16(float sample) noexcept {
    // Loud files decode to a little beyond -1..1; keeping only the low bits
    // would turn such a peak into its opposite (an audible click).
    return SaturatingCast<int16_t>(static_cast<double>(sample) * 32767.0);
}

int32_t OggPcmStream::Read(std::span<uint8_t> buffer) {
    const auto channels = static_cast<std::size_t>(reader_->Channels());
    if (channels == 0) return 0;
    const std::size_t samples = ((buffer.size() / 2) / channels) * channels;
    if (samples == 0) return 0;
    if (samples_.size() < samples) samples_.resize(samples);
    const int32_t n = reader_->ReadSamples(std::span<float>(samples_.data(), samples));
    for (int32_t i = 0; i < n; ++i) {
        const auto bits = static_cast<uint16_t>(ToPcm16(samples_[static_cast<std::size_t>(i)]));
        buffer[static_cast<std::size_t>(i) * 2] = static_cast<uint8_t>(bits & 0xFF);
        buffer[static_cast<std::size_t>(i) * 2 + 1] = static_cast<uint8_t>(bits >> 8);
    }
    return 2 * n;
}

} // namespace Veltor::Common
