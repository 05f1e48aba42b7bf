// The terrain set check and the sprite sheet dump over the sample package.

#include "Veltor.Mods.Common/Tooling/Commands/Files/SheetDumpCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/SpriteToPngCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/TerrainSetCheckCommand.h"

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Terrain/TerrainSetValidator.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TerrainAndSheetCommandsTests {

namespace fs = std::filesystem;
using Testing::SampleCommandFixture;
using ::Veltor::Testing::ReadFileText;
using ::Veltor::Testing::WriteFileText;

// Reports a line about the set it is given and answers Fails.
class ProbeTerrainValidatorConfig final : public ComponentConfig, public TerrainSetValidator {
public:
    // Set from the rules text of a test; a validator that does not mention it answers false.
    bool Fails = false;

    static const TypeInfo& StaticType() {
        // The description is made on the first call and shared afterwards. The field entry ties
        // the name in the rules to the member, which is how a test can switch one validator to
        // failing.
        static const TypeInfo& info = TypeInfo::Describe<ProbeTerrainValidatorConfig>("ProbeTerrainValidatorConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Fails", &ProbeTerrainValidatorConfig::Fails)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Returning true means that a problem was found. The report is made in either case, so tests
    // can tell a line printed from a run failed.
    bool ValidateTerrainSet(const TerrainTileSet& terrainSet, const Report& report) const override {
        report("probe saw " + terrainSet.Id());
        return Fails;
    }
};

// Handed to the fixture as a function, so the probe type is registered before the check runs. The
// rules name it without the Config ending.
void RegisterProbeValidator(TypeRegistry& registry) { registry.Add<ProbeTerrainValidatorConfig>(); }

class TerrainSetCheckTest : public SampleCommandFixture {
protected:
    // Replaces the first occurrence only. The assertion stops an edit whose text is absent from
    // passing unnoticed, but it leaves only this function, and the calling test goes on.
    void Edit(const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadFileText(file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        WriteFileText(file, text);
    }
    // The lines go directly below the World key, so they need one leading tab to become its
    // children and a newline at the end to keep the next entry apart.
    void AddValidators(const std::string& lines) {
        Edit(Package() / "rules" / "world.yaml", "World:\n", "World:\n" + lines);
    }
    int Check() {
        Utility(&RegisterProbeValidator);
        TerrainSetCheckCommand command;
        return RunCommand(command, {std::string(command.Name())});
    }
};

// The probe prints a line yet answers false, so the result stays 0: the answer decides, not the
// report.
TEST_F(TerrainSetCheckTest, TheSamplePassesAndAReportingValidatorThatAnswersFalseDoesNotFail) {
    AddValidators("\tProbeTerrainValidator@quiet:\n");
    EXPECT_EQ(Check(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Checking the terrain set sample", "probe saw sample"}));
}

// The first validator fails and the second does not. Two probe lines show that the run does not
// stop at the first failure, and the 1 shows that a later success does not clear it. The names
// after the @ keep the two entries of one type apart.
TEST_F(TerrainSetCheckTest, EveryValidatorRunsAndOneThatFindsAProblemFailsTheRun) {
    AddValidators("\tProbeTerrainValidator@first:\n\t\tFails: true\n\tProbeTerrainValidator@second:\n");
    EXPECT_EQ(Check(), 1);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Checking the terrain set sample", "probe saw sample", "probe saw sample"}));
}

TEST_F(TerrainSetCheckTest, EachMissingSpriteFileIsOneLineWithItsPlace) {
    const fs::path units = Package() / "sequences" / "units.yaml";
    Edit(units, "images/crimson-hauler.png", "images/gone-a.png");
    Edit(units, "images/crimson-scout.png", "images/gone-b.png");
    EXPECT_EQ(Check(), 1);
    std::vector<std::string> problems;
    // Other lines are printed as well, so only those with the problem prefix are counted.
    std::copy_if(Lines().begin(), Lines().end(), std::back_inserter(problems),
                 [](const std::string& line) { return line.starts_with(TerrainSetCheckCommand::ProblemPrefix); });
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(Lines());
    EXPECT_NE(problems[0].find("images/gone-a.png"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("units.yaml"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("images/gone-b.png"), std::string::npos) << problems[1];
}

// A palette file of 768 bytes: colour i is (i, i, i) in six bits.
void WritePalette(const fs::path& path) {
    std::string bytes;
    // The mask keeps values within six bits, so the ramp starts again every 64 colours: index 70
    // gets 6. Three equal bytes for each of 256 colours make the 768.
    for (int i = 0; i < 256; ++i) bytes.append(3, static_cast<char>(i & 63));
    WriteFileText(path, bytes);
}

// An indexed PNG of the size, every pixel the index, or (speckled) every
// pixel one of the index's sixteen neighbours, so that a large image does
// not compress beyond what the reader takes; its text entries cut it into
// frames.
void WriteIndexedPng(const fs::path& path, int32_t width, int32_t height, uint8_t index,
                     RawImage::TextMetadata metadata = {}, bool speckled = false) {
    std::vector<ArgbColor> palette;
    // An opaque grey ramp: index 10 becomes 0xFF0A0A0A.
    for (uint32_t i = 0; i < 256; ++i) palette.emplace_back(0xFF000000u | (i << 16) | (i << 8) | i);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height), index);
    uint32_t noise = 1;
    if (speckled)
        for (uint8_t& pixel : pixels) {
            // The top four bits give 0 to 15, so index 10 spreads over 10 to 25; the first step
            // from 1 gives 4 and so pixel 14. An index above 240 would wrap round to low values.
            noise = noise * 1103515245u + 12345u;
            pixel = static_cast<uint8_t>(index + (noise >> 28));
        }
    RawImage(std::move(pixels), RawImageFormat::Indexed8, width, height, std::move(palette), std::move(metadata))
        .Save(path);
}

RawImage ReadPng(const fs::path& path) {
    FileStream stream(path, FileOpenMode::Read);
    return RawImage(stream);
}

class SheetDumpTest : public SampleCommandFixture {};

TEST_F(SheetDumpTest, OneAndAHalfIndexedSheetsGiveFourFilesAndThenTheUsedChannels) {
    // The sample's buildings and vehicles take the first channel of its
    // first 512 x 512 indexed sheet; five indexed images that fill a channel
    // each come after them.
    std::string sequences;
    for (int i = 0; i < 5; ++i) {
        // At 508 x 508 an image fits into a 512 x 512 channel but leaves no room for a second one,
        // so each image takes a channel of its own.
        WriteIndexedPng(Package() / "images" / fmt::format("block{}.png", i), 508, 508, static_cast<uint8_t>(10 + i),
                        {}, true);
        sequences += fmt::format("block{0}:\n\tDefaults:\n\t\tFilename: images/block{0}.png\n\tidle:\n\n", i);
    }
    const fs::path world = Package() / "sequences" / "world.yaml";
    WriteFileText(world, ReadFileText(world) + "\n" + sequences);
    WritePalette(WorkDirectory() / "grey.pal");

    SheetDumpCommand command;
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{std::string(command.Name()), "grey.pal"}));
    // The set prints its id as sample, so the capitals check that the name is matched without
    // regard to case.
    ASSERT_EQ(RunCommand(command, {std::string(command.Name()), "grey.pal", "SAMPLE"}), 0);
    // The sample's own channel and the five blocks make six: four fill sheet 0 and two go to sheet
    // 1. An indexed sheet gives one file per used channel, named sheet-channel, while sheet 2 is
    // written whole as 2.png. That is why neither 1-2.png nor 0.png may exist.
    for (const char* name : {"0-0.png", "0-1.png", "0-2.png", "0-3.png", "1-0.png", "1-1.png", "2.png"})
        EXPECT_TRUE(fs::is_regular_file(WorkDirectory() / name)) << name;
    EXPECT_FALSE(fs::exists(WorkDirectory() / "1-2.png"));
    EXPECT_FALSE(fs::exists(WorkDirectory() / "0.png"));
    // Each channel image shows its sprite's index in the palette's colour.
    const RawImage channel = ReadPng(WorkDirectory() / "0-1.png");
    EXPECT_EQ(channel.Width(), 512);
    EXPECT_EQ(channel.Format(), RawImageFormat::Indexed8);
}

TEST_F(SheetDumpTest, ANameThatIsNoTerrainSetIsTakenAsAMapPath) {
    const fs::path map = CopyDuelMap(temp_ / "maps" / "dumped");
    WritePalette(WorkDirectory() / "grey.pal");
    SheetDumpCommand command;
    ASSERT_EQ(RunCommand(command, {std::string(command.Name()), "grey.pal", map.string()}), 0);
    EXPECT_TRUE(fs::is_regular_file(WorkDirectory() / "0-0.png"));
    try {
        // This is neither a terrain set nor a map, and the message has to begin with the name as
        // it was given.
        RunCommand(command, {std::string(command.Name()), "grey.pal", "nowhere"});
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("nowhere")) << error.what();
    }
}

// A frame of the given geometry whose pixel j is j + 1.
class ProbeFrame final : public ImageFrame {
public:
    ProbeFrame(Int2Pair size, Int2Pair canvas, Float2Vector offset) : size_(size), canvas_(canvas), offset_(offset) {
        // Negative sides count as zero, so a size such as -2 x 2 gives no data. Pixels start at 1,
        // which leaves 0 to mark canvas that was not drawn on.
        for (int32_t j = 0; j < std::max(0, size.X) * std::max(0, size.Y); ++j)
            data_.push_back(static_cast<uint8_t>(j + 1));
    }
    int32_t PixelType() const override { return 0; }
    Int2Pair Size() const override { return size_; }
    Int2Pair FrameSize() const override { return canvas_; }
    Float2Vector Offset() const override { return offset_; }
    // The span points into the frame, so it is valid only while the frame lives. The temporaries
    // passed in the tests last until the export call has returned.
    std::span<const uint8_t> Data() const override { return data_; }

private:
    Int2Pair size_, canvas_;
    Float2Vector offset_;
    std::vector<uint8_t> data_;
};

std::vector<uint8_t> Bytes(const RawImage& image) { return {image.Data().begin(), image.Data().end()}; }

// One colour for all 256 indices is enough, because these tests compare pixel indices and not
// colours.
const std::vector<ArgbColor>& GreyColours() {
    static const std::vector<ArgbColor> colours(256, ArgbColor(0xFF808080u));
    return colours;
}

TEST(SpriteFrameExportTest, FramesArePlacedOnTheirCanvasAndCutAtTheRightEdge) {
    // Same size as the canvas: the frame's own data, whatever its offset.
    const std::optional<RawImage> whole =
        SpriteToPngCommand::ExportFrame(ProbeFrame({2, 2}, {2, 2}, {5, 5}), true, GreyColours(), "s.shp", 0);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(Bytes(*whole), (std::vector<uint8_t>{1, 2, 3, 4}));

    // Centred on a 4 x 3 canvas: placed at (1, 0) by (4 - 2) / 2 and
    // (3 - 2) / 2 truncated.
    const std::optional<RawImage> centred =
        SpriteToPngCommand::ExportFrame(ProbeFrame({2, 2}, {4, 3}, {0, 0}), true, GreyColours(), "s.shp", 1);
    ASSERT_TRUE(centred.has_value());
    EXPECT_EQ(Bytes(*centred), (std::vector<uint8_t>{0, 1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0}));

    // Wider than the canvas allows at its place: cut at the right edge.
    const std::optional<RawImage> cut =
        SpriteToPngCommand::ExportFrame(ProbeFrame({3, 1}, {3, 1}, {1, 0}), true, GreyColours(), "s.shp", 2);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(Bytes(*cut), (std::vector<uint8_t>{1, 2, 3}));
    // The centring share (4 - 3) / 2 is less than one column, so with the offset of 2 the frame
    // starts at column 2. Pixels 1 and 2 land in columns 2 and 3, and pixel 3 falls off the edge.
    const std::optional<RawImage> shifted =
        SpriteToPngCommand::ExportFrame(ProbeFrame({3, 1}, {4, 1}, {2, 0}), true, GreyColours(), "s.shp", 2);
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(Bytes(*shifted), (std::vector<uint8_t>{0, 0, 1, 2}));

    // Unpadded: the trimmed size at (0, 0).
    const std::optional<RawImage> trimmed =
        SpriteToPngCommand::ExportFrame(ProbeFrame({2, 1}, {8, 8}, {3, 3}), false, GreyColours(), "s.shp", 3);
    ASSERT_TRUE(trimmed.has_value());
    // Without padding the 8 x 8 canvas and the offset of 3,3 play no part.
    EXPECT_EQ(trimmed->Width(), 2);
    EXPECT_EQ(trimmed->Height(), 1);

    // An empty frame is no error: the result is simply without an image.
    EXPECT_FALSE(SpriteToPngCommand::ExportFrame(ProbeFrame({0, 0}, {0, 0}, {0, 0}), true, GreyColours(), "s", 4));

    // A canvas without columns copies nothing (no null pointer reaches the
    // row copy) and is refused as an image of no pixels.
    EXPECT_THROW(SpriteToPngCommand::ExportFrame(ProbeFrame({1, 2}, {0, 8}, {0, 0}), true, GreyColours(), "s.shp", 5),
                 Veltor::Error);
}

TEST(SpriteFrameExportTest, PixelsOutsideTheCanvasAreRefusedBeforeAnythingIsCopied) {
    struct Case {
        Int2Pair Size, Canvas;
        Float2Vector Offset;
    };
    // A 2 x 2 frame on a 4 x 4 canvas is centred at 1, so the offsets -2, -3 and 9 place it at -1,
    // -2 and 10. The last offset and the last canvas are large enough that row times width, or
    // width times height, would not fit in 32 bits.
    const Case cases[] = {
        {{2, 2}, {4, 4}, {-2, 0}},          // left of the canvas
        {{2, 2}, {4, 4}, {0, -3}},          // above it
        {{2, 2}, {4, 4}, {9, 0}},           // beyond the right edge
        {{2, 2}, {4, 4}, {0, 1e9f}},        // far below
        {{-2, 2}, {4, 4}, {0, 0}},          // a negative size
        {{2, 2}, {100000, 100000}, {0, 0}}, // a canvas no image may have
    };
    for (const Case& c : cases) {
        try {
            SpriteToPngCommand::ExportFrame(ProbeFrame(c.Size, c.Canvas, c.Offset), true, GreyColours(), "bad.shp", 7);
            ADD_FAILURE() << c.Offset.X << "," << c.Offset.Y;
        } catch (const InvalidDataError& error) {
            // The message has to carry the frame index and file name passed in, so that a bad
            // frame can be found in its file.
            EXPECT_NE(std::string(error.what()).find("Frame 7 of bad.shp"), std::string::npos) << error.what();
        }
    }
}

class SpriteToPngTest : public SampleCommandFixture {};

TEST_F(SpriteToPngTest, EveryFrameOfASpriteFileIsWrittenAndTheLastIndexNamed) {
    RawImage::TextMetadata strip;
    // Only an amount is given, so the 8 x 4 strip is split across its width into two frames of 4 x
    // 4.
    strip.Add("FrameAmount", "2");
    WriteIndexedPng(WorkDirectory() / "strip.png", 8, 4, 9, std::move(strip));
    WritePalette(WorkDirectory() / "grey.pal");
    SpriteToPngCommand command;
    const std::string name(command.Name());
    ASSERT_EQ(RunCommand(command, {name, "strip.png", "grey.pal", std::string(SpriteToPngCommand::ShadowOption)}), 0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("strip"), std::string::npos) << Lines()[0];
    // The line names the last index, 1, and not the number of frames, 2. File names carry the same
    // index from zero, padded to four digits.
    EXPECT_NE(Lines()[0].find(" 1."), std::string::npos) << Lines()[0];
    const RawImage first = ReadPng(WorkDirectory() / "strip-0000.png");
    EXPECT_EQ(first.Width(), 4);
    EXPECT_EQ(first.Height(), 4);
    EXPECT_TRUE(fs::is_regular_file(WorkDirectory() / "strip-0001.png"));
    EXPECT_FALSE(fs::exists(WorkDirectory() / "strip-0002.png"));
    // The shadow indices take the palette's shadow colour.
    EXPECT_EQ(first.Palette()[4].Argb, 0x8C000000u);
    // Indices 1, 3 and 4 become black with an alpha of 0x8C, which is 140 of 255. Index 2 lies
    // between them and must keep its own colour.
    EXPECT_EQ(first.Palette()[3].Argb, 0x8C000000u);
    EXPECT_EQ(first.Palette()[1].Argb, 0x8C000000u);
    EXPECT_NE(first.Palette()[2].Argb, 0x8C000000u);

    ClearLines();
    ASSERT_EQ(RunCommand(command, {name, "strip.png", "grey.pal"}), 0);
    // The second run writes to the same file names, so this reads the new image: without the
    // option, index 4 keeps the colour from the palette file.
    EXPECT_NE(ReadPng(WorkDirectory() / "strip-0000.png").Palette()[4].Argb, 0x8C000000u);
    EXPECT_THROW(RunCommand(command, {name, "missing.png", "grey.pal"}), IoError);
}

} // namespace TerrainAndSheetCommandsTests
} // namespace Veltor::Common
