/*
 * Renders glyphs from a real font and checks their pixel size, bitmap layout, position and
 * advance. It also covers what comes back when a glyph cannot be rendered or would be far too
 * large, and which errors bad font bytes and a disposed face raise. Tests load the font anew
 * through FontBytes and compare whole glyphs with SameGlyph.
 */
#include "Veltor.Platforms.Default/Fonts/GlyphRasteriser.h"

#include "TestSupport/Files/FileText.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor::Platforms {
namespace GlyphRasteriserTests {

constexpr const char* DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A missing font is recorded as a failure with the package to install, but the empty bytes are
// still returned. The rasteriser's constructor then throws ContentError on them, so the test stops
// there.
std::vector<uint8_t> FontBytes() {
    std::string text = Veltor::Testing::ReadFileText(DejaVuSans);
    if (text.empty()) ADD_FAILURE() << DejaVuSans << " is missing (package fonts-dejavu-core)";
    return {text.begin(), text.end()};
}

bool SameGlyph(const GlyphBitmap& a, const GlyphBitmap& b) {
    return a.Offset == b.Offset && a.Size == b.Size && a.Advance == b.Advance && a.Data == b.Data;
}

// 16 * 1.5 is 24 exactly, while 16 * 1.49 = 23.84 must drop to 23; rounding to the nearest would
// give 24.
TEST(GlyphRasteriserTest, ThePixelSizeIsSizeTimesScaleTruncated) {
    GlyphRasteriser face(FontBytes());
    GlyphBitmap at24 = face.Rasterise(u'M', 24, 1.0f);
    GlyphBitmap at23 = face.Rasterise(u'M', 23, 1.0f);
    // If both sizes gave the same glyph, the comparisons below would prove nothing.
    ASSERT_FALSE(SameGlyph(at24, at23));

    EXPECT_TRUE(SameGlyph(face.Rasterise(u'M', 16, 1.5f), at24));
    EXPECT_TRUE(SameGlyph(face.Rasterise(u'M', 16, 1.49f), at23));
}

TEST(GlyphRasteriserTest, AGlyphIsRowsOfSizeXCoverageBytesAboveTheBaseline) {
    GlyphRasteriser face(FontBytes());
    GlyphBitmap a = face.Rasterise(u'A', 20, 1.0f);
    ASSERT_GT(a.Size.X, 0);
    ASSERT_GT(a.Size.Y, 0);
    // Rows are packed without padding, so the start of a row is its index times Size.X.
    EXPECT_EQ(a.Data.size(), static_cast<std::size_t>(a.Size.X) * static_cast<std::size_t>(a.Size.Y));
    EXPECT_LT(a.Offset.Y, 0); // the top of the bitmap lies above the pen
    EXPECT_GT(a.Advance, 0.0f);
    EXPECT_EQ(*std::max_element(a.Data.begin(), a.Data.end()), 255);

    // The bottom row of an 'A' touches the baseline at its two feet only.
    auto bottom = a.Data.end() - a.Size.X;
    // The middle column of the last row lies between the feet, so it must be empty. Rows stored
    // bottom up would put the tip of the letter here.
    EXPECT_EQ(bottom[a.Size.X / 2], 0);
}

TEST(GlyphRasteriserTest, ASpaceHasNoBitmapButAnAdvance) {
    GlyphRasteriser face(FontBytes());
    GlyphBitmap space = face.Rasterise(u' ', 16, 1.0f);
    EXPECT_EQ(space.Size, Int2Pair(0, 0));
    EXPECT_TRUE(space.Data.empty());
    EXPECT_GT(space.Advance, 0.0f);
}

// A failed render is no exception: callers get a glyph with no advance, so text layout can go on.
TEST(GlyphRasteriserTest, AGlyphFreeTypeCannotRenderGivesTheBlankGlyph) {
    GlyphRasteriser face(FontBytes());
    // Far beyond what FreeType's rasteriser can render.
    GlyphBitmap blank = face.Rasterise(u'A', 100000, 1.0f);
    EXPECT_TRUE(SameGlyph(blank, GlyphRasteriser::BlankGlyph));
    EXPECT_EQ(blank.Advance, 0.0f);
}

// A broken font's glyphs thousands of pixels a side at a few pixels: FreeType
// would render each into a bitmap of about a hundred megabytes.
TEST(GlyphRasteriserTest, AGlyphFarLargerThanThePixelSizeGivesTheBlankGlyph) {
    const std::string text =
        Veltor::Testing::ReadFileText(VELTOR_SOURCE_DIR "/fuzz/corpus/FontRasterise/glyph-of-thousands-of-pixels");
    ASSERT_FALSE(text.empty());
    GlyphRasteriser broken(std::vector<uint8_t>(text.begin(), text.end()));
    for (char16_t character : {u'A', u'g', u'\u00e9', u'\u4e2d'})
        for (int32_t pixels : {1, 12, 40}) {
            const GlyphBitmap glyph = broken.Rasterise(character, pixels, 1.0f);
            // The bound grows with the requested size: 80 at 1 pixel, 256 at 12 and 704 at 40. A
            // blank glyph passes too.
            EXPECT_LE(glyph.Size.X, 16 * pixels + 64);
            EXPECT_LE(glyph.Size.Y, 16 * pixels + 64);
        }
    // Large glyphs of a sound font still render.
    GlyphRasteriser face(FontBytes());
    // Guards against a size limit so tight that it also rejects large glyphs which are legitimate.
    const GlyphBitmap large = face.Rasterise(u'M', 400, 1.0f);
    EXPECT_GT(large.Size.X, 200);
    EXPECT_EQ(large.Data.size(), static_cast<std::size_t>(large.Size.X) * static_cast<std::size_t>(large.Size.Y));
}

// Covers both no bytes at all and bytes that have a length but no font structure; the constructor
// itself must throw.
TEST(GlyphRasteriserTest, BytesThatAreNoFontAreAContentError) {
    EXPECT_THROW(GlyphRasteriser(std::vector<uint8_t>{}), ContentError);
    EXPECT_THROW(GlyphRasteriser(std::vector<uint8_t>(64, 0x5A)), ContentError);
}

TEST(GlyphRasteriserTest, DisposingTwiceReleasesOnceAndLaterUseIsRefused) {
    GlyphRasteriser face(FontBytes());
    face.Dispose();
    face.Dispose();
    EXPECT_THROW(face.Rasterise(u'A', 16, 1.0f), ObjectDisposedError);
}

} // namespace GlyphRasteriserTests
} // namespace Veltor::Platforms
