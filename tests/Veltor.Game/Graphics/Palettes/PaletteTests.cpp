/*
 * Tests fixed palettes made from streams, files, colour lists and remaps, then editable palettes,
 * their read-only views and hue remapping. FileOf and Read build a palette file in memory and pass
 * it through the stream constructor, so most cases need no file on disk. Expected colours are
 * written as 0xAARRGGBB words. The cases also pin down the edges: short input, too many colours,
 * indices outside 0 to 255 and output that doesn't fit.
 */
#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/HueRemap.h"
#include "Veltor.Game/Graphics/Palettes/PaletteOps.h"
#include "Veltor.Game/Graphics/Palettes/ReadOnlyPalette.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/CloseCountingStream.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Veltor {
namespace PaletteTests {

using Testing::CloseCountingStream;

// The default length of 768 is 256 entries of three channel bytes.
std::vector<uint8_t> FileOf(uint8_t value, std::size_t length = 768) { return std::vector<uint8_t>(length, value); }

FixedPalette Read(std::vector<uint8_t> bytes, std::vector<int32_t> transparent = {}, std::vector<int32_t> shadow = {}) {
    return FixedPalette(std::make_unique<CloseCountingStream>(std::move(bytes)), transparent, shadow);
}

TEST(FixedPaletteTest, WidensSixBitChannelsToOpaqueColours) {
    EXPECT_EQ(Read(FileOf(63)).ColourAt(0), 0xFFFFFFFFu);
    EXPECT_EQ(Read(FileOf(63)).ColourAt(255), 0xFFFFFFFFu);
    EXPECT_EQ(Read(FileOf(0)).ColourAt(17), 0xFF000000u);
    // The six bits move up by two and the top two of them fill the gap: 32 gives 128 + 2 = 130,
    // and 63 gives 252 + 3 = 255. That way the largest input reaches full brightness.
    EXPECT_EQ(FixedPalette::WidenChannel(32), 130);
    EXPECT_EQ(FixedPalette::WidenChannel(63), 255);
    // Bytes above 63 keep only the low eight bits of the formula.
    EXPECT_EQ(FixedPalette::WidenChannel(200), static_cast<uint8_t>((200 << 2) | 0));
    std::vector<uint8_t> bytes = FileOf(0);
    // Entry 5 starts at byte 15, in the order red, green, blue. The values 32, 63 and 0 become
    // 0x82, 0xFF and 0x00.
    bytes[3 * 5] = 32;
    bytes[3 * 5 + 1] = 63;
    EXPECT_EQ(Read(bytes).ColourAt(5), 0xFF82FF00u);
}

TEST(FixedPaletteTest, TransparentThenShadowIndices) {
    FixedPalette palette = Read(FileOf(63), {0}, {4, 5});
    EXPECT_EQ(palette.ColourAt(0), 0u);
    EXPECT_EQ(palette.ColourAt(4), FixedPalette::ShadowColour);
    EXPECT_EQ(palette.ColourAt(5), 0x8C000000u);
    EXPECT_EQ(palette.ColourAt(6), 0xFFFFFFFFu);
    // An index in both lists ends up as shadow, because the shadow list is applied after the
    // transparent one.
    EXPECT_EQ(Read(FileOf(63), {0}, {0}).ColourAt(0), 0x8C000000u);
    EXPECT_THROW(Read(FileOf(63), {256}, {}), IndexOutOfRangeError);
    EXPECT_THROW(palette.ColourAt(-1), IndexOutOfRangeError);
}

TEST(FixedPaletteTest, ReadsOnly768BytesAndClosesTheStreamEitherWay) {
    // The 232 bytes past the palette must not cause an error.
    auto longStream = std::make_unique<CloseCountingStream>(FileOf(63, 1000));
    // The counter is fetched before the move, since longStream is null afterwards. Being shared,
    // it can still be read once the stream is gone.
    auto counter = longStream->Counter;
    FixedPalette palette(std::move(longStream), {}, {});
    // The palette is still alive here, so the constructor itself has closed the stream, exactly
    // once.
    EXPECT_EQ(counter->load(), 1);
    EXPECT_EQ(palette.ColourAt(255), 0xFFFFFFFFu);

    auto shortStream = std::make_unique<CloseCountingStream>(FileOf(63, 767));
    auto shortCounter = shortStream->Counter;
    // One byte short of a palette. No destructor runs for an object whose constructor throws, so
    // the stream has to be closed on the way out.
    EXPECT_THROW(FixedPalette(std::move(shortStream), {}, {}), EndOfStreamError);
    EXPECT_EQ(shortCounter->load(), 1);
}

TEST(FixedPaletteTest, ReadsAFileAndReportsAMissingOne) {
    Testing::TempDirectory dir;
    {
        // The inner block ends the ofstream's life, which flushes and closes the file before the
        // palette reads it. Binary mode stops newline translation from changing the bytes.
        std::ofstream out(dir / "p.pal", std::ios::binary);
        std::vector<uint8_t> bytes = FileOf(63);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(FixedPalette(dir / "p.pal", {}, {}).ColourAt(9), 0xFFFFFFFFu);
    EXPECT_THROW(FixedPalette(dir / "missing.pal", {}, {}), FileNotFoundError);
}

TEST(FixedPaletteTest, ColourSequencesCopiesAndRemaps) {
    uint32_t colours[] = {0x11223344u, 0x55667788u};
    // Braces matter here: with parentheses this would declare a function with a parameter named
    // colours.
    FixedPalette fromColours{std::span<const uint32_t>(colours)};
    EXPECT_EQ(fromColours.ColourAt(1), 0x55667788u);
    // Entries past the given colours are filled with zero.
    EXPECT_EQ(fromColours.ColourAt(2), 0u);
    std::vector<uint32_t> tooMany(257, 1);
    EXPECT_THROW(FixedPalette{std::span<const uint32_t>(tooMany)}, IndexOutOfRangeError);

    // The result depends on both colour and index, so a remap called with the wrong index shows
    // up.
    struct AddIndex final : PaletteRemap {
        ArgbColor RemapColour(ArgbColor colour, int32_t index) const override {
            return ArgbColor(colour.Argb + static_cast<uint32_t>(index));
        }
    };
    FixedPalette remapped(fromColours, AddIndex());
    EXPECT_EQ(remapped.ColourAt(1), 0x55667789u);
    // Entry 200 was never given a colour, so it is 0 + 200. The remap runs over the filled entries
    // too.
    EXPECT_EQ(remapped.ColourAt(200), 200u);
}

TEST(FixedPaletteTest, CopyToWritesLittleEndianWordsAtTheColourOffset) {
    uint32_t colours[] = {0xAABBCCDDu};
    FixedPalette palette{std::span<const uint32_t>(colours)};
    // An offset of 3 colours is 12 bytes, and 12 + 1024 = 1036 fits exactly. The 0xEE filling
    // shows which bytes were left alone.
    std::vector<uint8_t> bytes(1036, 0xEE);
    palette.CopyTo(bytes, 3);
    EXPECT_EQ(bytes[11], 0xEE);
    EXPECT_EQ(bytes[12], 0xDD);
    EXPECT_EQ(bytes[13], 0xCC);
    EXPECT_EQ(bytes[15], 0xAA);
    EXPECT_EQ(bytes[16], 0x00);
    EXPECT_EQ(bytes[1035], 0x00);
    // Offset 4 would need 16 + 1024 = 1040 bytes, four more than there are.
    EXPECT_THROW(palette.CopyTo(bytes, 4), IndexOutOfRangeError);
}

TEST(PaletteOpsTest, ReadOnlyViewsFollowEditablePalettes) {
    auto fixed = std::make_shared<FixedPalette>(Read(FileOf(0)));
    // A fixed palette comes back as the same object, with no wrapper.
    EXPECT_EQ(PaletteOps::AsReadOnly(fixed), fixed);
    auto editable = std::make_shared<EditablePalette>(*fixed);
    std::shared_ptr<const PaletteView> view = PaletteOps::AsReadOnly(editable);
    EXPECT_NE(view.get(), editable.get());
    EXPECT_NE(dynamic_cast<const ReadOnlyPalette*>(view.get()), nullptr);
    // The view holds no copy of the colours, so it shows later edits to the editable palette.
    editable->Set(3, 0x12345678u);
    EXPECT_EQ(view->ColourAt(3), 0x12345678u);
    EXPECT_EQ(PaletteOps::ColourOf(*view, 3), ArgbColor(0x12345678u));
    editable->SetFromPalette(*fixed);
    EXPECT_EQ(view->ColourAt(3), 0xFF000000u);
    EXPECT_THROW(editable->SetColour(256, ArgbColor::Red), IndexOutOfRangeError);
}

TEST(HueRemapTest, RemappedIndicesTakeTheHueAndKeepTheirBrightness) {
    HueRemap remap({1, 2}, ArgbColor(0xFFFF0000u));
    EXPECT_EQ(remap.Hue(), 0.0f);
    EXPECT_EQ(remap.Saturation(), 1.0f);
    // Index 0 isn't in the remap's list, so its colour passes through unchanged.
    EXPECT_EQ(remap.RemapColour(ArgbColor(0xFF808080u), 0), ArgbColor(0xFF808080u));
    ArgbColor grey = remap.RemapColour(ArgbColor(0xFF808080u), 1);
    // The grey's brightness of 0x80 goes to the red channel; full saturation leaves green and blue
    // at 0.
    EXPECT_EQ(grey, ArgbColor(0xFF800000u));
    std::vector<uint32_t> greys(256, 0xFF404040u);
    EditablePalette palette(FixedPalette{std::span<const uint32_t>(greys)});
    palette.ApplyRemap(remap);
    EXPECT_EQ(palette.ColourAt(2), 0xFF400000u);
    EXPECT_EQ(palette.ColourAt(3), 0xFF404040u);
}

TEST(HueRemapTest, AnAlphaZeroColourComesOutAsZero) {
    HueRemap remap({0}, ArgbColor(0xFF00FF00u));
    EXPECT_EQ(remap.RemapColour(ArgbColor(0x00000000u), 0), ArgbColor(0u));
    HueRemap fromTransparent({0}, ArgbColor(0u));
    // Alpha comes from the colour being remapped, not from the hue colour, so a transparent hue
    // colour still gives an opaque result.
    EXPECT_EQ(fromTransparent.RemapColour(ArgbColor(0xFF808080u), 0).A(), 0xFF);
}

} // namespace PaletteTests
} // namespace Veltor
