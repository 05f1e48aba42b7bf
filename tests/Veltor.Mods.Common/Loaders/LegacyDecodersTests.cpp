/*
 * Checks three decoding helpers on small inputs worked out by hand, both for exact output and for
 * the error raised when a buffer runs out. In the audio streams the top two bits of a command byte
 * pick its kind and the low bits usually hold a count minus one, while a running sample starting
 * at 128 carries over between commands. Input exactly as long as the output is taken as raw, so
 * the coded cases need differing lengths.
 */
#include "Veltor.Mods.Common/Loaders/ByteArrayReader.h"
#include "Veltor.Mods.Common/Loaders/DeltaAudioDecoder.h"
#include "Veltor.Mods.Common/Loaders/ZeroRunDecoder.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace LegacyDecodersTests {

using Bytes = std::vector<uint8_t>;

// Step tables of our own: the real ones belong to the data's producer.
const DeltaAudioDecoder Decoder({-2, -1, 1, 2}, {-8, -7, -6, -5, -4, -3, -2, -1, 1, 2, 3, 4, 5, 6, 7, 100});

Bytes Decode(const Bytes& input, std::size_t samples) {
    // The fill value makes samples the decoder left unwritten stand out.
    Bytes output(samples, 0xEE);
    Decoder.Decode(input, output);
    return output;
}

TEST(DeltaAudioDecoderTest, DecodesEachKindOfCode) {
    struct Case {
        const char* name;
        Bytes input;
        std::size_t samples;
        Bytes expected;
    };
    // 0xBF is a copy command with bit 5 set, which turns its low five bits into a signed step:
    // 0x1F is -1, so 128 becomes 127, and 0xB0 steps by -16 to 111. In the clamping case 220 + 100
    // is held at 255, and the next step of -8 starts from there, giving 247.
    const std::vector<Case> cases = {
        {"equal lengths are raw", {0xC3, 0x00, 0x81}, 3, {0xC3, 0x00, 0x81}},
        {"a repeat of the start", {0xC3}, 4, {128, 128, 128, 128}},
        {"signed five-bit steps", {0xBF, 0xB0, 0xC1}, 4, {127, 111, 111, 111}},
        {"a copy sets the running sample", {0x81, 10, 20, 0xC0}, 3, {10, 20, 20}},
        // 0b11'10'01'00: codes 0, 1, 2, 3 (low bits first): -2, -1, +1, +2.
        {"two-bit codes", {0x00, 0xE4}, 4, {126, 125, 126, 128}},
        // Low nibble first: 15 (+100) then 0 (-8).
        {"four-bit codes", {0x40, 0x0F, 0xC1}, 4, {228, 220, 220, 220}},
        {"four-bit codes clamp at 255", {0x41, 0x0F, 0x0F}, 4, {228, 220, 255, 247}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.input, c.samples), c.expected) << c.name;
}

// The expected bytes are 2, 242, 226, 210, 194, 194; a clamp at 0 would give zeros after the
// first.
TEST(DeltaAudioDecoderTest, TheFiveBitStepIsNotClampedAndCarriesOn) {
    // Copy 2, then -16 four times: 2 - 64 = -62 is written as its low byte
    // and the next copy-free repeat writes the same byte.
    EXPECT_EQ(Decode({0x80, 2, 0xB0, 0xB0, 0xB0, 0xB0, 0xC0}, 6),
              (Bytes{2, static_cast<uint8_t>(-14), static_cast<uint8_t>(-30), static_cast<uint8_t>(-46),
                     static_cast<uint8_t>(-62), static_cast<uint8_t>(-62)}));
}

TEST(DeltaAudioDecoderTest, RunningPastEitherBufferIsAnIndexError) {
    // Zeros at first, so the 128s checked at the end must have been written before the error.
    Bytes output(3);
    EXPECT_THROW(Decoder.Decode(Bytes{0x81, 10}, output), IndexOutOfRangeError); // copy of 2, one byte left
    EXPECT_THROW(Decoder.Decode(Bytes{0xC4}, output), IndexOutOfRangeError);     // five samples into three
    EXPECT_EQ(output, (Bytes{128, 128, 128}));                                   // what fitted stays
}

TEST(ZeroRunDecoderTest, ExpandsRunsFromTheOffset) {
    Bytes output(6, 0xEE);
    EXPECT_EQ(ZeroRunDecoder::Decode(Bytes{0x05, 0x00, 0x03, 0x07}, output, 0), 5);
    EXPECT_EQ(output, (Bytes{5, 0, 0, 0, 7, 0xEE}));
    // A run count of 0 writes nothing, so 8 lands directly after 9.
    Bytes shifted(4, 0xEE);
    ZeroRunDecoder::Decode(Bytes{0x09, 0x00, 0x00, 0x08}, shifted, 2);
    EXPECT_EQ(shifted, (Bytes{0xEE, 0xEE, 9, 8}));
}

TEST(ZeroRunDecoderTest, AMissingCountOrAWritePastTheEndIsAnIndexError) {
    Bytes output(4);
    EXPECT_THROW(ZeroRunDecoder::Decode(Bytes{0x05, 0x00}, output, 0), IndexOutOfRangeError);
    EXPECT_THROW(ZeroRunDecoder::Decode(Bytes{0x00, 0x05}, output, 0), IndexOutOfRangeError);
    // An offset equal to the output size leaves no room even for one literal.
    EXPECT_THROW(ZeroRunDecoder::Decode(Bytes{0x01}, output, 4), IndexOutOfRangeError);
}

TEST(ByteArrayReaderTest, ReadsLittleEndianAndRefusesToReadPastTheEnd) {
    const Bytes bytes{0x34, 0x12, 0xAA, 0xBB, 0xCC};
    ByteArrayReader reader(bytes, 0);
    EXPECT_EQ(reader.ReadUInt16(), 0x1234);
    EXPECT_EQ(reader.ReadByte(), 0xAA);
    EXPECT_EQ(reader.Remaining(), 2);
    Bytes copy(3, 0);
    EXPECT_THROW(reader.CopyTo(copy, 2, 2), IndexOutOfRangeError); // destination too short
    // The refused copy did not advance the reader, so the same two bytes are still available.
    reader.CopyTo(copy, 1, 2);
    EXPECT_EQ(copy, (Bytes{0, 0xBB, 0xCC}));
    EXPECT_TRUE(reader.IsEnd());
    EXPECT_THROW(reader.ReadByte(), IndexOutOfRangeError);
    // A failed read leaves the position at the end.
    EXPECT_EQ(reader.Position(), 5);
    EXPECT_THROW(ByteArrayReader(bytes, 6), ArgumentOutOfRangeError);
}

} // namespace LegacyDecodersTests
} // namespace Veltor::Common
