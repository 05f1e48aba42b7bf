/*
 * Tests how ImageSample cuts a region out of a PNG capture, which captures it refuses, and how it
 * counts changed pixels between two samples. Most captures carry their coordinates as colours, so
 * the bytes of a sample prove where it was cut. The counting tests leave PNG out and build samples
 * directly from bytes. Refusals are told apart by type: FormatError when decoding is refused or
 * fails, InvalidDataError when the request, the size or the pair of samples does not fit.
 */
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImageSample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ImageSampleTests {

// A capture whose every pixel tells its place: red = x, green = y.
std::vector<uint8_t> Capture(int32_t width, int32_t height) {
    // Coordinates are stored in one byte, so width and height must stay at 256 or below; beyond
    // that the values wrap and no longer name a unique place.
    std::vector<uint8_t> data;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            data.insert(data.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
    return RawImage(std::move(data), RawImageFormat::Rgba32, width, height).EncodePng();
}

TEST(ImageSampleTest, TheSquareIsPushedBackInsideTheCapture) {
    const std::vector<uint8_t> png = Capture(200, 100);
    struct Case {
        int32_t x, y, edge;
        IntRect region;
    };
    // The square is centred on the point, then moved inside and cut down if the capture is
    // smaller. For x = 190 and edge 128 the left side would be 190 - 64 = 126, but 200 - 128 = 72
    // is the furthest right it can start; the height shrinks to 100. For (-500, 5000) and edge 16
    // the result starts at 0 and 100 - 16 = 84.
    const Case cases[] = {
        {10, 10, 128, {0, 0, 128, 100}},   {190, 50, 128, {72, 0, 128, 100}}, {0, 0, 1, {0, 0, 1, 1}},
        {100, 50, 10, {95, 45, 10, 10}},   {199, 99, 3, {197, 97, 3, 3}},     {-500, 5000, 16, {0, 84, 16, 16}},
        {100, 50, 1000, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        const ImageSample sample = ImageSample::Cut(png, 200, 100, c.x, c.y, c.edge);
        EXPECT_EQ(sample.Region(), c.region) << c.x << "," << c.y << " edge " << c.edge;
        EXPECT_EQ(sample.SourceWidth(), 200);
        EXPECT_EQ(sample.SourceHeight(), 100);
        EXPECT_EQ(sample.BytesPerPixel(), 4);
        // An ASSERT, because the lines below index into the pixels and must not run on a buffer of
        // the wrong size.
        ASSERT_EQ(sample.Pixels().size(), static_cast<std::size_t>(c.region.Width * c.region.Height * 4));
        // Rows top first, without gaps: the first and last pixel tell their place.
        EXPECT_EQ(sample.Pixels()[0], c.region.X);
        EXPECT_EQ(sample.Pixels()[1], c.region.Y);
        // The last pixel starts four bytes before the end. In the row with x = 190 its red value
        // must be 72 + 128 - 1 = 199.
        const std::size_t last = sample.Pixels().size() - 4;
        EXPECT_EQ(sample.Pixels()[last], c.region.X + c.region.Width - 1);
        EXPECT_EQ(sample.Pixels()[last + 1], c.region.Y + c.region.Height - 1);
    }
}

// A calm view compresses far beyond what a bomb check of other images
// allows; what the screen's size bounds is read.
TEST(ImageSampleTest, AFlatCaptureOfTheScreenIsSampledAndALargerFileRefused) {
    const std::vector<uint8_t> flat =
        RawImage(std::vector<uint8_t>(1024 * 768 * 4, 40), RawImageFormat::Rgba32, 1024, 768).EncodePng();
    // Makes sure the capture really is an extreme case: 3,145,728 raw bytes must pack into less
    // than a 400th of that, at most 7,864 bytes.
    ASSERT_LT(flat.size() * 400, std::size_t{1024 * 768 * 4});
    const ImageSample sample = ImageSample::Cut(flat, 1024, 768, 512, 384, 128);
    // 512 - 64 = 448 and 384 - 64 = 320; the square fits, so nothing is moved.
    EXPECT_EQ(sample.Region(), IntRect(448, 320, 128, 128));
    EXPECT_EQ(sample.Pixels().front(), 40);
    // The image is larger than the stated screen and fails as FormatError, while the mismatches in
    // the next test state a screen larger than the image and give InvalidDataError.
    EXPECT_THROW(ImageSample::Cut(flat, 512, 384, 0, 0, 16), FormatError);
    EXPECT_THROW(ImageSample::Cut(flat, 0, 768, 0, 0, 16), InvalidDataError);
}

TEST(ImageSampleTest, UnusableCapturesAreReadingProblems) {
    const std::vector<uint8_t> png = Capture(20, 10);
    EXPECT_THROW(ImageSample::Cut({}, 20, 10, 0, 0, 4), InvalidDataError);
    EXPECT_THROW(ImageSample::Cut(png, 21, 10, 0, 0, 4), InvalidDataError); // another size
    EXPECT_THROW(ImageSample::Cut(png, 20, 10, 0, 0, 0), InvalidDataError);
    // A screen whose bytes would not fit in 64 bits is another size too.
    for (const int32_t side : {int32_t{1} << 30, std::numeric_limits<int32_t>::max()})
        EXPECT_THROW(ImageSample::Cut(png, side, side, 0, 0, 4), InvalidDataError);
    // Half of the file still begins as a PNG, so the failure comes from decoding and not from the
    // check for an empty buffer.
    const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_THROW(ImageSample::Cut(cut, 20, 10, 0, 0, 4), FormatError); // the decoder's own error
    try {
        // Four different numbers make the order in the message testable: the capture's own 20 and
        // 10 come before the stated 30 and 40.
        ImageSample::Cut(png, 30, 40, 0, 0, 4);
        ADD_FAILURE();
    } catch (const InvalidDataError& error) {
        const std::string message = error.what();
        EXPECT_LT(message.find("20"), message.find("10"));
        EXPECT_LT(message.find("10"), message.find("30"));
        EXPECT_LT(message.find("30"), message.find("40"));
    }
}

// The source size is fixed at 100x100. Callers pass width * height * bytesPerPixel bytes, for
// example 2 * 2 * 4 = 16.
ImageSample Sample(IntRect region, std::vector<uint8_t> pixels, int32_t bytesPerPixel = 4) {
    return ImageSample(100, 100, bytesPerPixel, region, std::move(pixels));
}

TEST(ImageSampleTest, CountsThePixelsThatDifferInAnyByte) {
    const std::vector<uint8_t> base = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 0, 0, 0, 0};
    // Byte 3 is the alpha of pixel 0, so one pixel differs. In the second copy bytes 4 and 14
    // belong to pixels 1 and 3, so two differ.
    std::vector<uint8_t> alpha = base;
    alpha[3] = 254;
    std::vector<uint8_t> two = base;
    two[4] = 0;
    two[14] = 1;
    // Regions at different places compare by shape alone.
    const ImageSample a = Sample({0, 0, 2, 2}, base);
    EXPECT_EQ(ImageSample::CountChanged(&a, &a), 0);
    // The temporary sample lives until the full expression ends, so the raw pointer is valid
    // during the call.
    EXPECT_EQ(ImageSample::CountChanged(&a, std::make_unique<ImageSample>(Sample({5, 9, 2, 2}, alpha)).get()), 1);
    const ImageSample b = Sample({1, 1, 2, 2}, two);
    EXPECT_EQ(ImageSample::CountChanged(&a, &b), 2);
    const ImageSample empty = Sample({0, 0, 0, 0}, {});
    EXPECT_EQ(ImageSample::CountChanged(&empty, &empty), 0);

    // Both samples also hold four pixels, so an equal pixel count is not enough: width, height and
    // bytes per pixel have to match.
    const ImageSample wide = Sample({0, 0, 4, 1}, base);
    const ImageSample rgb = Sample({0, 0, 2, 2}, std::vector<uint8_t>(base.begin(), base.begin() + 12), 3);
    EXPECT_THROW(ImageSample::CountChanged(&a, &wide), InvalidDataError);
    EXPECT_THROW(ImageSample::CountChanged(&a, &rgb), InvalidDataError);
    EXPECT_THROW(ImageSample::CountChanged(&a, nullptr), InvalidDataError);
}

} // namespace ImageSampleTests
} // namespace Veltor::Yarv2
