/*
 * Checks the WAV loader on files put together chunk by chunk with WaveFileBuilder, and the IMA
 * ADPCM decoder on its own. Parse gives the loader a finished file and Samples reads the PCM back,
 * with AsInt16 pairing bytes where the output is 16-bit. Files that aren't WAV give null, and
 * broken ones raise ContentError. Header faults surface while parsing, but a bad IMA block is
 * noticed only once its samples are read, so those checks need both steps.
 */
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Audio/ImaAdpcm.h"
#include "Veltor.Mods.Common/Audio/WaveReader.h"
#include "WaveFileBuilder.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Veltor::Common {
namespace WavSoundLoaderTests {

using Testing::WaveFileBuilder;

// The stream ends with this function, so a returned format must be able to deliver its samples
// without it.
std::unique_ptr<SoundFormat> Parse(const std::vector<uint8_t>& bytes) {
    MemoryStream stream(bytes, false);
    WavSoundLoader loader;
    return loader.TryParseSound(stream);
}

std::vector<uint8_t> Samples(SoundFormat& format) { return ReadAllBytes(format.GetPcmInputStream()); }

// Joins little-endian byte pairs into signed samples; an odd last byte is dropped.
std::vector<int16_t> AsInt16(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<int16_t>(static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8))));
    return out;
}

TEST(WavSoundLoaderTest, ReadsPcmAndCountsTheHeaderInTheLength) {
    std::vector<uint8_t> data(88200);
    std::iota(data.begin(), data.end(), uint8_t{0});
    WaveFileBuilder file;
    file.Fmt(1, 1, 44100, 2, 16).Chunk("data", data);
    // 44 is 12 bytes of RIFF header, 24 for the fmt chunk and 8 for the data chunk's own header.
    ASSERT_EQ(file.bytes.size(), 44u + 88200u);
    auto format = Parse(file.bytes);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Channels(), 1);
    EXPECT_EQ(format->SampleBits(), 16);
    EXPECT_EQ(format->SampleRate(), 44100);
    // The data alone is exactly one second (88200 bytes at 88200 a second). The length is taken
    // from the whole file, 88244 bytes, giving about 1.0005 s, so both bounds are needed to pin it
    // down.
    EXPECT_GT(format->LengthInSeconds(), 1.0f);
    EXPECT_LT(format->LengthInSeconds(), 1.001f);
    // Two streams of one format read independently, also after the file is gone.
    auto a = format->GetPcmInputStream();
    auto b = format->GetPcmInputStream();
    std::vector<uint8_t> head(4);
    a->Read(head);
    EXPECT_EQ(head, (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(ReadAllBytes(std::move(b)), data);
}

TEST(WavSoundLoaderTest, SkipsPadBytesAndForeignChunksAndTruncatesALongDataChunk) {
    WaveFileBuilder file;
    // RIFF chunks start on even offsets. A reader that didn't skip the pad byte would look for the
    // fmt chunk one byte too early.
    file.Chunk("LIST", {1, 2, 3}).U8(0); // odd size, then the pad byte
    // The data chunk claims 100 bytes but the file ends after 4; the four that exist are played
    // and it is no error.
    file.Fmt(1, 2, 8000, 2, 8).Chunk("data", 100, {10, 20, 30, 40});
    auto format = Parse(file.bytes);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Channels(), 2);
    EXPECT_EQ(format->SampleBits(), 8);
    EXPECT_EQ(Samples(*format), (std::vector<uint8_t>{10, 20, 30, 40}));
}

TEST(WavSoundLoaderTest, RefusesOtherFilesAndKeepsThePosition) {
    // Bytes 8 to 11 do say WAVE, so it is the missing RIFF mark at the start that must decide.
    MemoryStream stream(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false);
    stream.SetPosition(0);
    EXPECT_FALSE(WavSoundLoader::IsWav(stream));
    EXPECT_EQ(stream.Position(), 0);
    // Too short for the RIFF mark itself; this too is a refusal with the position kept, not a read
    // error.
    MemoryStream shortStream(std::vector<uint8_t>{'R', 'I', 'F'}, false);
    EXPECT_EQ(WavSoundLoader().TryParseSound(shortStream), nullptr);
    EXPECT_EQ(shortStream.Position(), 0);
}

TEST(WavSoundLoaderTest, BrokenHeadersAreContentErrors) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        WaveFileBuilder f;
        f.Fmt(1, 1, 8000, 1, 8).Chunk("data", {1}).U8(0).Text("abc"); // fewer than 8 bytes after the chunks
        cases.push_back({"trailing bytes", f.bytes});
    }
    {
        WaveFileBuilder f;
        f.Chunk("data", {1, 2});
        cases.push_back({"no fmt chunk", f.bytes});
    }
    {
        WaveFileBuilder f;
        f.Fmt(1, 1, 8000, 1, 8);
        cases.push_back({"no data chunk", f.bytes});
    }
    {
        WaveFileBuilder f;
        // One and two channels appear in the files that load; three must be refused.
        f.Fmt(1, 3, 8000, 1, 8).Chunk("data", {1});
        cases.push_back({"three channels", f.bytes});
    }
    {
        WaveFileBuilder f;
        f.Fmt(1, 1, 8000, 3, 24).Chunk("data", {1, 2, 3});
        cases.push_back({"24-bit PCM", f.bytes});
    }
    {
        WaveFileBuilder f;
        // The chunk stops after the sample rate and the byte rate's place is never reached: 8
        // bytes, where a fmt chunk has at least 16.
        f.Chunk("fmt ", 8, {1, 0, 1, 0, 0x40, 0x1F, 0, 0});
        cases.push_back({"short fmt chunk", f.bytes});
    }
    for (const Case& c : cases) EXPECT_THROW(Parse(c.bytes), ContentError) << c.what;

    WaveFileBuilder mp3;
    // An unsupported format tag must be named in hex in the message, so the text is checked as
    // well as the error type.
    mp3.Fmt(0x55, 1, 8000, 1, 8).Chunk("data", {1});
    try {
        Parse(mp3.bytes);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("0x55"), std::string::npos) << e.what();
    }
}

TEST(ImaAdpcmTest, DecodesBySumOfTheScaledCodeAndAnEighthOfTheStep) {
    int32_t index = 0, predictor = 0;
    // At index 0 the step is 7, so code 7 adds 12 + 0. It also moves the index up by 8, where the
    // step is 16.
    EXPECT_EQ(ImaAdpcm::DecodeSample(0x07, index, predictor), 12); // (7*7)>>2 + (7>>3)
    EXPECT_EQ(index, 8);
    // Bit 3 of the code is the sign: 0x0F subtracts 28 + 2 from 12 and gives -18. Both index and
    // predictor are carried from call to call.
    EXPECT_EQ(ImaAdpcm::DecodeSample(0x0F, index, predictor), 12 - ((7 * 16) >> 2) - (16 >> 3));
    predictor = 32760;
    // 88 is the last entry of the step table, so the index must stay there instead of moving on by
    // 8.
    index = 88;
    EXPECT_EQ(ImaAdpcm::DecodeSample(0x07, index, predictor), 32767); // clamped
    EXPECT_EQ(index, 88);
    index = 0;
    std::vector<uint8_t> out = ImaAdpcm::Decode(std::vector<uint8_t>{0x70}, 1, index);
    // The low half of a byte is decoded first: 0x70 gives code 0, then code 7, hence 0 and 12.
    EXPECT_EQ(AsInt16(out), (std::vector<int16_t>{0 + ((0 * 7) >> 2) + 0, ((7 * 7) >> 2) + 0}));
}

TEST(WavSoundLoaderTest, DecodesImaAdpcmBlocksUpToTheFactCount) {
    // One mono block: predictor 100, index 0, then four code bytes.
    const std::vector<uint8_t> codes = {0x17, 0x23, 0x00, 0x9A};
    WaveFileBuilder file;
    file.Fmt(0x11, 1, 22050, 8, 4).Chunk("fact", {5, 0, 0, 0});
    // The block header is the predictor in two bytes, the index and an unused byte. The predictor
    // is itself the first sample, and four code bytes add eight, so the block holds 9 samples, of
    // which the fact chunk keeps 5.
    file.Chunk("data", {100, 0, 0, 0, codes[0], codes[1], codes[2], codes[3]});
    auto format = Parse(file.bytes);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->SampleBits(), 16); // the decoded output
    int32_t index = 0, predictor = 100;
    std::vector<int16_t> expected = {100};
    // The expected values come from the decoder started with the block header's state, so this
    // checks how the loader splits the block; the arithmetic has its own test above.
    for (int16_t s : AsInt16(ImaAdpcm::Decode(codes, 4, index, predictor))) expected.push_back(s);
    expected.resize(5); // the fact chunk's sample count
    EXPECT_EQ(AsInt16(Samples(*format)), expected);

    // Without a fact chunk every sample of the blocks plays (its count
    // would otherwise be negative and the output empty).
    WaveFileBuilder noFact;
    noFact.Fmt(0x11, 1, 22050, 8, 4).Chunk("data", {100, 0, 0, 0, codes[0], codes[1], codes[2], codes[3]});
    EXPECT_EQ(AsInt16(Samples(*Parse(noFact.bytes))).size(), 9u);

    WaveFileBuilder bad;
    // The step index 89 is one past the table's last entry, and the message must name it.
    bad.Fmt(0x11, 1, 22050, 8, 4).Chunk("data", {100, 0, 89, 0, 0, 0, 0, 0});
    auto broken = Parse(bad.bytes);
    ASSERT_NE(broken, nullptr); // the header is fine; the block is not
    try {
        Samples(*broken);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("89"), std::string::npos) << e.what();
    }
}

TEST(WavSoundLoaderTest, DecodesMicrosoftAdpcmBlocks) {
    // Predictor 0 (coefficients 256 and 0), delta 16, first 100, second 50,
    // then codes 1 and 2.
    WaveFileBuilder file;
    file.Fmt(2, 1, 22050, 8, 4).Chunk("data", {0, 16, 0, 100, 0, 50, 0, 0x12});
    auto format = Parse(file.bytes);
    ASSERT_NE(format, nullptr);
    // The header's second sample is the older one and is played first: 50, then 100. Code 1 gives
    // 100 * 256 / 256 + 1 * 16 = 116. The delta would then shrink to 14 but is held at its minimum
    // of 16, so code 2 gives 116 + 32 = 148. Here the high half of the byte comes first, the
    // reverse of IMA.
    EXPECT_EQ(AsInt16(Samples(*format)), (std::vector<int16_t>{50, 100, 116, 148}));

    WaveFileBuilder bad;
    // The standard table has seven coefficient pairs, 0 to 6, so predictor 7 is the first one out
    // of range.
    bad.Fmt(2, 1, 22050, 8, 4).Chunk("data", {7, 16, 0, 100, 0, 50, 0, 0x12});
    try {
        Samples(*Parse(bad.bytes));
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find('7'), std::string::npos) << e.what();
    }
}

} // namespace WavSoundLoaderTests
} // namespace Veltor::Common
