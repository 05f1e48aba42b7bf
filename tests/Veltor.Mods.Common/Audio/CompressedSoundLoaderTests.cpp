/*
 * Checks the Ogg Vorbis and MP3 loaders on data made in memory, so no sound files are needed.
 * EncodeOgg runs the Vorbis encoder on a computed wave, and SilentMp3 repeats a hand-built frame.
 * The tests pass these bytes through a MemoryStream to TryParseSound and read the PCM back from
 * the returned format. Foreign data must give null, while data that is recognised but can't be
 * decoded must throw ContentError.
 */
#include "Veltor.Mods.Common/Audio/Mp3SoundLoader.h"
#include "Veltor.Mods.Common/Audio/OggPcmStream.h"
#include "Veltor.Mods.Common/Audio/OggVorbisSoundLoader.h"

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Veltor::Common {
namespace CompressedSoundLoaderTests {

// Peaks at half scale; the second channel has twice the frequency of the first, so the channels
// differ.
float SineTone(int frame, int channel) { return 0.5f * std::sin(static_cast<float>(frame) * 0.05f * (channel + 1)); }

// A short tone (a quiet sine unless another wave is given) encoded with the
// reference encoder.
std::vector<uint8_t> EncodeOgg(int channels, long rate, int frames, float (*wave)(int, int) = &SineTone) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Returns 0 on success; a channel count and rate the encoder doesn't support would show up
    // here.
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.4f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_page og;
    // A page points into buffers owned by the stream, so its header and body are copied out at
    // once, before the next call can reuse them.
    auto write = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    // Vorbis needs its three header packets first and in this order. The flush after them forces
    // out a page even if it isn't full, so that audio starts on a new page.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og) != 0) write();
    float** buffer = vorbis_analysis_buffer(&vd, frames);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) buffer[c][f] = wave(f, c);
    vorbis_analysis_wrote(&vd, frames);
    // A count of 0 marks the end of the input; without it the encoder would hold back the last
    // blocks and never flag the final packet.
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
            ogg_stream_packetin(&os, &op);
            while (ogg_stream_pageout(&os, &og) != 0) write();
        }
    }
    while (ogg_stream_flush(&os, &og) != 0) write();
    // The block and the analysis state still refer to the info structure, so that one is cleared
    // last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

TEST(OggVorbisSoundLoaderTest, DecodesWholeFramesIndependentlyPerStream) {
    MemoryStream file(EncodeOgg(2, 22050, 22050), false);
    auto format = OggVorbisSoundLoader().TryParseSound(file);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Channels(), 2);
    EXPECT_EQ(format->SampleBits(), 16);
    EXPECT_EQ(format->SampleRate(), 22050);
    EXPECT_NEAR(format->LengthInSeconds(), 1.0f, 0.01f);

    auto a = format->GetPcmInputStream();
    std::vector<uint8_t> seven(7);
    // Seven bytes have room for one 4-byte stereo frame and part of another; Read must stop at the
    // whole frame instead of splitting the second.
    EXPECT_EQ(a->Read(seven), 4); // one stereo frame
    auto whole = ReadAllBytes(format->GetPcmInputStream());
    EXPECT_EQ(whole.size(), 22050u * 4u);
    EXPECT_TRUE(std::equal(seven.begin(), seven.begin() + 4, whole.begin()));
    // The first stream goes on from byte 4, although another stream was read to its end in
    // between.
    EXPECT_EQ(ReadAllBytes(std::move(a)).size(), whole.size() - 4);
}

TEST(OggVorbisSoundLoaderTest, RefusesOtherDataAndRejectsDamagedOgg) {
    MemoryStream wav(std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0}, false);
    EXPECT_EQ(OggVorbisSoundLoader().TryParseSound(wav), nullptr);
    // Refusing must leave the position where it was, so that another loader can be tried on the
    // same stream.
    EXPECT_EQ(wav.Position(), 0);
    std::vector<uint8_t> damaged = EncodeOgg(1, 8000, 800);
    // 40 bytes end inside the first page: the "OggS" mark is still there, so the data is
    // recognised, but the first header packet is cut short.
    damaged.resize(40);
    MemoryStream cut(damaged, false);
    EXPECT_THROW(OggVorbisSoundLoader().TryParseSound(cut), ContentError);
}

TEST(OggPcmStreamTest, AFullScaleToneDecodesWithoutWrappingRound) {
    // Lossy coding adds noise, so a full-scale tone decodes a little past
    // -1..1 near its peaks.
    auto loud = [](int frame, int) { return std::sin(static_cast<float>(frame) * 0.04f); };
    MemoryStream file(EncodeOgg(1, 8000, 8000, loud), false);
    auto format = OggVorbisSoundLoader().TryParseSound(file);
    ASSERT_NE(format, nullptr);
    const std::vector<uint8_t> bytes = ReadAllBytes(format->GetPcmInputStream());
    int32_t peaks = 0;
    int32_t largestStep = 0;
    int32_t previous = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Samples are little-endian; going through uint16_t and then int16_t restores the sign of
        // the joined bytes.
        const int32_t sample = static_cast<int16_t>(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
        // Counts samples at the limits. Without at least one, the tone would not have tested
        // clipping and the step check would prove nothing.
        if (sample == 32767 || sample == -32768) ++peaks;
        if (i > 0) largestStep = std::max(largestStep, std::abs(sample - previous));
        previous = sample;
    }
    EXPECT_GT(peaks, 0) << "the tone never reached full scale";
    // The tone moves by about 1300 per sample; a sign flip at a peak would
    // step by nearly 65536.
    EXPECT_LT(largestStep, 20000);
}

// The scale is 32767 in both directions: 0.5 gives 16383.5, cut to 16383, and -1.0 gives -32767
// (0x8001). So -32768 is reached only by values past -1.0, such as -1.0001.
TEST(OggPcmStreamTest, ScalesTruncatesAndClipsToSixteenBits) {
    EXPECT_EQ(static_cast<uint16_t>(OggPcmStream::ToPcm16(1.0f)), 0x7FFF);
    EXPECT_EQ(static_cast<uint16_t>(OggPcmStream::ToPcm16(-1.0f)), 0x8001);
    EXPECT_EQ(OggPcmStream::ToPcm16(0.5f), 16383);
    // Just past full scale, as loud files decode: held at the limit, never
    // wrapped round to the other sign.
    EXPECT_EQ(OggPcmStream::ToPcm16(1.0001f), 32767);
    EXPECT_EQ(OggPcmStream::ToPcm16(-1.0001f), -32768);
    EXPECT_EQ(OggPcmStream::ToPcm16(2.0f), 32767);
    EXPECT_EQ(OggPcmStream::ToPcm16(-2.0f), -32768);
}

// MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz (417 bytes, no CRC)
// whose side information is all zero: silence.
std::vector<uint8_t> SilentMp3(int frames, uint8_t mode = 0xC4) {
    // The length follows from 144 * 128000 / 44100 = 417.96, cut to 417 because the padding bit is
    // clear. A wrong length would put the next header where the decoder doesn't expect it.
    std::vector<uint8_t> out;
    for (int i = 0; i < frames; ++i) {
        std::vector<uint8_t> frame(417, 0);
        frame[0] = 0xFF;
        frame[1] = 0xFB;
        frame[2] = 0x90;
        frame[3] = mode; // 0xC4: single channel
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

TEST(Mp3SoundLoaderTest, RecognisesTagsAndFrameHeadersOnly) {
    MemoryStream frame(std::vector<uint8_t>{0xFF, 0xFB, 0x90, 0x00}, false);
    EXPECT_TRUE(Mp3SoundLoader::IsMp3(frame));
    EXPECT_EQ(frame.Position(), 0);
    // 0xFA differs from 0xFB in one bit, which says that a CRC follows the header; such frames are
    // not recognised.
    MemoryStream crc(std::vector<uint8_t>{0xFF, 0xFA, 0x90, 0x00}, false);
    EXPECT_FALSE(Mp3SoundLoader::IsMp3(crc));
    MemoryStream tag(std::vector<uint8_t>{'I', 'D', '3', 4, 0}, false);
    EXPECT_TRUE(Mp3SoundLoader::IsMp3(tag));
    MemoryStream tiny(std::vector<uint8_t>{0xFF}, false);
    EXPECT_EQ(Mp3SoundLoader().TryParseSound(tiny), nullptr);
}

TEST(Mp3SoundLoaderTest, DecodesFramesAndRejectsATagWithoutAudio) {
    MemoryStream file(SilentMp3(40), false);
    auto format = Mp3SoundLoader().TryParseSound(file);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Channels(), 1);
    EXPECT_EQ(format->SampleRate(), 44100);
    EXPECT_EQ(format->SampleBits(), 16);
    // 40 frames of 1152 samples last about 1.045 s; the tolerance is just under two frames.
    EXPECT_NEAR(format->LengthInSeconds(), 40 * 1152 / 44100.0f, 0.05f);
    auto a = ReadAllBytes(format->GetPcmInputStream());
    auto b = ReadAllBytes(format->GetPcmInputStream());
    EXPECT_EQ(a, b);
    EXPECT_GT(a.size(), 0u);
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](uint8_t v) { return v == 0; }));

    // A complete ID3 header of ten bytes with a tag size of 0: enough to be recognised as MP3, but
    // no frame follows, so the result is an error and not null.
    std::vector<uint8_t> tagOnly = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
    MemoryStream empty(tagOnly, false);
    EXPECT_THROW(Mp3SoundLoader().TryParseSound(empty), ContentError);
}

} // namespace CompressedSoundLoaderTests
} // namespace Veltor::Common
