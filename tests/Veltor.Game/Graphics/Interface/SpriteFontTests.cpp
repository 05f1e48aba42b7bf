/*
 * Tests fonts from a single glyph up to the renderer's whole font table, using a fake platform
 * whose glyphs are plain boxes 3 wide and 4 high. Text drawn through a font lands in the screen
 * batch as four vertices a glyph, and the tests read positions and colours back from there.
 * Advances are in device pixels while measurements and positions are in text units, so the device
 * scale divides one into the other. The later tests build the table from a manifest, replace it,
 * and make loading fail part way.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Graphics/Interface/FontsSection.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Interface/SpriteFont.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SpriteFontTests {

class SpriteFontTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        renderer = &MakeRenderer();
        glyphs = SheetBuilder::CreateWithSize(4, 256, 1);
    }
    // The bytes are no real font; the fake platform makes a box face whatever they hold here. Size
    // and ascent matter, since their difference is the top offset.
    std::unique_ptr<SpriteFont> MakeFont(int32_t size, float scale, int32_t ascent = 10) {
        return std::make_unique<SpriteFont>(platform, "box.ttf", std::vector<uint8_t>{1, 2, 3}, size, ascent, *glyphs,
                                            scale);
    }
    // Gives the face of the font made last, so a font must exist first, and making another one
    // changes the answer.
    Testing::BoxFont& Face() { return *platform.fonts.back(); }
    // Covers everything drawn since the batch was last flushed, so indices keep counting across
    // several draw calls.
    std::span<SpriteVertex> Drawn() {
        return renderer->ScreenBatch().Vertices().first(renderer->ScreenBatch().VertexCount());
    }

    // Not owned here; it points at the renderer that SetUp obtains from the base fixture.
    QuadBatchRenderer* renderer = nullptr;
    std::unique_ptr<SheetBuilder> glyphs;
};

TEST_F(SpriteFontTest, MeasureRoundsTheWidestLineUpAndCountsLines) {
    // Set before MakeFont so that the new face has these advances from the start.
    platform.onFont = [](Testing::BoxFont& face) {
        face.advances[u'a'] = 7.0f;
        face.advances[u'b'] = 8.0f;
        face.advances[u' '] = 5.0f;
    };
    auto font = MakeFont(30, 2.0f);
    // Empty text has no width but still counts as one line of 30.
    EXPECT_EQ(font->Measure(""), Int2Pair(0, 30));
    // 7 + 8 = 15 device pixels, or 7.5 units at scale 2, rounded up to 8.
    EXPECT_EQ(font->Measure("ab"), Int2Pair(8, 30));
    // A space draws nothing and still takes its room.
    EXPECT_EQ(font->Measure("a b"), Int2Pair(10, 30));
    EXPECT_EQ(font->Measure("ab\na"), Int2Pair(8, 60));
    EXPECT_EQ(font->LineWidth(u""), 0.0f);
    // Size 30 less ascent 10.
    EXPECT_EQ(font->TopOffset(), 20);
}

TEST_F(SpriteFontTest, GlyphsStartOnWholeDevicePixels) {
    platform.onFont = [](Testing::BoxFont& face) {
        face.advances[u'a'] = 6.5f;
        face.advances[u'b'] = 6.4f;
    };
    auto font = MakeFont(30, 1.0f);
    font->DrawText("a", ArgbColor::White, 10.3f, 0);
    font->DrawText("a", ArgbColor::White, 10.6f, 0);
    font->DrawText("aaa", ArgbColor::White, 0, 0);
    font->DrawText("bb", ArgbColor::White, 0, 0);
    std::span<SpriteVertex> v = Drawn();
    // Seven glyphs in all: two single ones, then three, then two. The third call therefore starts
    // at vertex 8 and the fourth at 20.
    ASSERT_EQ(v.size(), 28u);
    EXPECT_EQ(v[0].X, 10.0f);
    EXPECT_EQ(v[0].Y, 26.0f); // baseline 30, glyph top 4 above it
    EXPECT_EQ(v[4].X, 11.0f);
    EXPECT_EQ(v[12].X, 7.0f);
    // Rounding is done glyph by glyph. Summing the raw advances would put the third glyph at 13,
    // but each step of 6.5 ends on the next whole pixel, giving 7 and then 14.
    EXPECT_EQ(v[16].X, 14.0f);
    EXPECT_EQ(v[24].X, 6.0f);
    EXPECT_EQ(v[0].R, 1.0f);
    EXPECT_EQ(v[0].Attributes & 7u, 2u);
}

TEST_F(SpriteFontTest, ALineFeedStartsTheNextLineAtX) {
    auto font = MakeFont(30, 1.0f);
    font->DrawText("a\na", ArgbColor(0xFF336699u), 5, 0);
    std::span<SpriteVertex> v = Drawn();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[4].X, 5.0f);
    // One line of 30 below the first glyph's top at 26.
    EXPECT_EQ(v[4].Y, 56.0f);
    EXPECT_FLOAT_EQ(v[0].G, 0x66 / 255.0f);
}

TEST_F(SpriteFontTest, SmallFontsMakeThePrintableGlyphsAtOnce) {
    auto small = MakeFont(24, 1.0f);
    // The 95 characters from space to tilde. Size 24 is the largest made in advance; at 25 each
    // glyph waits until it is asked for.
    EXPECT_EQ(Face().rasterised.size(), 95u);
    auto large = MakeFont(25, 1.0f);
    EXPECT_TRUE(Face().rasterised.empty());
    large->SetScale(2.0f);
    large->Glyph(u'x');
    // The scale set just before is used for rasterising, not the 1.0 the font was built with.
    EXPECT_EQ(Face().rasterised.back(), std::make_pair(u'x', 2.0f));
    // A space has no pixels and draws nothing.
    EXPECT_FALSE(large->Glyph(u' ').Sprite.has_value());
    auto indexed = SheetBuilder::CreateWithSize(1, 64, 1);
    // A builder with one channel can't hold four-byte glyph pixels, so the constructor refuses it.
    EXPECT_THROW(SpriteFont(platform, "box.ttf", {}, 12, 10, *indexed, 1.0f), ArgumentError);
}

TEST_F(SpriteFontTest, GlyphCoverageGoesIntoAllFourBytes) {
    auto font = MakeFont(30, 1.0f);
    const SpriteFrame& sprite = *font->Glyph(u'q').Sprite;
    std::span<uint8_t> data = sprite.GetSheet()->Data();
    // Sheets from the fixture's builder are 256 pixels wide with four bytes a pixel.
    std::size_t at = (static_cast<std::size_t>(sprite.Bounds().X) + sprite.Bounds().Y * 256u) * 4;
    EXPECT_EQ(data[at], 255);
    EXPECT_EQ(data[at + 3], 255);
    EXPECT_TRUE(sprite.GetSheet()->IsDirty());
}

TEST_F(SpriteFontTest, OutlinesShadowsAndContrast) {
    auto font = MakeFont(30, 1.5f);
    font->DrawTextWithShadow("a", ArgbColor::White, ArgbColor::Black, 1, 0, 0);
    std::span<SpriteVertex> v = Drawn();
    ASSERT_EQ(v.size(), 8u);
    // One device pixel: 2/3 of a text unit.
    EXPECT_FLOAT_EQ(v[0].X - v[4].X, 2.0f / 3.0f);
    // The shadow comes first in the batch, so the text drawn after it lies on top.
    EXPECT_EQ(v[0].R, 0.0f);

    const SpriteFrame& outline = font->OutlineGlyph(u'a', 1);
    // The 3 by 4 box grows by the outline's 1 pixel on every side.
    EXPECT_EQ(outline.Bounds().Size(), Int2Pair(5, 6));
    // Empties the batch, so the next vertices count from 0 again.
    renderer->Flush();
    font->DrawTextWithOutline("a", ArgbColor::White, ArgbColor::Black, 1, 0, 0);
    std::span<SpriteVertex> w = Drawn();
    ASSERT_EQ(w.size(), 8u);
    // The outline is also drawn first and starts one device pixel left of the glyph, to make room
    // for its border.
    EXPECT_FLOAT_EQ(w[4].X - w[0].X, 1.0f / 1.5f);

    // Pure red counts as light enough for black text. A plain average of the channels, 85 of 255,
    // would have picked white, so the weighing matters here.
    EXPECT_EQ(SpriteFont::PickContrastColour(ArgbColor(0xFFFF0000u), ArgbColor::Black, ArgbColor::White),
              ArgbColor::Black);
    EXPECT_EQ(SpriteFont::PickContrastColour(ArgbColor(0xFF000080u), ArgbColor::Black, ArgbColor::White),
              ArgbColor::White);
    EXPECT_EQ(SpriteFont::PickContrastColour(ArgbColor::White, ArgbColor::Black, ArgbColor::White), ArgbColor::Black);
}

TEST_F(SpriteFontTest, OutlineKernelIsAnAntiAliasedDisc) {
    // Radius 1 gives a 3 by 3 grid stored row by row, with index 4 as its centre.
    std::vector<float> kernel = SpriteFont::BuildOutlineKernel(1);
    ASSERT_EQ(kernel.size(), 9u);
    EXPECT_NEAR(kernel[4], 1.0f, 1e-5f);
    // The corners count the samples (1 - i/5, 1 - j/5) within distance 1.
    int inside = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            float x = 1 - i / 5.0f, y = 1 - j / 5.0f;
            // Points such as (0.8, 0.6) lie right on the circle, where float rounding decides, so
            // the count is computed instead of written down as 15.
            inside += x * x + y * y <= 1.0f;
        }
    EXPECT_NEAR(kernel[0], 0.04f * inside, 1e-5f);
    EXPECT_NEAR(kernel[1], 0.04f * 25, 1e-5f);
    std::vector<float> three = SpriteFont::BuildOutlineKernel(3);
    // Radius 3 gives a 7 by 7 grid, so row 3, column 3 is the centre. The corner's nearest sample,
    // (2.2, 2.2), is about 3.11 away and stays outside.
    EXPECT_EQ(three[3 * 7 + 3], 1.0f);
    EXPECT_EQ(three[0], 0.0f);
}

TEST_F(SpriteFontTest, RotatedTextRunsAlongTheAngle) {
    auto font = MakeFont(30, 1.0f);
    font->DrawRotatedText("a", ArgbColor::White, 100, 100, 0);
    std::span<SpriteVertex> v = Drawn();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].X, 100.0f);
    // At angle 0 the layout matches plain text: the glyph top is again 26 below the given y.
    EXPECT_EQ(v[0].Y, 126.0f);
    EXPECT_EQ(v[2].X, 103.0f);
}

// Large leaves out its ascent on purpose, so the tests can see the default taken from its size.
constexpr std::string_view FontManifest = R"(Packages: Default
ContextObject: Nothing
FontsSection:
    SheetSize: 128
    Fonts:
        Small:
            File: small.ttf
            Size: 12
            Ascent: 10
        Large:
            File: large.ttf
            Size: 30
)";

std::unique_ptr<ContentManifest> ManifestWith(std::string_view text) {
    return std::make_unique<ContentManifest>("p", Testing::Package("p", {{"manifest.yaml", std::string(text)}}),
                                             "manifest.yaml");
}

TEST_F(SpriteFontTest, InitializeFontsBuildsTheTableInSectionOrderAndRegistersOnce) {
    auto manifest = ManifestWith(FontManifest);
    Testing::MemoryFileSystem files{{"small.ttf", "s"}, {"large.ttf", "l"}};
    renderer->InitializeFonts(*manifest, files);
    ASSERT_EQ(renderer->Fonts().Count(), 2u);
    EXPECT_EQ(renderer->Fonts().At(0).first, "Small");
    EXPECT_EQ(renderer->Font("Large")->Size(), 30);
    EXPECT_EQ(renderer->Font("Large")->TopOffset(), 0);
    EXPECT_EQ(renderer->FontSheetBuilder()->Current()->Size(), Int2Pair(128, 128));
    SpriteFont* first = renderer->Font("Small");
    renderer->InitializeFonts(*manifest, files);
    // Old fonts stay in place until the new table is complete, so the two addresses can't
    // coincide.
    EXPECT_NE(renderer->Font("Small"), first);
    EXPECT_TRUE(*platform.fontsDisposed[0]);
    // Two calls leave a single handler; a second one would apply each scale change twice.
    EXPECT_EQ(Window().scaleHandlers.size(), 1u);

    // A fresh queue holds back what the handler posts, so the test can look at the scale before
    // and after it runs.
    ReplaceSharedDelayedActionQueue();
    Window().scaleHandlers[0](1, 1, 1, 1.5f);
    Window().scaleHandlers[0](1, 1.5f, 1, 2.0f);
    EXPECT_EQ(renderer->Font("Small")->DeviceScale(), 1.0f);
    RunDueDelayedActions();
    // Both changes arrived before the queue ran, and the fonts end at the latest scale.
    EXPECT_EQ(renderer->Font("Small")->DeviceScale(), 2.0f);
    EXPECT_EQ(renderer->Font("Large")->DeviceScale(), 2.0f);
}

TEST_F(SpriteFontTest, ABadFontNamesItselfAndKeepsTheOldTable) {
    auto manifest = ManifestWith(FontManifest);
    Testing::MemoryFileSystem files{{"small.ttf", "s"}, {"large.ttf", "l"}};
    renderer->InitializeFonts(*manifest, files);
    SpriteFont* kept = renderer->Font("Large");
    SheetBuilder* keptSheets = renderer->FontSheetBuilder();

    Testing::MemoryFileSystem missing{{"small.ttf", "s"}};
    try {
        renderer->InitializeFonts(*manifest, missing);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Large"), std::string::npos);
    }
    EXPECT_EQ(renderer->Font("Large"), kept);
    EXPECT_EQ(renderer->FontSheetBuilder(), keptSheets);
    // Small had already loaded when Large failed; that half-built font must be disposed, not
    // leaked.
    EXPECT_TRUE(*platform.fontsDisposed.back());

    // The fake platform rejects this content, so here the file is found but the font can't be
    // made.
    Testing::MemoryFileSystem refused{{"small.ttf", "refuse"}, {"large.ttf", "l"}};
    EXPECT_THROW(renderer->InitializeFonts(*manifest, refused), ContentError);
    EXPECT_EQ(renderer->Font("Large"), kept);
}

TEST(FontsSectionTest, ReadsDefinitionsAndRefusesBadOnes) {
    auto section = FontsSection::Of(*ManifestWith(FontManifest));
    EXPECT_EQ(section->SheetSize, 128);
    EXPECT_EQ(section->Fonts.Get("Large").Ascent, 30);
    EXPECT_EQ(section->Fonts.Get("Small").File, "small.ttf");
    EXPECT_TRUE(FontsSection::Of(*ManifestWith("Packages: Default\nContextObject: Nothing\n"))->Fonts.Empty());
    // The body is spliced in under FontsSection, so its lines need at least four spaces of indent.
    auto bad = [](std::string_view body) {
        return FontsSection::Of(*ManifestWith(
            std::string("Packages: Default\nContextObject: Nothing\nFontsSection:\n") + std::string(body)));
    };
    EXPECT_THROW(bad("    SheetSize: 100\n"), ContentError);
    EXPECT_THROW(bad("    Fonts:\n        A:\n            Size: 12\n"), ContentError);
    EXPECT_THROW(bad("    Fonts:\n        A:\n            File: a.ttf\n            Size: 0\n"), ContentError);
}

} // namespace SpriteFontTests
} // namespace Veltor
