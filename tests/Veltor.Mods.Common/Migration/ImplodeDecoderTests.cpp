/*
 * Feeds ImplodeDecoder streams made by ImplodeTestEncoder and compares the output, the progress
 * calls and the errors. Decompress runs the decoder between two memory streams and keeps the pair
 * of numbers from each callback, while Sample supplies repeatable data of a chosen size. Many
 * sizes turn on 4096, the window the decoder fills before it writes. Streams put together piece by
 * piece cover distances that Encode does not produce with its default search limit.
 */
#include "Veltor.Mods.Common/Migration/ImplodeDecoder.h"

#include "ImplodeTestEncoder.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Veltor::Common {
namespace ImplodeDecoderTests {

using Bytes = std::vector<uint8_t>;
using Testing::ImplodeTestEncoder;

struct Result {
    Bytes Output;
    std::vector<std::pair<int64_t, int64_t>> Calls;
};

Result Decompress(const Bytes& input) {
    MemoryStream in(input, false);
    MemoryStream out;
    Result result;
    ImplodeDecoder::Decompress(in, out,
                               [&](int64_t read, int64_t written) { result.Calls.emplace_back(read, written); });
    result.Output = out.Bytes();
    return result;
}

// Text-like data with repeats near and far.
Bytes Sample(std::size_t size) {
    Bytes data;
    // The fixed seed makes a given size yield the same bytes on every run; the unsigned arithmetic
    // wraps modulo 2^32.
    uint32_t seed = 7;
    while (data.size() < size) {
        seed = seed * 1103515245u + 12345u;
        // The top four bits give 0 to 15, so about six draws in sixteen copy earlier bytes once
        // more than 40 exist.
        if (data.size() > 40 && (seed >> 28) < 6) {
            const std::size_t back = 1 + (seed >> 8) % std::min<std::size_t>(data.size(), 3000);
            const std::size_t length = 2 + (seed >> 4) % 40;
            // Copying byte by byte lets a repeat overlap its own output: with back at 1, the last
            // byte is repeated length times.
            for (std::size_t k = 0; k < length && data.size() < size; ++k) data.push_back(data[data.size() - back]);
        } else {
            data.push_back(static_cast<uint8_t>('a' + (seed >> 24) % 26));
        }
    }
    return data;
}

TEST(ImplodeDecoderTest, RoundTripsTheTestEncodersStreams) {
    for (const uint32_t literalMode : {0u, 1u})
        for (const uint32_t dictionary : {4u, 6u})
            for (const std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 100000u}) {
                // Sizes 4095, 4096 and 4097 end one byte short of a window, exactly on it and one
                // byte past it.
                const Bytes data = Sample(size);
                ImplodeTestEncoder encoder(literalMode, dictionary);
                const Bytes packed = encoder.Encode(data);
                const Result result = Decompress(packed);
                EXPECT_EQ(result.Output, data)
                    << "mode " << literalMode << ", dictionary " << dictionary << ", size " << size;
                ASSERT_FALSE(result.Calls.empty());
                EXPECT_EQ(result.Calls.back(),
                          std::make_pair(static_cast<int64_t>(packed.size()), static_cast<int64_t>(size)));
            }
}

TEST(ImplodeDecoderTest, WindowsAreWrittenWhenFullAndOnceAtTheEnd) {
    ImplodeTestEncoder encoder(0, 4);
    // The end code alone: nothing written, one call.
    const Result empty = Decompress(encoder.Encode({}));
    EXPECT_TRUE(empty.Output.empty());
    ASSERT_EQ(empty.Calls.size(), 1u);
    EXPECT_EQ(empty.Calls[0].second, 0);

    // Exactly one window: one flush on its last byte, nothing more at the end.
    const Result window = Decompress(encoder.Encode(Bytes(4096, 'x')));
    EXPECT_EQ(window.Output, Bytes(4096, 'x'));
    ASSERT_EQ(window.Calls.size(), 2u);
    EXPECT_EQ(window.Calls[0].second, 4096);
    EXPECT_EQ(window.Calls[1].second, 4096);
}

TEST(ImplodeDecoderTest, MatchesReachBackAcrossTheWindowAndLengthTwoUsesTwoLowBits) {
    // Dictionary 6: 4100 literals, a match of 10 from 4096 back (into the
    // window already written out), then a length-2 match at distance 3,
    // whose low part is two bits even with the dictionary of 6.
    const Bytes data = Sample(4100);
    Bytes expected = data;
    // The first copied byte is expected[4], since 4100 - 4096 = 4; 4096 is also the farthest
    // distance a dictionary of 6 can express (64 << 6).
    for (int k = 0; k < 10; ++k) expected.push_back(expected[expected.size() - 4096]);
    for (int k = 0; k < 2; ++k) expected.push_back(expected[expected.size() - 3]);
    for (const uint32_t literalMode : {0u, 1u}) {
        ImplodeTestEncoder writer(literalMode, 6);
        writer.Begin();
        for (uint8_t byte : data) writer.WriteLiteral(byte);
        writer.WriteMatch(10, 4096);
        // Distance 3 is stored as 2: distance symbol 0, then the value 2 in two bits. Reading six
        // low bits here would eat into the end code.
        writer.WriteMatch(2, 3);
        EXPECT_EQ(Decompress(writer.Finish()).Output, expected) << "mode " << literalMode;
    }
}

TEST(ImplodeDecoderTest, BadHeadersAndDistancesAndTruncationFail) {
    // The first byte is the literal mode and the second the dictionary, whose values 3 and 7 lie
    // just outside 4..6.
    EXPECT_THROW(Decompress({2, 4}), NotSupportedError);
    EXPECT_THROW(Decompress({0, 7}), InvalidDataError);
    EXPECT_THROW(Decompress({0, 3}), InvalidDataError);

    // A match reaching before the start of the data.
    ImplodeTestEncoder early(0, 4);
    early.Begin();
    early.WriteLiteral('a');
    // One byte has been written, so distance 2 points one byte before the start.
    early.WriteMatch(3, 2);
    EXPECT_THROW(Decompress(early.Finish()), InvalidDataError);

    // Truncated: the end-of-stream error, and no partial window written.
    ImplodeTestEncoder encoder(1, 5);
    Bytes packed = encoder.Encode(Sample(3000));
    // The whole 3000 bytes would not fill a 4096-byte window, so nothing has been flushed when the
    // input runs out.
    packed.resize(packed.size() / 2);
    MemoryStream in(packed, false);
    MemoryStream partial;
    EXPECT_THROW(ImplodeDecoder::Decompress(in, partial), EndOfStreamError);
    EXPECT_EQ(partial.Length(), 0);

    // More output than allowed.
    const Bytes big = encoder.Encode(Bytes(10000, 'z'));
    MemoryStream bigIn(big, false);
    MemoryStream bigOut;
    EXPECT_THROW(ImplodeDecoder::Decompress(bigIn, bigOut, {}, 8192), InvalidDataError);
}

} // namespace ImplodeDecoderTests
} // namespace Veltor::Common
