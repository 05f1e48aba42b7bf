/*
 * Runs the command that packs PNG images into one sprite file, and reads the result back to see
 * which image became which frame. The fixture works in a temporary current directory, collects the
 * printed lines through a sink, and calls the command with its own name as the first argument.
 * SolidPng makes single-colour images, so one pixel per frame is enough to identify its source. A
 * last test covers the expansion of the arguments by itself, before any sorting.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/ImagesToSpriteCommand.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/PngFileBuilder.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using ::Veltor::Testing::PngFileBuilder;

// A PNG of width x height pixels, all `value`: palette indices, or grey
// truecolour when not paletted.
std::vector<uint8_t> SolidPng(uint32_t width, uint32_t height, uint8_t value, bool paletted = true) {
    const std::array<std::array<uint8_t, 3>, 4> palette{{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
    const uint32_t channels = paletted ? 1 : 3;
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < height; ++y) {
        // Each PNG row starts with a filter byte, and 0 means unfiltered. A paletted row of width
        // 3 is thus 4 bytes long, a truecolour one 10.
        rows.push_back(0);
        rows.insert(rows.end(), width * channels, value);
    }
    PngFileBuilder png;
    // Eight bits per sample; colour type 3 is palette indices and 2 is truecolour.
    png.Header(width, height, 8, paletted ? 3 : 2);
    if (paletted) png.Palette(palette);
    return png.Data(rows).End().Bytes();
}

class ImagesToSpriteCommandTest : public ::testing::Test {
protected:
    ImagesToSpriteCommandTest() : content_(registry_), utility_(content_) {
        utility_.SetLineSink([this](std::string_view line) { lines_.emplace_back(line); });
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(temp_.Path());
    }
    ~ImagesToSpriteCommandTest() override { std::filesystem::current_path(old_); }

    void Write(const std::filesystem::path& name, const std::vector<uint8_t>& bytes) {
        // The name may contain a directory, as in "my-frames/b.png", which has to exist before the
        // file is written.
        std::filesystem::create_directories((temp_ / name).parent_path());
        ::Veltor::Testing::WriteFileText(temp_ / name, std::string(bytes.begin(), bytes.end()));
    }

    // The list is taken by value because the command name is put in front of it. Errors from the
    // command pass through to the caller.
    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), std::string(ImagesToSpriteCommand::CommandName));
        ImagesToSpriteCommand command;
        EXPECT_TRUE(command.ValidateArguments(arguments));
        return command.Run(utility_, arguments);
    }

    static std::vector<uint8_t> FirstPixels(const std::filesystem::path& sprite) {
        FileStream stream(sprite, FileOpenMode::Read);
        const LegacySpriteFile file = LegacySpriteFile::Read(stream);
        std::vector<uint8_t> pixels;
        // The first pixel stands for the whole frame, which holds just for single-colour images.
        for (const SpriteFileAFrame& frame : file.Frames) pixels.push_back(frame.Data()[0]);
        return pixels;
    }

    ::Veltor::Testing::TempDirectory temp_;
    // The order of these members matters: content_ is constructed from registry_, and utility_
    // from content_.
    TypeRegistry registry_;
    ::Veltor::Testing::UtilityTestContent content_;
    Common::UtilityContext utility_;
    std::vector<std::string> lines_;
    std::filesystem::path old_;
};

TEST_F(ImagesToSpriteCommandTest, FramesFollowTheSortedPathsWhateverTheArgumentOrder) {
    Write("tank-2.png", SolidPng(3, 2, 2));
    Write("tank-1.png", SolidPng(3, 2, 1));
    Write("tank-3.png", SolidPng(3, 2, 3));
    // Every path is cut at its first '-', so "tank-1.png" gives "tank.shp". The pixel values
    // repeat the numbers in the names, which makes the frame order visible.
    EXPECT_EQ(Run({"tank-3.png", "tank-1.png", "tank-2.png"}), 0);
    EXPECT_EQ(FirstPixels(temp_ / "tank.shp"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(lines_, std::vector<std::string>{"tank.shp saved."});

    // A pattern walks below "./", and the name still stops at the first '-'.
    EXPECT_EQ(Run({"tank-?.png"}), 0);
    EXPECT_EQ(FirstPixels(temp_ / "tank.shp"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(lines_.back(), "./tank.shp saved.");

    FileStream stream(temp_ / "tank.shp", FileOpenMode::Read);
    const LegacySpriteFile file = LegacySpriteFile::Read(stream);
    EXPECT_EQ(file.FrameSize.X, 3);
    EXPECT_EQ(file.FrameSize.Y, 2);
}

TEST_F(ImagesToSpriteCommandTest, ADashInADirectoryCutsTheName) {
    Write("my-frames/b.png", SolidPng(2, 2, 1));
    Write("my-frames/a.png", SolidPng(2, 2, 2));
    EXPECT_EQ(Run({"my-frames/*.png"}), 0);
    // The cut falls inside the directory name, so the sprite lands in the current directory and
    // not in my-frames. a.png holds 2 and sorts first, hence 2 before 1.
    EXPECT_EQ(FirstPixels(temp_ / "my.shp"), (std::vector<uint8_t>{2, 1}));
}

TEST_F(ImagesToSpriteCommandTest, OneUnfitImageWritesNothingAndKeepsAnOlderFile) {
    // One good image, then one of another width, one without a palette and one that is no PNG at
    // all. Each run below pairs the good one with an unfit or absent one.
    Write("unit-a.png", SolidPng(2, 2, 1));
    Write("wide-a.png", SolidPng(3, 2, 1));
    Write("grey-a.png", SolidPng(2, 2, 9, false));
    Write("bad-a.png", {1, 2, 3});
    ::Veltor::Testing::WriteFileText(temp_ / "unit.shp", "older");
    EXPECT_THROW(Run({"unit-a.png", "wide-a.png"}), InvalidOperationError);
    EXPECT_THROW(Run({"unit-a.png", "grey-a.png"}), InvalidOperationError);
    EXPECT_THROW(Run({"unit-a.png", "bad-a.png"}), FormatError);
    EXPECT_THROW(Run({"unit-a.png", "missing.png"}), IoError);
    // The old content is plain text and no sprite, so finding it unchanged shows that the file was
    // not even opened for a partial write.
    EXPECT_EQ(::Veltor::Testing::ReadFileText(temp_ / "unit.shp"), "older");
    EXPECT_FALSE(std::filesystem::exists(temp_ / "bad.shp"));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "grey.shp"));
    // A pattern without matches leaves an empty list of paths, which is an error and not an empty
    // sprite.
    EXPECT_THROW(Run({"none-*.png"}), IndexOutOfRangeError);
    EXPECT_TRUE(lines_.empty());
}

TEST(ImagesToSpriteArguments, ArgumentsExpandInOrderFromTheStart) {
    ::Veltor::Testing::TempDirectory temp;
    ::Veltor::Testing::WriteFileText(temp / "b.png", "x");
    ::Veltor::Testing::WriteFileText(temp / "a.png", "x");
    const std::string dir = temp.Path().string();
    const std::vector<std::string> arguments{"name", "z.png", dir + "/*.png", "y.png"};
    // Index 1 skips the command name. The arguments keep their order and just the matches of a
    // pattern are sorted among themselves, so z.png stays first; sorting across all paths is a
    // separate step of the command.
    ArgumentPatternPaths paths = ImagesToSpriteCommand::ExpandArguments(arguments, 1);
    std::vector<std::string> all;
    for (const std::string& path : paths) all.push_back(path);
    EXPECT_EQ(all, (std::vector<std::string>{"z.png", dir + "/a.png", dir + "/b.png", "y.png"}));
    all.clear();
    for (const std::string& path : paths) all.push_back(path);
    EXPECT_EQ(all.size(), 4u);
    EXPECT_THROW(paths.Reset(), NotSupportedError);
    ImagesToSpriteCommand command;
    // The command name alone is refused: at least one image argument is needed.
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{"name"}));
}

} // namespace
} // namespace Veltor::Tesk::Testing
