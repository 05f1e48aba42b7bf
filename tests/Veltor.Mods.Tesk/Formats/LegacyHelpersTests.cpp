/*
 * Tests a fixed-size text record and a read-only audio stream over a block decoder, both fed from
 * byte arrays written out by hand. The record is read by a static method and through an interface,
 * and the stream is followed from its first read to its release.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Tesk/Formats/Audio/BlockAudioReadStream.h"
#include "Veltor.Mods.Tesk/Formats/LegacyRecord20.h"
#include "Veltor.Mods.Tesk/Formats/Audio/RawPcmBlockDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Tesk {
namespace LegacyHelpersTests {

using Bytes = std::vector<uint8_t>;

TEST(LegacyRecord20Test, ReadsTwentyCharactersAndThreeValues) {
    // 0xE9 is a single byte in the record and becomes two bytes in UTF-8, so the five characters
    // compare as six bytes. The substring keeps the zero padding out of the comparison.
    Bytes bytes = {'T', 'A', 'N', 'K', 0xE9};
    bytes.resize(20, 0);
    // Three little-endian 16-bit values follow the 20 characters: 01 02 reads as 0x0201, and FF FF
    // stays 65535 and not -1. The extra 0x77 must be left unread.
    for (uint8_t b : {0x01, 0x02, 0xFF, 0xFF, 0x05, 0x00, 0x77}) bytes.push_back(b);
    MemoryStream stream(bytes, false);
    const LegacyRecord20 record = LegacyRecord20::Read(stream);
    EXPECT_EQ(record.Name.substr(0, 6), "TANK\xC3\xA9");
    EXPECT_EQ(record.ValueA, 0x0201);
    EXPECT_EQ(record.ValueB, 0xFFFF);
    EXPECT_EQ(record.ValueC, 5);
    EXPECT_EQ(stream.Position(), LegacyRecord20::Bytes);
    EXPECT_THROW(LegacyRecord20::Read(stream), EndOfStreamError);
}

TEST(LegacyRecord20Test, ReadsThroughTheReadableInterfaceAndKeepsItselfOnAShortStream) {
    Bytes bytes(20, 'x');
    for (uint8_t b : {0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x01}) bytes.push_back(b);
    MemoryStream stream(bytes, false);
    LegacyRecord20 record;
    StreamReadable& readable = record;
    readable.ReadFrom(stream);
    EXPECT_EQ(record.Name, std::string(20, 'x'));
    EXPECT_EQ(record.ValueA, 0x10);
    EXPECT_EQ(record.ValueB, 0x20);
    EXPECT_EQ(record.ValueC, 0x30);
    EXPECT_EQ(stream.Position(), LegacyRecord20::Bytes);
    // One byte is left, too few for a record. The failed read must not leave the object half
    // overwritten, which the checks after it confirm.
    EXPECT_THROW(readable.ReadFrom(stream), EndOfStreamError);
    EXPECT_EQ(record.ValueC, 0x30);
    EXPECT_EQ(record.Name, std::string(20, 'x'));
}

TEST(BlockAudioReadStreamTest, ReadsTheDecoderUntilItsLength) {
    // Each block is a 32-bit little-endian length followed by that many samples: three, none, then
    // two, which makes a length of 5. The empty block must not be taken for the end.
    const Bytes blocks = {3, 0, 0, 0, 10, 20, 30, 0, 0, 0, 0, 2, 0, 0, 0, 40, 50};
    auto decoder = std::make_unique<RawPcmBlockDecoder>(blocks);
    // The stream owns the decoder after the move. This plain pointer serves only to watch it and
    // is valid as long as the stream lives.
    RawPcmBlockDecoder* raw = decoder.get();
    BlockAudioReadStream stream(std::move(decoder));
    EXPECT_EQ(stream.Length(), 5);
    EXPECT_TRUE(stream.CanRead());
    EXPECT_FALSE(stream.CanSeek());
    EXPECT_FALSE(stream.CanWrite());
    Bytes buffer(8, 0);
    // Four bytes go to indexes 1 to 4, across the block border. The next read asks for four, gets
    // the one left and puts 50 at index 0.
    EXPECT_EQ(stream.Read(buffer, 1, 4), 4);
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_TRUE(stream.CanRead());
    EXPECT_EQ(stream.Read(std::span<uint8_t>(buffer).first(4)), 1);
    EXPECT_EQ(buffer, (Bytes{50, 10, 20, 30, 40, 0, 0, 0}));
    EXPECT_FALSE(stream.CanRead());
    EXPECT_EQ(stream.Read(buffer), 0);

    // Offset 6 plus 4 bytes would run past the buffer of 8.
    EXPECT_THROW(stream.Read(buffer, 6, 4), ArgumentError);
    EXPECT_THROW(stream.SetPosition(0), NotSupportedError);
    EXPECT_THROW(stream.Seek(0, SeekOrigin::Begin), NotSupportedError);
    EXPECT_THROW(stream.SetLength(0), NotSupportedError);
    EXPECT_THROW(stream.Write(buffer), NotSupportedError);
    EXPECT_THROW(stream.WriteByte(1), NotSupportedError);
    EXPECT_THROW(stream.Flush(), NotSupportedError);
    EXPECT_FALSE(raw->Released());
    // Closing releases the decoder but doesn't destroy it, so it can still be asked. A second
    // close is harmless.
    stream.Close();
    EXPECT_TRUE(raw->Released());
    stream.Close();

    // A block that promises nine bytes and has one, and a length cut to two bytes, are both
    // refused in the constructor, before any read.
    EXPECT_THROW(RawPcmBlockDecoder(Bytes{9, 0, 0, 0, 1}), InvalidDataError);
    EXPECT_THROW(RawPcmBlockDecoder(Bytes{1, 0}), InvalidDataError);
}

} // namespace LegacyHelpersTests
} // namespace Veltor::Tesk
