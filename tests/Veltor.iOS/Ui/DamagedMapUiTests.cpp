// Maps in the player's maps folder that cannot be read are named where
// maps are chosen.

#include "DamagedFiles.h"
#include "TestSupport/Files/FileText.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace Veltor::Testing {
namespace DamagedMapUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;
using namespace DamagedFiles;

// A map archive of garbage and a map folder whose description does not
// read, among the player's maps: the chooser names both, and lists the
// good maps.
TEST(DamagedMapUiTest, TheChooserNamesTheMapsThatCannotBeRead) {
    const UiDriver::Options options = ForThisTest();
    const fs::path maps = options.OutputFolder / "documents" / "Veltor" / "maps" / "sample";
    std::error_code error;
    fs::remove_all(maps, error);
    fs::create_directories(maps / "broken-folder");
    Bytes garbage(2048);
    std::mt19937 generator(2048);
    for (uint8_t& byte : garbage) byte = static_cast<uint8_t>(generator());
    WriteBytes(maps / "garbage.vmap", garbage);
    // The map's description, with a line after it that does not read.
    const fs::path duel = fs::path(VELTOR_SOURCE_DIR) / "content" / "sample" / "maps" / "duel";
    fs::copy_file(duel / "map.bin", maps / "broken-folder" / "map.bin");
    const std::string text = ReadFileText(duel / "map.txt");
    const std::string broken = text + "Broken:\n\t\t\tdeeper than it may be\n";
    WriteBytes(maps / "broken-folder" / "map.txt", Bytes(broken.begin(), broken.end()));

    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400));
    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    const std::optional<UiDriver::Widget> notice = ui.WaitForWidget("UNREADABLE_MAPS_LABEL");
    ASSERT_TRUE(notice.has_value());
    const std::string said = notice->Text.value_or("");
    EXPECT_NE(said.find("garbage.vmap"), std::string::npos) << said;
    EXPECT_NE(said.find("broken-folder"), std::string::npos) << said;
    ui.SaveFrame("map-chooser");
    EXPECT_NE(ShownTexts(*ui.Tree().Find("MAPCHOOSER_PANEL")).find("Duel"), std::string::npos);
}

} // namespace DamagedMapUiTests
} // namespace Veltor::Testing
