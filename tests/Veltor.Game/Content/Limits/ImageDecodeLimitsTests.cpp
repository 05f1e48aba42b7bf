/*
 * Checks the decode limits as an immutable value: its presets, its validation and its copies.
 * Presets are shared instances, so comparing the pointers tests identity and comparing the
 * dereferenced objects tests the values. The constructor names the offending parameter when a
 * limit is not positive.
 */
#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace ImageDecodeLimitsTests {

TEST(ImageDecodeLimits, PresetsDifferOnlyInTheCompressionRatio) {
    const ImageDecodeLimits& d = *ImageDecodeLimits::Default();
    EXPECT_EQ(d.MaxDimension(), 4096);
    // The limits fit together: 4096 * 4096 = 16777216 pixels, and four times that is the 67108864
    // decoded bytes.
    EXPECT_EQ(d.MaxPixels(), 16777216);
    EXPECT_EQ(d.MaxDecodedBytes(), 67108864);
    EXPECT_EQ(d.MaxChunks(), 4096);
    EXPECT_EQ(d.MaxCompressedBytes(), 33554432);
    EXPECT_EQ(d.MaxCompressionRatio(), 100);
    EXPECT_EQ(ImageDecodeLimits::Alternate()->MaxCompressionRatio(), 512);

    EXPECT_EQ(ImageDecodeLimits::Default(), ImageDecodeLimits::Default()); // one shared instance
    // Two separate instances with equal fields, so the pointers differ while values and hashes
    // agree.
    EXPECT_NE(ImageDecodeLimits::Alternate(), ImageDecodeLimits::SheetImages());
    EXPECT_EQ(*ImageDecodeLimits::Alternate(), *ImageDecodeLimits::SheetImages());
    EXPECT_EQ(ImageDecodeLimits::Alternate()->Hash(), ImageDecodeLimits::SheetImages()->Hash());
    EXPECT_NE(*ImageDecodeLimits::Default(), *ImageDecodeLimits::Alternate());
    EXPECT_EQ(ImageDecodeLimits(4096, 16777216, 67108864, 4096, 33554432, 512), *ImageDecodeLimits::SheetImages());
}

TEST(ImageDecodeLimits, EveryLimitMustBePositive) {
    // Must keep the order of the constructor's parameters, since `field` indexes both.
    const char* names[] = {"maxDimension", "maxPixels",          "maxDecodedBytes",
                           "maxChunks",    "maxCompressedBytes", "maxCompressionRatio"};
    for (int field = 0; field < 6; ++field) {
        SCOPED_TRACE(names[field]);
        try {
            // Spoils one argument per pass. For field 2 the call is (1, 1, -5, 1, 1, 1), so the
            // error must name "maxDecodedBytes". Zero and negative values are both covered.
            ImageDecodeLimits(field == 0 ? 0 : 1, field == 1 ? 0 : 1, field == 2 ? -5 : 1, field == 3 ? 0 : 1,
                              field == 4 ? 0 : 1, field == 5 ? -1 : 1);
            FAIL() << "accepted";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), names[field]);
        }
    }
    // 2^40 does not fit in 32 bits, so its unchanged return shows that the check works on the full
    // int64 value.
    EXPECT_EQ(ImageDecodeLimits::RequirePositive(int64_t{1} << 40, "x"), int64_t{1} << 40);
    EXPECT_THROW(ImageDecodeLimits::RequirePositive(0, "x"), ArgumentOutOfRangeError);
}

TEST(ImageDecodeLimits, CopyAndTextForm) {
    const auto copy = ImageDecodeLimits::Default()->Copy();
    EXPECT_NE(copy, ImageDecodeLimits::Default());
    EXPECT_EQ(*copy, *ImageDecodeLimits::Default());
    EXPECT_EQ(copy->ToString(), "ImageDecodeLimits { maxDimension = 4096, maxPixels = 16777216, "
                                "maxDecodedBytes = 67108864, maxChunks = 4096, maxCompressedBytes = 33554432, "
                                "maxCompressionRatio = 100 }");
}

} // namespace ImageDecodeLimitsTests
} // namespace Veltor
