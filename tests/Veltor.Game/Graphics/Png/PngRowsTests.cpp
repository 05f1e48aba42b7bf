#include "Veltor.Game/Graphics/Png/PngRows.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <vector>

namespace Veltor::Png {
namespace PngRowsTests {

using Bytes = std::vector<uint8_t>;

TEST(PngRows, PaethPredictorPrefersLeftThenUp) {
    const struct {
        uint8_t left, up, upperLeft, expected;
    } cases[] = {
        {0, 9, 6, 0},                         // p = 3: left and upper left tie at 3; left wins
        {0, 9, 3, 9},                         // p = 6: up and upper left tie at 3; up wins
        {10, 20, 15, 15},                     // p = 15: upper left exact
        {10, 20, 20, 10},                     // p = 10: left exact
        {20, 10, 20, 10},                     // p = 10: up exact
        {50, 60, 100, 50},                    // p = 10: pa = 40, pb = 50, pc = 90
        {100, 90, 50, 100},                   // p = 140: pa = 40, pb = 50, pc = 90
        {20, 20, 20, 20},   {0, 255, 255, 0}, // p = 0 below the byte range of the others
        {255, 255, 0, 255},                   // p = 510 above it
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaethPredictor(c.left, c.up, c.upperLeft), c.expected)
            << int(c.left) << ", " << int(c.up) << ", " << int(c.upperLeft);
}

TEST(PngRows, UnfiltersEachTypeAgainstTheRowAbove) {
    const Bytes previous = {10, 20, 30, 40, 50, 60};
    const struct {
        uint8_t type;
        Bytes filtered, expected;
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {1, {1, 2, 3, 4, 5, 250}, {1, 2, 3, 5, 7, 253}},
        {2, {1, 2, 3, 4, 5, 200}, {11, 22, 33, 44, 55, 4}},
        // average: prev / 2 for the first pixel, then (prev + left) / 2 without wrapping the sum
        {3, {1, 2, 3, 4, 5, 6}, {6, 12, 18, 27, 36, 45}},
        {4, {1, 2, 3, 4, 5, 6}, {11, 22, 33, 44, 55, 66}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        Bytes row = c.filtered;
        UnfilterPngRow(c.type, row, previous, 3);
        EXPECT_EQ(row, c.expected);
    }

    // The average of 255 and 255 is 255: the sum must not wrap at 8 bits.
    Bytes high = {0, 0};
    UnfilterPngRow(3, high, Bytes{255, 255}, 1);
    EXPECT_EQ(high, (Bytes{127, 191}));

    Bytes row = {1};
    EXPECT_THROW(UnfilterPngRow(5, row, Bytes{0}, 1), FormatError);
}

// The filters as the format defines them, byte by byte, against which the
// reader's own forms (whole pixels at a time where it can) are checked.
Bytes PlainUnfilter(uint8_t type, Bytes row, const Bytes& previous, std::size_t bpp) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0, up = previous[i], upperLeft = i >= bpp ? previous[i - bpp] : 0;
        const int p = left + up - upperLeft, pa = std::abs(p - left), pb = std::abs(p - up),
                  pc = std::abs(p - upperLeft);
        const int paeth = pa <= pb && pa <= pc ? left : pb <= pc ? up : upperLeft;
        const int add[] = {0, left, up, (left + up) / 2, paeth};
        row[i] = static_cast<uint8_t>(row[i] + add[type]);
    }
    return row;
}

TEST(PngRows, EveryFilterAndPixelWidthGivesWhatTheFormatDefines) {
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 24);
    };
    for (const std::size_t bpp : {1u, 2u, 3u, 4u, 6u, 8u})
        for (const std::size_t n :
             {std::size_t{0}, std::size_t{1}, bpp - 1, bpp, bpp + 1, 7 * bpp, 7 * bpp + 2, std::size_t{301}}) {
            // Noise, and runs of equal bytes where the predictors tie.
            Bytes row(n), previous(n);
            for (std::size_t i = 0; i < n; ++i) {
                row[i] = i % 11 < 4 ? 0 : next();
                previous[i] = i % 13 < 5 ? 128 : next();
            }
            for (uint8_t type = 0; type <= 4; ++type) {
                Bytes unfiltered = row;
                UnfilterPngRow(type, unfiltered, previous, static_cast<int32_t>(bpp));
                EXPECT_EQ(unfiltered, PlainUnfilter(type, row, previous, bpp))
                    << "filter " << int(type) << ", " << bpp << " bytes a pixel, " << n << " bytes";
            }
        }
}

TEST(PngRows, UnpacksSamplesMostSignificantFirst) {
    Bytes four = {0x12, 0xF0, 0, 0};
    UnpackSubByteSamples(four, 2, 4, 2);
    EXPECT_EQ(four, (Bytes{1, 2, 15, 0}));

    Bytes odd = {0b11100100, 0b10000000, 0, 0, 0};
    UnpackSubByteSamples(odd, 2, 2, 4);
    EXPECT_EQ(odd, (Bytes{3, 2, 1, 0, 2}));
}

// The expansion into another buffer gives what the in-place one gives, at
// every depth and for rows that end inside a packed byte.
TEST(PngRows, UnpacksIntoAnotherBufferAsInPlace) {
    for (int32_t depth : {1, 2, 4, 8}) {
        const int32_t perByte = 8 / depth;
        for (std::size_t samples : {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{13}, std::size_t{64}}) {
            const auto packedCount = static_cast<int32_t>((samples * static_cast<std::size_t>(depth) + 7) / 8);
            Bytes packed(static_cast<std::size_t>(packedCount));
            for (std::size_t i = 0; i < packed.size(); ++i) packed[i] = static_cast<uint8_t>(i * 73 + 29);
            Bytes inPlace(samples);
            std::copy(packed.begin(), packed.end(), inPlace.begin());
            UnpackSubByteSamples(inPlace, packedCount, depth, perByte);
            Bytes into(samples, 0xEE);
            UnpackSamplesInto(packed, into, depth);
            EXPECT_EQ(into, inPlace) << "depth " << depth << ", " << samples << " samples";
        }
    }
}

} // namespace PngRowsTests
} // namespace Veltor::Png
