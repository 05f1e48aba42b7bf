// The panel region export: the records of the collections that cut one
// image, and the data file built from them.

#include "Veltor.Mods.Common/Tooling/Commands/Files/PanelRegionExportCommand.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PanelRegionExportCommandTests {

namespace fs = std::filesystem;
using Testing::SampleCommandFixture;

class PanelRegionExportTest : public SampleCommandFixture {
protected:
    // The cache is static and outlives a test, so collections are dropped on both sides: leftovers
    // from earlier tests would add records here, and those from this test would reach later ones.
    // The destructor body runs before the base fixture is torn down.
    PanelRegionExportTest() { StaticGraphicsCache::ReleaseAll(); }
    ~PanelRegionExportTest() override { StaticGraphicsCache::ReleaseAll(); }

    // Loads one collection from indented text as if it were the children of its node. The node
    // only views the parsed entries, so the vector has to live until the load call returns.
    void Collection(std::string_view name, std::string_view text) {
        const std::vector<TextEntry> entries = ParseTextString(text, SharedText("collections.yaml"), true);
        StaticGraphicsCache::LoadCollection(name, TextNode(SharedText(), std::span<const TextEntry>(entries)));
    }
};

TEST_F(PanelRegionExportTest, PanelsGiveNinePiecesAndOtherCollectionsTheirNamedRegions) {
    // The eight numbers are x, y, left width, top height, centre width, centre height, right width
    // and bottom height. Columns therefore start at 10, 10 + 2 = 12 and 12 + 4 = 16, and rows at
    // 20, 20 + 3 = 23 and 23 + 5 = 28.
    Collection("frame", "Image: images/rally.png\nPanelRegion: 10,20,2,3,4,5,6,7\n");
    // Seven numbers here and nine in the next collection: only a list of eight is cut into pieces,
    // and other lengths fall back to the named regions.
    Collection("seven",
               "Image: images/rally.png\nPanelRegion: 1,2,3,4,5,6,7\nRegions:\n\tup: 1,2,3,4\n\tdown: 5,6,7,8\n");
    Collection("nine", "Image: images/rally.png\nPanelRegion: 1,2,3,4,5,6,7,8,9\nRegions:\n\tknob: 0,0,1,1\n");
    // The image path is compared with its case, so this collection must give no record.
    Collection("shouting", "Image: images/RALLY.png\nRegions:\n\tnone: 0,0,1,1\n");
    Collection("elsewhere", "Image: images/ore.png\nRegions:\n\tnone: 0,0,1,1\n");

    // Records follow the order of loading and not of names, since seven stands before nine.
    const std::vector<std::string> expected{
        R"(["frame", "top-left", 10, 20, 2, 3])",     R"(["frame", "top", 12, 20, 4, 3])",
        R"(["frame", "top-right", 16, 20, 6, 3])",    R"(["frame", "left", 10, 23, 2, 5])",
        R"(["frame", "centre", 12, 23, 4, 5])",       R"(["frame", "right", 16, 23, 6, 5])",
        R"(["frame", "bottom-left", 10, 28, 2, 7])",  R"(["frame", "bottom", 12, 28, 4, 7])",
        R"(["frame", "bottom-right", 16, 28, 6, 7])", R"(["seven", "up", 1, 2, 3, 4])",
        R"(["seven", "down", 5, 6, 7, 8])",           R"(["nine", "knob", 0, 0, 1, 1])",
    };
    EXPECT_EQ(PanelRegionExportCommand::RegionRecords("images/rally.png"), expected);

    fs::create_directories(WorkDirectory() / "images");
    PanelRegionExportCommand command;
    // The output name is a required third argument.
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{std::string(command.Name()), "images/rally.png"}));
    ASSERT_EQ(RunCommand(command, {std::string(command.Name()), "images/rally.png", "rally-panels"}), 0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("images/rally.json"), std::string::npos) << Lines()[0];

    // The data file keeps the image's relative directory and swaps the extension for json.
    const std::string text = ::Veltor::Testing::ReadFileText(WorkDirectory() / "images" / "rally.json");
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document["output"], "rally-panels");
    // The digest covers the bytes of the image file in the package, not its decoded pixels.
    const std::string image = ::Veltor::Testing::ReadFileText(Package() / "images" / "rally.png");
    EXPECT_EQ(document["image"]["digest"],
              HashHexOfBytes(std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size())));
    ASSERT_EQ(document["regions"].size(), expected.size());
    // Each record is itself JSON text. Parsing it before the comparison shows that the document
    // holds real arrays, not quoted strings, and makes spacing irrelevant.
    EXPECT_EQ(document["regions"][2], nlohmann::json::parse(expected[2]));
}

TEST_F(PanelRegionExportTest, TheTemplateRepeatsOnlyItsSideBitLines) {
    const std::vector<std::string>& lines = PanelRegionExportCommand::TemplateLines();
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[38], lines[26]);
    EXPECT_EQ(lines[39], lines[27]);
    EXPECT_EQ(lines[42], lines[29]);
    std::vector<std::string> others;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i != 38 && i != 39 && i != 42) others.push_back(lines[i]);
    // adjacent_find sees only neighbouring duplicates, so equal lines must first be sorted
    // together.
    std::sort(others.begin(), others.end());
    EXPECT_EQ(std::adjacent_find(others.begin(), others.end()), others.end());
}

TEST_F(PanelRegionExportTest, AnImageNoCollectionUsesStillGivesAFileAndAMissingImageNone) {
    fs::create_directories(WorkDirectory() / "images");
    PanelRegionExportCommand command;
    const std::string name(command.Name());
    ASSERT_EQ(RunCommand(command, {name, "images/ore.png", "v"}), 0);
    const std::string text = ::Veltor::Testing::ReadFileText(WorkDirectory() / "images" / "ore.json");
    // The regions array is still written when nothing uses the image, only empty.
    EXPECT_EQ(nlohmann::json::parse(text)["regions"].size(), 0u);
    EXPECT_THROW(RunCommand(command, {name, "images/none.png", "v"}), IoError);
    // A missing image must fail without leaving a data file.
    EXPECT_FALSE(fs::exists(WorkDirectory() / "images" / "none.json"));
}

} // namespace PanelRegionExportCommandTests
} // namespace Veltor::Common
