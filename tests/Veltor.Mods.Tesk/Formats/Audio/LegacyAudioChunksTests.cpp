/*
 * Builds small audio files byte by byte and checks the samples that come back. A chunk is an
 * eight-byte header followed by stored bytes; one stream class decodes nibbles from it and another
 * expands it through a decoder. The sound loader reads the file header and gives a sound that
 * opens a new stream on each request. Expected samples come from the shared ADPCM decoder, so
 * these tests cover chunk handling and not the decoding formula.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/AdpcmChunkAudioStream.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AudioHeaderReader.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AudioStreamFactory.h"
#include "Veltor.Mods.Tesk/Formats/Audio/CompressedChunkAudioStream.h"
#include "Veltor.Mods.Tesk/Formats/Audio/LegacyAudioSoundLoader.h"

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Audio/ImaAdpcm.h"
#include "Veltor.Mods.Common/Loaders/DeltaAudioDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Tesk {
namespace LegacyAudioChunksTests {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first and drops anything above 16 bits; Put32 relies on the same order for
// its two halves.
void Put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(Bytes& bytes, uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// A chunk of the stored bytes, with the output size and id given.
Bytes Chunk(const Bytes& stored, uint32_t output, uint32_t id = 0xDEAF) {
    // The header is the stored size and the output size in two bytes each, then the id in four.
    // One stored byte therefore makes a chunk of nine.
    Bytes bytes;
    Put16(bytes, static_cast<uint32_t>(stored.size()));
    Put16(bytes, output);
    Put32(bytes, id);
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes ReadToEnd(Stream& stream) {
    // A buffer of seven bytes makes reads end in the middle of a two-byte sample, so a stream must
    // carry the other half over to the next read.
    Bytes all, buffer(7);
    while (const int32_t n = stream.Read(buffer)) all.insert(all.end(), buffer.begin(), buffer.begin() + n);
    return all;
}

// The samples the shared decoder gives for the nibbles, as bytes.
Bytes Decoded(std::initializer_list<uint8_t> nibbles) {
    // Step and sample carry over from one nibble to the next, so the same nibble gives different
    // values at different places in the list.
    int32_t step = 0, sample = 0;
    Bytes bytes;
    for (uint8_t nibble : nibbles)
        Put16(bytes, static_cast<uint16_t>(Common::ImaAdpcm::DecodeSample(nibble, step, sample)));
    return bytes;
}

std::unique_ptr<Stream> Memory(Bytes bytes) { return std::make_unique<MemoryStream>(std::move(bytes), false); }

TEST(AdpcmChunkAudioStreamTest, LowNibblesAlwaysHighOnesUntilTheOutputIsComplete) {
    const Bytes data = Chunk({0x21, 0x43, 0x65}, 0);
    // Ten bytes are five samples. The three stored bytes hold six nibbles, low one first, so 1 to
    // 5 are decoded and the final 6 is dropped. The output size in the chunk header is 0 and has
    // no effect.
    AdpcmChunkAudioStream odd(Memory(data), 10, static_cast<int32_t>(data.size()));
    EXPECT_EQ(odd.Length(), 10);
    EXPECT_EQ(ReadToEnd(odd), Decoded({1, 2, 3, 4, 5}));

    // Complete after the first low nibble: its high one is dropped, the next
    // byte's low one is still decoded.
    const Bytes two = Chunk({0x21, 0x43}, 0);
    AdpcmChunkAudioStream shortOutput(Memory(two), 2, static_cast<int32_t>(two.size()));
    // Four bytes come out although two were declared: the declared size gates the high nibbles but
    // does not cut the stream.
    EXPECT_EQ(ReadToEnd(shortOutput), Decoded({1, 3}));
}

TEST(AdpcmChunkAudioStreamTest, TheStoredSizeEndsTheDataAndEmptyChunksStillCount) {
    const Bytes data = Join({Chunk({0x11}, 0), Chunk({0x22}, 0)});
    // The size is checked between chunks. The first takes nine bytes, more than the 5 given, so it
    // is decoded whole and the second is never begun.
    AdpcmChunkAudioStream oneChunk(Memory(data), 100, 5); // less than the first chunk
    EXPECT_EQ(ReadToEnd(oneChunk), Decoded({1, 1}));

    const Bytes empty = Join({Chunk({}, 0), Chunk({0x33}, 0)});
    // A chunk without data still uses up its eight header bytes, and reading must go on to the
    // next chunk instead of taking the empty one for the end.
    AdpcmChunkAudioStream skipping(Memory(empty), 100, 8 + 9);
    EXPECT_EQ(ReadToEnd(skipping), Decoded({3, 3}));

    AdpcmChunkAudioStream wrongId(Memory(Chunk({0x11}, 0, 0xDEAE)), 100, 9);
    Bytes buffer(4);
    // The id is checked when the chunk is read, so the constructor accepts the data and the first
    // Read throws.
    EXPECT_THROW(wrongId.Read(buffer), InvalidDataError);
}

TEST(CompressedChunkAudioStreamTest, ChunksExpandThroughTheDecoderAndBuffersOnlyGrow) {
    const Common::DeltaAudioDecoder& decoder = LegacyAudioSoundLoader::StandInDecoder();
    // A block whose coded length equals its sample count is stored raw.
    const Bytes data = Join({Chunk({10, 20, 30, 40}, 4), Chunk({50, 60}, 2)});
    CompressedChunkAudioStream stream(Memory(data), 6, static_cast<int32_t>(data.size()), decoder);
    EXPECT_EQ(ReadToEnd(stream), (Bytes{10, 20, 30, 40, 50, 60}));
    // The second chunk needs just two bytes each way, but both buffers keep the size that the
    // first one needed.
    EXPECT_EQ(stream.InputCapacity(), 4u);
    EXPECT_EQ(stream.OutputCapacity(), 4u);

    // Stored bytes cut short are an error, never the last chunk's leftovers.
    Bytes cut = Join({Chunk({1, 2, 3, 4}, 4), Chunk({5, 6, 7, 8}, 4)});
    // The declared size of 24 is two chunks of 12 bytes. Two bytes are missing, so the second
    // chunk has only 5 and 6 of its four.
    cut.resize(cut.size() - 2);
    CompressedChunkAudioStream shortRead(Memory(cut), 8, 24, decoder);
    Bytes buffer(4);
    EXPECT_EQ(shortRead.Read(buffer), 4);
    EXPECT_THROW(shortRead.Read(buffer), EndOfStreamError);

    std::vector<uint8_t> grown;
    // The result is a view of the length asked for, while the vector behind it grows when needed
    // and never shrinks: after asking for 3 and then 1 it still holds 3.
    EXPECT_EQ(EnsureChunkBuffer(grown, 3).size(), 3u);
    EXPECT_EQ(EnsureChunkBuffer(grown, 1).size(), 1u);
    EXPECT_EQ(grown.size(), 3u);
    EXPECT_THROW(EnsureChunkBuffer(grown, -1), ArgumentOutOfRangeError);
}

TEST(LegacyAudioSoundLoaderTest, TheHeaderGivesTheSoundAndAFactoryOfFreshStreams) {
    const Bytes chunks = Join({Chunk({0x21, 0x43}, 0), Chunk({0x65}, 0)});
    Bytes file;
    // The file header takes 12 bytes: the rate in two, the stored and output sizes in four each,
    // then a byte for flags and one for the format.
    Put16(file, 22050);
    Put32(file, static_cast<uint32_t>(chunks.size()));
    Put32(file, 6);
    file.push_back(0);  // mono
    file.push_back(99); // ADPCM
    file.insert(file.end(), chunks.begin(), chunks.end());

    LegacyAudioSoundLoader loader;
    MemoryStream stream(file, false);
    std::unique_ptr<SoundFormat> sound = loader.TryParseSound(stream);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Channels(), 1);
    EXPECT_EQ(sound->SampleBits(), 16);
    EXPECT_EQ(sound->SampleRate(), 22050);
    // Six output bytes at 22,050 samples a second, two bytes each and one channel, is 6 divided by
    // 44,100.
    EXPECT_FLOAT_EQ(sound->LengthInSeconds(), 6.0f / 44100.0f);
    std::unique_ptr<Stream> first = sound->GetPcmInputStream();
    // Both streams are opened before either is read, so the equal results show that they share no
    // position or decoder state.
    std::unique_ptr<Stream> second = sound->GetPcmInputStream();
    // Six bytes end the first chunk after its third nibble; the second
    // chunk's low nibble still comes.
    EXPECT_EQ(ReadToEnd(*first), Decoded({1, 2, 3, 5}));
    EXPECT_EQ(ReadToEnd(*second), Decoded({1, 2, 3, 5}));

    MemoryStream noise(Bytes(64, 0x41), false);
    EXPECT_EQ(loader.TryParseSound(noise), nullptr);
    // A refused stream is back at the start, ready for another loader.
    EXPECT_EQ(noise.Position(), 0);

    const Common::DeltaAudioDecoder& decoder = LegacyAudioSoundLoader::StandInDecoder();
    MemoryStream again(file, false);
    const AudioStreamFactory other(again, 12, 10, 2, 6, 10, decoder);
    // The factory is built without complaint, and the format it cannot handle is reported only
    // when a stream is asked for.
    EXPECT_THROW(other.Open(), NotSupportedError);
}

} // namespace LegacyAudioChunksTests
} // namespace Veltor::Tesk
