/*
 * Decodes one block at a time. Each channel's header resets its predictor and step index and
 * supplies its first sample; the code groups after the headers are decoded channel by channel and
 * woven into frames. Emit puts out all samples, counting bytes and cutting them at the total, and
 * MoreToCome reads that count to end a block early.
 */
#include "Veltor.Mods.Common/Audio/ImaAdpcmWaveStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Audio/ImaAdpcm.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor::Common {

// The interleave buffer holds one group: eight samples of two bytes per channel. The total is
// widened before multiplying, so a large sample count cannot overflow; 1000 samples in stereo make
// 4000 bytes.
ImaAdpcmWaveStream::ImaAdpcmWaveStream(SoundBytes data, int32_t blockAlign, int32_t channels, int32_t factSamples)
    : WaveBlockStream(std::move(data), blockAlign, channels), predictor_(static_cast<std::size_t>(channels)),
      stepIndex_(static_cast<std::size_t>(channels)), interleaved_(static_cast<std::size_t>(16 * channels)),
      totalBytes_(factSamples < 0 ? -1 : static_cast<int64_t>(factSamples) * channels * 2) {}

void ImaAdpcmWaveStream::Emit(std::span<const uint8_t> bytes) {
    std::size_t n = bytes.size();
    // Keeps produced_ from passing totalBytes_: with 10 bytes left, a stereo group of 32 puts out
    // only its first 10.
    if (totalBytes_ >= 0)
        n = static_cast<std::size_t>(std::min<int64_t>(static_cast<int64_t>(n), totalBytes_ - produced_));
    for (std::size_t i = 0; i + 1 < n; i += 2)
        PutSample(static_cast<int16_t>(static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8))));
    produced_ += static_cast<int64_t>(n - n % 2);
}

void ImaAdpcmWaveStream::DecodeBlock() {
    const int32_t channels = Channels();
    SpanReadStream& data = Data();
    for (int32_t c = 0; c < channels; ++c) {
        const int16_t predictor = ReadInt16(data);
        const uint8_t index = ReadUInt8(data);
        // Checked before it is stored, so that a bad file ends in a ContentError and not in
        // DecodeSample's argument error.
        if (index > ImaAdpcm::MaxStepIndex)
            throw ContentError(
                fmt::format("The IMA ADPCM block gives the step index {}, above {}.", index, ImaAdpcm::MaxStepIndex));
        ReadUInt8(data); // reserved
        predictor_[static_cast<std::size_t>(c)] = predictor;
        stepIndex_[static_cast<std::size_t>(c)] = index;
        const auto bits = static_cast<uint16_t>(predictor);
        const std::array<uint8_t, 2> first = {static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>(bits >> 8)};
        Emit(first);
        if (!MoreToCome()) return;
    }
    const int32_t groupBytes = 4 * channels;
    // What remains after the headers: a stereo block of 1024 bytes leaves 1016, which is 127
    // groups of 8.
    const int32_t blockData = BlockAlign() - 4 * channels;
    std::array<uint8_t, 4> codes{};
    for (int32_t used = 0; used + groupBytes <= blockData; used += groupBytes) {
        for (int32_t c = 0; c < channels; ++c) {
            FillExactly(data, codes);
            std::vector<uint8_t> samples = ImaAdpcm::Decode(codes, 4, stepIndex_[static_cast<std::size_t>(c)],
                                                            predictor_[static_cast<std::size_t>(c)]);
            for (int32_t k = 0; k < 8; ++k) {
                // Byte offset of sample k of channel c: in stereo, sample 3 of channel 1 starts at
                // (3 * 2 + 1) * 2 = 14.
                const auto at = static_cast<std::size_t>((k * channels + c) * 2);
                interleaved_[at] = samples[static_cast<std::size_t>(k * 2)];
                interleaved_[at + 1] = samples[static_cast<std::size_t>(k * 2 + 1)];
            }
        }
        Emit(interleaved_);
        if (!MoreToCome()) return;
    }
}

} // namespace Veltor::Common
