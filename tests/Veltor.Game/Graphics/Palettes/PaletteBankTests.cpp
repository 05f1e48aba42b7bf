/*
 * Checks how the palette bank lays named palettes out as rows of bytes and when those rows change.
 * The fixture makes a renderer before a test body runs. Test palettes hold one colour in all 256
 * entries, so one sample tells which palette a row holds. Tests add palettes, then read rows back
 * from the bank's buffers or from the texture that ApplyModifiers fills.
 */
#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Graphics/Palettes/PaletteModifier.h"
#include "Veltor.Game/Graphics/Palettes/ReadOnlyPalette.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Graphics/RendererFixture.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace PaletteBankTests {

// The vector behind the span dies on return, so the palette has to keep its own copy of the
// colours.
std::shared_ptr<FixedPalette> Solid(uint32_t colour) {
    std::vector<uint32_t> colours(256, colour);
    return std::make_shared<FixedPalette>(std::span<const uint32_t>(colours));
}

uint32_t RowColour(const PaletteBank& bank, int32_t row, int32_t index) {
    // A row is 256 colours of 4 bytes. Row 1, index 7 starts at byte 1024 + 28 = 1052.
    std::span<const uint8_t> b = bank.ColourBuffer().subspan(static_cast<std::size_t>(row) * 1024 + index * 4, 4);
    // Put together by shifts, lowest byte first, so the result doesn't depend on the byte order of
    // the machine running the test.
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

class PaletteBankTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
    }
};

TEST_F(PaletteBankTest, RowsStartAtOneAndGrowByPowersOfTwo) {
    PaletteBank bank;
    // Row 8 takes 16 rows and row 16 takes 32: a world of a few players
    // with their palettes reaches them.
    int32_t expectedRows[] = {2, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32, 32};
    // Row 0 belongs to no palette, so n palettes need n + 1 rows, rounded up to a power of two.
    // The third palette fills row 3 of 4, and the fourth, in row 4, forces 8.
    for (int i = 0; i < 17; ++i) {
        bank.AddPalette(std::string(1, static_cast<char>('A' + i)), Solid(0xFF000001u + i), false);
        EXPECT_EQ(bank.GetPaletteIndex(std::string(1, static_cast<char>('A' + i))), i + 1);
        EXPECT_EQ(bank.Rows(), expectedRows[i]);
        EXPECT_EQ(bank.ColourBuffer().size(), static_cast<std::size_t>(expectedRows[i]) * 1024);
        // ParamBuffer counts floats, eight to a row, while ColourBuffer counts bytes.
        EXPECT_EQ(bank.ParamBuffer().size(), static_cast<std::size_t>(expectedRows[i]) * 8);
    }
    EXPECT_EQ(RowColour(bank, 0, 0), 0u);
    EXPECT_EQ(RowColour(bank, 1, 0), 0xFF000001u);
    // The fourth palette went in at 8 rows, so its last entry must survive the growth to 16 and
    // then 32.
    EXPECT_EQ(RowColour(bank, 4, 255), 0xFF000004u);
    EXPECT_THROW(bank.AddPalette("A", Solid(0), false), ArgumentError);
    EXPECT_THROW(bank.GetPaletteIndex("Z"), KeyNotFoundError);
    EXPECT_THROW(bank.GetPalette("Z"), KeyNotFoundError);
    EXPECT_THROW(bank.ReplacePalette("Z", *Solid(0)), KeyNotFoundError);
    EXPECT_TRUE(bank.Contains("C"));
}

TEST_F(PaletteBankTest, ModifiersRewriteTheWorkingCopyForOneFrame) {
    PaletteBank bank;
    auto base = Solid(0xFF101010u);
    bank.AddPalette("player", base, true);
    // Added with true, the palette's row still reads zero until ApplyModifiers or CommitAll runs.
    EXPECT_EQ(RowColour(bank, 1, 7), 0u);
    EXPECT_NE(dynamic_cast<const ReadOnlyPalette*>(bank.GetPalette("player").get()), nullptr);

    struct Flash final : PaletteModifier {
        void ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) override {
            palettes.Get("player")->Set(7, 0xFFFFFFFFu);
        }
    } flash;
    PaletteModifier* modifiers[] = {&flash};
    bank.ApplyModifiers(modifiers);
    auto* texture = static_cast<Testing::RecordingTexture*>(bank.ColourTexture().get());
    EXPECT_EQ(texture->size, Int2Pair(256, 2));
    // Byte 1052 is the lowest byte of entry 7 in row 1. The base colour has 0x10 there, so 0xFF
    // can only come from the modifier.
    EXPECT_EQ(texture->bytes[1024 + 7 * 4], 0xFF);
    // The modifier wrote to the working copy, so GetPalette still reports the base colour.
    EXPECT_EQ(bank.GetPalette("player")->ColourAt(7), 0xFF101010u);
    EXPECT_EQ(static_cast<Testing::RecordingTexture*>(bank.ParamTexture().get())->size, Int2Pair(2, 2));

    // CommitAll puts the base colours back into the buffer, which undoes the flash.
    bank.CommitAll();
    EXPECT_EQ(RowColour(bank, 1, 7), 0xFF101010u);
    bank.ReplacePalette("player", *Solid(0xFF202020u));
    EXPECT_EQ(RowColour(bank, 1, 0), 0xFF202020u);
    EXPECT_EQ(bank.GetPalette("player")->ColourAt(0), 0xFF202020u);
}

TEST_F(PaletteBankTest, ParametersCountOnlyThroughTheirWeights) {
    PaletteBank bank;
    bank.AddPalette("a", Solid(0), false);
    // With a last argument of 0 the palette counts as having no parameters, although the first
    // three values are not zero.
    bank.SetParameters("a", 1, 0.5f, 0.25f, 0, 0);
    EXPECT_FALSE(bank.HasParameters("a"));
    bank.SetParameters("a", 1, 0.5f, 0.25f, 0, 0.5f);
    EXPECT_TRUE(bank.HasParameters("a"));
    // The first palette sits in row 1, so its parameters start at float 8.
    std::span<const float> row = bank.ParamBuffer().subspan(8, 8);
    EXPECT_EQ(row[1], 0.5f);
    EXPECT_EQ(row[4], 1.0f);
    EXPECT_EQ(row[6], 0.25f);
    EXPECT_EQ(row[7], 0.0f);
    EXPECT_THROW(bank.SetParameters("b", 0, 0, 0, 0, 0), KeyNotFoundError);
    bank.Dispose();
    EXPECT_TRUE(bank.ColourTexture()->IsDisposed());
}

} // namespace PaletteBankTests
} // namespace Veltor
