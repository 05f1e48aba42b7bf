/*
 * Runs the cabinet listing, volume listing, metadata extract and metadata embed commands on small
 * files built in a temporary directory. The fixture's context sends printed lines into a list, and
 * its run helper validates the arguments before it runs a command, so a test can check the return
 * code, the lines and the files left on disk. The two PNG commands meet in a YAML file beside the
 * image: extract writes it and embed reads it back. Failing inputs are checked by exception type,
 * and for embed also by comparing the image's bytes before and after.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Files/CabinetListCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataEmbedCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/VolumeCabinetListCommand.h"

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/RawImageFormat.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "Veltor.Mods.Common/Migration/CabinetTestWriter.h"
#include "Veltor.Mods.Common/Migration/InstallCabinetTestWriter.h"
#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace ArchiveAndPngCommandsTests {

namespace fs = std::filesystem;
using Metadata = RawImage::TextMetadata;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the metadata's own iteration order, so comparing the result with a list of pairs checks
// the order of the keys as well as their values.
Pairs PairsOf(const Metadata& metadata) {
    Pairs pairs;
    for (const auto& [key, value] : metadata) pairs.emplace_back(key, value);
    return pairs;
}

class ArchiveAndPngCommandsTest : public ::testing::Test {
protected:
    // The sink appends and does not clear, so a test that runs several commands and compares the
    // lines must empty the list between runs.
    ArchiveAndPngCommandsTest() : content(registry), context(content) {
        context.SetLineSink([this](std::string_view line) { lines.emplace_back(line); });
    }

    // The arguments start with the command's own name and the path comes second, which is the form
    // both validation and the run expect. A failed validation is recorded, but the command still
    // runs.
    int Run(UtilityCommand& command, const fs::path& path) {
        const std::vector<std::string> arguments = {std::string(command.Name()), path.string()};
        EXPECT_TRUE(command.ValidateArguments(arguments));
        return command.Run(context, arguments);
    }

    // Writes a four-byte-per-pixel image that carries the pairs as text entries in the given
    // order. The pixel buffer must match the size exactly: 64 x 32 needs 8192 bytes.
    void SaveImage(const fs::path& path, int32_t width, int32_t height, const Pairs& pairs) {
        Metadata metadata;
        for (const auto& [key, value] : pairs) metadata.Add(key, value);
        // Noise, so that the pixels do not compress past the reader's limit.
        std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
        // The fixed seed gives the same pixels on every call. The unsigned arithmetic wraps by
        // definition and the top byte is taken: the first step from 7 gives 3429651764, whose top
        // byte is 204.
        uint32_t seed = 7;
        for (uint8_t& pixel : pixels) pixel = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        RawImage image(std::move(pixels), RawImageFormat::Rgba32, width, height, {}, std::move(metadata));
        image.Save(path);
    }

    // Opens the file afresh, so the comparison covers what was really written to disk and not an
    // image still held in memory.
    static Pairs MetadataOf(const fs::path& path) {
        FileStream file(path, FileOpenMode::Read);
        return PairsOf(RawImage(file).Metadata());
    }

    // The order of these members matters: they are constructed as declared, content is built from
    // the registry and the context from content.
    TypeRegistry registry;
    ::Veltor::Testing::UtilityTestContent content;
    UtilityContext context;
    ::Veltor::Testing::TempDirectory dir;
    std::vector<std::string> lines;
};

TEST_F(ArchiveAndPngCommandsTest, EachCommandTakesExactlyOnePath) {
    CabinetListCommand cabinet;
    VolumeCabinetListCommand volumes;
    PngMetadataExtractCommand extract;
    PngMetadataEmbedCommand embed;
    // The list type is spelled out because the four addresses have different pointer types, from
    // which no common element type could be deduced.
    for (UtilityCommand* command : std::initializer_list<UtilityCommand*>{&cabinet, &volumes, &extract, &embed}) {
        const std::string name(command->Name());
        EXPECT_FALSE(command->ValidateArguments(std::vector<std::string>{name}));
        EXPECT_TRUE(command->ValidateArguments(std::vector<std::string>{name, "a"}));
        EXPECT_FALSE(command->ValidateArguments(std::vector<std::string>{name, "a", "b"}));
    }
}

// The entries are stored as b.dat before a.dat, so a listing sorted by name would fail. The second
// pass has no entries and no data, and must succeed without printing a line.
TEST_F(ArchiveAndPngCommandsTest, TheCabinetListingNamesEveryEntryInTableOrder) {
    const std::vector<uint8_t> data(40, 'd');
    ::Veltor::Testing::WriteFileText(dir / "two.cab", "");
    for (const auto& [entries, expected] :
         {std::pair{std::vector<Common::Testing::CabinetEntry>{{"b.dat", 0, 10}, {"a.dat", 10, 30}},
                    std::vector<std::string>{"b.dat", "a.dat"}},
          std::pair{std::vector<Common::Testing::CabinetEntry>{}, std::vector<std::string>{}}}) {
        const std::vector<uint8_t> bytes =
            Common::Testing::Cabinet(entries.empty() ? std::vector<uint8_t>{} : data, 1024, entries);
        ::Veltor::Testing::WriteFileText(dir / "two.cab", std::string(bytes.begin(), bytes.end()));
        // Without this the second pass would still hold the two names from the first.
        lines.clear();
        CabinetListCommand command;
        EXPECT_EQ(Run(command, dir / "two.cab"), 0);
        EXPECT_EQ(lines, expected);
    }
    ::Veltor::Testing::WriteFileText(dir / "bad.cab", "not a cabinet at all, not at all");
    CabinetListCommand command;
    // Unreadable content and a missing file must stay apart as different exception types.
    EXPECT_THROW(Run(command, dir / "bad.cab"), InvalidDataError);
    EXPECT_THROW(Run(command, dir / "missing.cab"), FileNotFoundError);
    VolumeCabinetListCommand volumes;
    EXPECT_THROW(Run(volumes, dir / "bad.cab"), Error);
}

// Only the header file is written, so the listing cannot rely on any volume being present. Groups
// appear in the order in which their volume is first met: the files name volumes 2, 1, 2, so
// volume 2 comes first with a.mix and c.mix, then volume 1 with b.mix.
TEST_F(ArchiveAndPngCommandsTest, TheVolumeListingGroupsTheFilesByVolumeFromTheHeaderAlone) {
    std::vector<CabinetFileDescriptor> files(3);
    const uint16_t volumeOf[] = {2, 1, 2};
    const char* names[] = {"a.mix", "b.mix", "c.mix"};
    for (uint32_t i = 0; i < 3; ++i) {
        files[i].FileIndex = i;
        files[i].ExpandedSize = 1;
        files[i].Name = names[i];
        files[i].Volume = volumeOf[i];
    }
    const std::vector<uint8_t> header =
        Common::Testing::InstallCabinetHeader(2u << 24 | 600, {"data"}, {{"Core", 0, 2}}, files);
    ::Veltor::Testing::WriteFileText(dir / "data1.hdr", std::string(header.begin(), header.end()));
    VolumeCabinetListCommand command;
    EXPECT_EQ(Run(command, dir / "data1.hdr"), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"Volume 2:", "\tCore/data/a.mix", "\tCore/data/c.mix",
                                               "Volume 1:", "\tCore/data/b.mix"}));
}

// The 64 x 32 sheet holds 4 x 2 frames of 16 x 16, which agrees with the amount of 8, so embed
// accepts the grid. Extract has to run first because it creates the sheet.yaml that embed reads.
// Keys already in the image are replaced and not added again, so the same three pairs come back.
TEST_F(ArchiveAndPngCommandsTest, ExtractingThenEmbeddingKeepsTheMetadata) {
    const Pairs metadata = {{"FrameSize", "16,16"}, {"FrameAmount", "8"}, {"Offset", "0,0"}};
    SaveImage(dir / "sheet.png", 64, 32, metadata);
    PngMetadataExtractCommand extract;
    EXPECT_EQ(Run(extract, dir / "sheet.png"), 0);
    EXPECT_EQ(::Veltor::Testing::ReadFileText(dir / "sheet.yaml"), "FrameSize: 16,16\nFrameAmount: 8\nOffset: 0,0\n");
    PngMetadataEmbedCommand embed;
    EXPECT_EQ(Run(embed, dir / "sheet.png"), 0);
    EXPECT_EQ(MetadataOf(dir / "sheet.png"), metadata);
}

// Embedding merges: a key missing from the side file stays, a known key takes its new value at its
// old position, and a new key goes to the end.
TEST_F(ArchiveAndPngCommandsTest, EmbeddingAddsNewKeysAndKeepsOmittedOnes) {
    SaveImage(dir / "sheet.png", 8, 8, {{"Kept", "old"}, {"Changed", "old"}});
    ::Veltor::Testing::WriteFileText(dir / "sheet.yaml", "Changed: new\nAdded: value\n");
    PngMetadataEmbedCommand embed;
    EXPECT_EQ(Run(embed, dir / "sheet.png"), 0);
    EXPECT_EQ(MetadataOf(dir / "sheet.png"), (Pairs{{"Kept", "old"}, {"Changed", "new"}, {"Added", "value"}}));
}

TEST_F(ArchiveAndPngCommandsTest, AFrameGridThatDoesNotFitOrTextBeyondAsciiLeavesTheImageUntouched) {
    struct Case {
        // Text written to sheet.yaml for this case.
        std::string side;
        bool fits;
        std::string named; // in the error's message
    };
    // The image is 64 x 32, so 16 x 16 frames allow at most 4 * 2 = 8. In the repeated-key case
    // the later 8,8 would allow 8 * 4 = 32 frames and hide the error. The last two cases put a
    // UTF-8 letter first in a value and then in a key.
    const std::vector<Case> cases = {
        {"FrameSize: 16,16\nFrameAmount: 8\n", true, ""},
        {"FrameSize: 16,16\nFrameAmount: 9\n", false, "FrameAmount"},
        {"FrameAmount: 9\nFrameSize: 16,16\n", false, "FrameAmount"},
        {"FrameSize: 16,16\nFrameAmount: 9\nFrameSize: 8,8\n", false, "FrameAmount"}, // the first entry counts
        {"FrameSize: 64,32\nFrameAmount: 1\n", true, ""},
        {"FrameSize: 16,16\n", true, ""}, // no count: no check
        {"FrameAmount: 99\n", true, ""},  // no size: no check
        {"FrameSize: 0,16\nFrameAmount: 1\n", false, "FrameSize"},
        {"FrameSize: 16,-1\nFrameAmount: 1\n", false, "FrameSize"},
        // The engine's reader takes ASCII text alone.
        {"Title: caf\xc3\xa9\n", false, "'Title' at"},
        {"\xc3\xa9t\xc3\xa9: 1\n", false, "beyond ASCII"},
    };
    for (const Case& c : cases) {
        // Saved again for each case, since an accepted case rewrites the image.
        SaveImage(dir / "sheet.png", 64, 32, {{"Kept", "old"}});
        const std::string before = ::Veltor::Testing::ReadFileText(dir / "sheet.png");
        ::Veltor::Testing::WriteFileText(dir / "sheet.yaml", c.side);
        PngMetadataEmbedCommand embed;
        if (c.fits) {
            EXPECT_EQ(Run(embed, dir / "sheet.png"), 0) << c.side;
            EXPECT_NE(::Veltor::Testing::ReadFileText(dir / "sheet.png"), before) << c.side;
            continue;
        }
        // A try block is used because the message is checked too, and ADD_FAILURE lets the
        // remaining cases run.
        try {
            Run(embed, dir / "sheet.png");
            ADD_FAILURE() << c.side;
        } catch (const InvalidDataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        EXPECT_EQ(::Veltor::Testing::ReadFileText(dir / "sheet.png"), before) << c.side;
    }
}

TEST_F(ArchiveAndPngCommandsTest, AMissingSideFileFailsBeforeTheImageIsTouched) {
    SaveImage(dir / "sheet.png", 8, 8, {{"Kept", "old"}});
    const std::string before = ::Veltor::Testing::ReadFileText(dir / "sheet.png");
    PngMetadataEmbedCommand embed;
    // No sheet.yaml has been written in this test.
    EXPECT_THROW(Run(embed, dir / "sheet.png"), FileNotFoundError);
    EXPECT_EQ(::Veltor::Testing::ReadFileText(dir / "sheet.png"), before);
    ::Veltor::Testing::WriteFileText(dir / "text.png", "not an image");
    PngMetadataExtractCommand extract;
    EXPECT_THROW(Run(extract, dir / "text.png"), FormatError);
    // An image that cannot be read must not leave a side file behind.
    EXPECT_FALSE(fs::exists(dir / "text.yaml"));
}

} // namespace ArchiveAndPngCommandsTests
} // namespace Veltor::Common
