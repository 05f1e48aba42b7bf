/*
 * Decodes Microsoft ADPCM one block at a time. WaveBlockStream::Read places Data() at a block and
 * calls DecodeBlock, which loads a ChannelState per channel from the block header and then turns
 * each code byte into two samples through DecodeNibble. Samples leave through PutSample into the
 * base's queue. No decoding state passes from one block to the next.
 */
#include "Veltor.Mods.Common/Audio/MsAdpcmWaveStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor::Common {

namespace {

constexpr std::array<int32_t, 16> Adaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                                768, 614, 512, 409, 307, 230, 230, 230};
constexpr std::array<int32_t, 7> Coefficient1 = {256, 512, 0, 192, 240, 460, 392};
constexpr std::array<int32_t, 7> Coefficient2 = {0, -256, 0, 64, 0, -208, -232};

// First is the newest decoded sample and Second the one before it; both feed the next prediction.
struct ChannelState {
    int32_t Predictor = 0;
    int32_t Delta = 0;
    int32_t First = 0;
    int32_t Second = 0;
};

int16_t DecodeNibble(ChannelState& s, uint8_t code) {
    // Four-bit two's complement: codes 0 to 7 stay as they are, 8 to 15 become -8 to -1.
    const int32_t n = code >= 8 ? code - 16 : code;
    const int32_t predicted = ((s.First * Coefficient1[static_cast<std::size_t>(s.Predictor)] +
                                s.Second * Coefficient2[static_cast<std::size_t>(s.Predictor)]) >>
                               8) +
                              n * s.Delta;
    // The old First has to move to Second before it is overwritten. With predictor 0, First 100,
    // Delta 16 and code 15, the new First is 100 - 16 = 84.
    s.Second = s.First;
    s.First = std::clamp(predicted, -32768, 32767);
    // The step adapts by the raw code, not the signed value. A delta of 16 with code 15 gives 230
    // * 16 >> 8 = 14, which the next line lifts to 16.
    s.Delta = (Adaptation[code] * s.Delta) >> 8;
    if (static_cast<int16_t>(s.Delta) < 16) s.Delta = 16;
    return static_cast<int16_t>(s.First);
}

} // namespace

MsAdpcmWaveStream::MsAdpcmWaveStream(SoundBytes data, int32_t blockAlign, int32_t channels)
    : WaveBlockStream(std::move(data), blockAlign, channels) {}

void MsAdpcmWaveStream::DecodeBlock() {
    const int32_t channels = Channels();
    SpanReadStream& data = Data();
    std::array<ChannelState, 2> state{};
    for (int32_t c = 0; c < channels; ++c) {
        const uint8_t predictor = ReadUInt8(data);
        if (predictor >= Coefficient1.size())
            throw ContentError(
                fmt::format("The Microsoft ADPCM block gives the predictor index {}, not below 7.", predictor));
        state[static_cast<std::size_t>(c)].Predictor = predictor;
    }
    // The header is grouped by field, not by channel, so each value needs its own loop over the
    // channels.
    for (int32_t c = 0; c < channels; ++c) state[static_cast<std::size_t>(c)].Delta = ReadInt16(data);
    for (int32_t c = 0; c < channels; ++c) state[static_cast<std::size_t>(c)].First = ReadInt16(data);
    for (int32_t c = 0; c < channels; ++c) state[static_cast<std::size_t>(c)].Second = ReadInt16(data);
    // Second is the older sample, so it is played first.
    for (int32_t c = 0; c < channels; ++c) PutSample(static_cast<int16_t>(state[static_cast<std::size_t>(c)].Second));
    for (int32_t c = 0; c < channels; ++c) PutSample(static_cast<int16_t>(state[static_cast<std::size_t>(c)].First));
    // Each channel's header takes 7 bytes: 1 for the predictor and 2 each for the delta and both
    // samples. A stereo block of 1024 bytes leaves 1010 code bytes.
    const int32_t codeBytes = BlockAlign() - 7 * channels;
    // In mono this is state[0] again, so both halves of a byte continue the same channel.
    ChannelState& second = state[channels == 2 ? 1 : 0];
    for (int32_t i = 0; i < codeBytes; ++i) {
        const uint8_t b = ReadUInt8(data);
        PutSample(DecodeNibble(state[0], static_cast<uint8_t>(b >> 4)));
        PutSample(DecodeNibble(second, static_cast<uint8_t>(b & 0x0F)));
    }
}

} // namespace Veltor::Common
