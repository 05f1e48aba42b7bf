/*
 * Checks the palette remap from the bare index table up to the whole command. The first tests hand
 * ranges and colours straight to BuildTable; the fixture tests write packages, palettes and a
 * sprite to disk, run the command on them and read the resulting sprite back. SetUpPackages has to
 * run before Remap, because it creates the packages and the in.shp that the calls name. The same
 * pairs run through both halves: a range at 80 onto one at 16, and colour 100 onto 200.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/SpritePaletteRemapCommand.h"

#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"

#include <gtest/gtest.h>
#include <fmt/format.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using ::Veltor::Testing::ReadFileText;
using ::Veltor::Testing::WriteFileText;

// Consecutive indices starting at first, so Range(80) is 80 to 95. The default count of 16 is the
// shortest range that BuildTable takes.
std::vector<int32_t> Range(int32_t first, int32_t count = 16) {
    std::vector<int32_t> range(static_cast<std::size_t>(count));
    std::iota(range.begin(), range.end(), first);
    return range;
}

std::array<uint32_t, 256> White() {
    std::array<uint32_t, 256> palette;
    palette.fill(0xFFFFFFFFu);
    return palette;
}

// Turns the outcome of BuildTable into text, "none" when nothing is thrown. The prefix records the
// class of the error, which the catch through the base would otherwise hide. Both palettes are
// white, so the outcome hangs on the ranges alone.
std::string TableError(std::span<const int32_t> source, std::span<const int32_t> target) {
    const std::array<uint32_t, 256> palette = White();
    try {
        SpritePaletteRemapCommand::BuildTable(source, target, palette, palette);
    } catch (const Error& error) {
        return fmt::format("{}: {}", dynamic_cast<const ArgumentError*>(&error) != nullptr ? "argument" : "other",
                           error.what());
    }
    return "none";
}

TEST(SpritePaletteRemapTable, RangesMapFirstAndTheRestTakeTheNearestUnusedColour) {
    std::array<uint32_t, 256> source = White();
    std::array<uint32_t, 256> target = White();
    source[100] = 0xFF123456u;
    target[200] = 0x00123456u; // alpha is not compared
    // Two sources share a colour that a single target matches exactly. 101 gets 201, and 102 has
    // to settle for 202, one step off in the last byte, because no target is given out twice.
    source[101] = source[102] = 0xFF405060u;
    target[201] = 0xFF405060u;
    target[202] = 0xFF405061u;
    std::vector<int32_t> sourceRange = Range(80);
    // With 2 in place of 80 the range is no longer one run, which shows that entries pair by
    // position: 2 goes to 16, 81 to 17, and so on up to 95 to 31.
    sourceRange[0] = 2;
    const std::array<uint8_t, 256> table =
        SpritePaletteRemapCommand::BuildTable(sourceRange, Range(16), source, target);
    // White matches white nearly everywhere in the target, yet 0, 1 and 3 must come out at their
    // own index. These lines pin the choice among equal colours.
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(table[2], 16);
    EXPECT_EQ(table[3], 3);
    EXPECT_EQ(table[81], 17);
    EXPECT_EQ(table[95], 31);
    EXPECT_EQ(table[100], 200);
    EXPECT_EQ(table[101], 201);
    EXPECT_EQ(table[102], 202);
    // Every index has a target of its own.
    std::array<bool, 256> seen{};
    // With 256 entries and 256 possible values, no repeat also means that no target is left out.
    for (const uint8_t t : table) {
        EXPECT_FALSE(seen[t]) << int(t);
        seen[t] = true;
    }
}

TEST(SpritePaletteRemapTable, BadRangesAreRefusedNamingTheValue) {
    // Each bad range is one entry away from a good one: 256 replaces 83, -1 replaces 21, and the
    // second 80 replaces 87.
    std::vector<int32_t> outside = Range(80);
    outside[3] = 256;
    std::vector<int32_t> negative = Range(16);
    negative[5] = -1;
    std::vector<int32_t> twice = Range(80);
    twice[7] = 80;
    EXPECT_EQ(TableError(outside, Range(16)),
              "argument: The source player-colour index 256 lies outside 0 to 255. (Parameter 'range')");
    EXPECT_EQ(TableError(Range(80), negative),
              "argument: The target player-colour index -1 lies outside 0 to 255. (Parameter 'range')");
    EXPECT_EQ(TableError(twice, Range(16)),
              "argument: The source player-colour index 80 is in the range twice. (Parameter 'range')");
    // A range that is too short raises another class of error than a bad value in it.
    EXPECT_EQ(TableError(Range(80, 15), Range(16)), "other: A player-colour range has 15 entries, fewer than 16.");
}

// Packages copied from the sample, each with its player-colour range and a
// palette file, all white but for the colours a test sets.
class SpritePaletteRemapTest : public Common::Testing::SampleCommandFixture {
protected:
    // Patches the text of a copied package instead of building one from nothing. A failed ASSERT
    // leaves this method but not its caller, which carries on with the failure recorded.
    void AddPackage(const std::string& id, std::string_view range, std::span<const std::pair<int, uint8_t>> colours) {
        const std::filesystem::path folder = temp_ / "packages" / id;
        std::filesystem::copy(Package(), folder, std::filesystem::copy_options::recursive);
        std::string manifest = ReadFileText(folder / "manifest.yaml");
        // The search includes "|maps" to hit the right mention, but the 6 characters replaced are
        // just "sample".
        manifest.replace(manifest.find("sample|maps"), 6, id);
        WriteFileText(folder / "manifest.yaml", manifest);
        std::string world = ReadFileText(folder / "rules" / "world.yaml");
        // The sample's own range gives way to the package's.
        const std::string player = "\tParticipantRemapPalette@player:\n\t\tBasePalette: player\n";
        const std::size_t at = world.find(player);
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = world.find('\n', at + player.size());
        ASSERT_NE(end, std::string::npos);
        // The next line must be the range itself, 15 characters from the two tabs to the colon.
        // Otherwise the replacement below would cut out some other setting.
        ASSERT_EQ(world.compare(at + player.size(), 15, "\t\tRemapIndexes:"), 0);
        world.replace(at, end + 1 - at, player + "\t\tRemapIndexes: " + std::string(range) + "\n");
        WriteFileText(folder / "rules" / "world.yaml", world);
        // 768 bytes make 256 entries of three, so entry 100 starts at byte 300, and a set colour
        // differs from white in its first component alone.
        std::string palette(768, '\x3F');
        for (const auto& [index, value] : colours)
            palette[static_cast<std::size_t>(index) * 3] = static_cast<char>(value);
        WriteFileText(folder / "colours.pal", palette);
    }

    void WriteSprite(const std::filesystem::path& path, std::vector<uint8_t> pixels) {
        MemoryStream stream;
        // One row as wide as the pixel list, stored twice, so that FirstFrame can check that the
        // frame count survives the remap.
        const std::vector<std::vector<uint8_t>> frames{pixels, pixels};
        LegacySpriteFile::Write(stream, {static_cast<int32_t>(pixels.size()), 1}, frames);
        WriteFileText(path, std::string(stream.Bytes().begin(), stream.Bytes().end()));
    }

    static std::vector<uint8_t> FirstFrame(const std::filesystem::path& path) {
        FileStream stream(path, FileOpenMode::Read);
        const LegacySpriteFile file = LegacySpriteFile::Read(stream);
        EXPECT_EQ(file.Frames.size(), 2u);
        const std::span<const uint8_t> data = file.Frames.front().Data();
        return std::vector<uint8_t>(data.begin(), data.end());
    }

    // Source and target are written as "package:file", while input and output are names in the
    // work directory. The result is the exit code, and an error thrown by the command reaches the
    // caller.
    int Remap(std::string source, std::string target, std::string input, std::string output) {
        SpritePaletteRemapCommand command;
        return RunCommand(command, {"--remap-sprite-palette", source, target, input, output});
    }

    void SetUpPackages() {
        const std::pair<int, uint8_t> sourceColour[] = {{100, 10}};
        const std::pair<int, uint8_t> targetColour[] = {{200, 10}};
        AddPackage("source-pack", "80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95", sourceColour);
        AddPackage("target-pack", "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31", targetColour);
        AddPackage("short-pack", "16, 17, 18", targetColour);
        AddPackage("rangeless-pack", "", targetColour);
        // The sample holds an all-white file of the same name. A lookup that ignored the package
        // prefix would find nothing there to steer pixel 100 to 200.
        WriteFileText(Package() / "colours.pal", std::string(768, '\x3F'));
        // One pixel for each path through the table: 0 and 3 stay, 80 and 95 are the ends of the
        // range, and 100 goes by its colour.
        WriteSprite(WorkDirectory() / "in.shp", {0, 3, 80, 95, 100});
    }
};

TEST_F(SpritePaletteRemapTest, PixelsGoThroughTheTableIntoTheOutput) {
    SetUpPackages();
    EXPECT_EQ(Remap("source-pack:colours.pal", "target-pack:colours.pal", "in.shp", "out.shp"), 0);
    EXPECT_EQ(FirstFrame(WorkDirectory() / "out.shp"), (std::vector<uint8_t>{0, 3, 16, 31, 200}));
    // The command's own content is the current one again.
    EXPECT_EQ(CurrentContent::Get(), &Content());

    // The input is read whole before it is replaced.
    EXPECT_EQ(Remap("source-pack:colours.pal", "target-pack:colours.pal", "in.shp", "in.shp"), 0);
    EXPECT_EQ(FirstFrame(WorkDirectory() / "in.shp"), (std::vector<uint8_t>{0, 3, 16, 31, 200}));
}

TEST_F(SpritePaletteRemapTest, FailuresWriteNothing) {
    SetUpPackages();
    // Any write would destroy this text, so the one comparison after all the failures covers each
    // of them.
    WriteFileText(WorkDirectory() / "out.shp", "older");
    EXPECT_THROW(Remap("source-pack:colours.pal", "short-pack:colours.pal", "in.shp", "out.shp"), IndexOutOfRangeError);
    EXPECT_THROW(Remap("missing-pack:colours.pal", "target-pack:colours.pal", "in.shp", "out.shp"), KeyNotFoundError);
    EXPECT_THROW(Remap("source-pack", "target-pack:colours.pal", "in.shp", "out.shp"), IndexOutOfRangeError);
    EXPECT_THROW(Remap("source-pack:none.pal", "target-pack:colours.pal", "in.shp", "out.shp"), Error);
    EXPECT_THROW(Remap("source-pack:colours.pal", "target-pack:colours.pal", "none.shp", "out.shp"), IoError);
    // A world that gives no range at all.
    EXPECT_THROW(Remap("rangeless-pack:colours.pal", "target-pack:colours.pal", "in.shp", "out.shp"),
                 IndexOutOfRangeError);
    EXPECT_EQ(ReadFileText(WorkDirectory() / "out.shp"), "older");
    EXPECT_EQ(CurrentContent::Get(), &Content());
    SpritePaletteRemapCommand command;
    // Remap passes five strings, the command name among them; four are refused.
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{"a", "b", "c", "d"}));
}

} // namespace
} // namespace Veltor::Tesk::Testing
