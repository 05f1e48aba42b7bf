/*
 * Checks how the item bar's settings are read from text, written to their file and replaced by
 * defaults when they can't be read. Load and Save work on the file at FilePath, which lies in the
 * temporary support directory, so each test that touches the file creates that directory first.
 * FromText needs no file. The version tells the outcomes apart: 4 when there is no usable text at
 * all, 1 when text was read but held no valid version.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarSettings.h"

#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ItemBarSettingsTests {

using Names = std::vector<std::string>;

// Binary mode keeps the bytes free of newline translation. The stream closes on return, so the
// content is on file before a following Load reads it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(ItemBarSettings, WithoutAFileTheDefaultsStand) {
    Veltor::Testing::TempSupportDirectory support;
    const ItemBarSettings settings = ItemBarSettings::Load();
    EXPECT_EQ(settings.Names.size(), 25u);
    EXPECT_EQ(settings.Names, ItemBarCatalogue::DefaultNames());
    EXPECT_EQ(settings.Names.front(), ItemBarCatalogue::NameAt(0));
    EXPECT_EQ(settings.Names.back(), ItemBarCatalogue::NameAt(29));
    EXPECT_FALSE(settings.Large);
    EXPECT_EQ(settings.Version, 4);
}

struct TextCase {
    const char* Text;
    Names Expected; // empty: the default names
    bool Large;
    int32_t Version;
};

TEST(ItemBarSettings, TheFileTextGivesWhatItCanAndTheDefaultsForTheRest) {
    // Each key falls back by itself. Names may be separated by commas or semicolons, and blanks,
    // repeats and unknown names are dropped; if none is left, the default names are used. A
    // version that is not a number, or is too big for 32 bits like 99999999999, becomes 1, and
    // "yes" does not count as true.
    const TextCase cases[] = {
        {"Items: x,,stop\n", {"stop"}, false, 1},
        {"Version: 4\nItems: stop;  guard ,stop,deploy\nLarge: True\n", {"stop", "guard", "deploy"}, true, 4},
        {"Version: four\nItems: nothing,known\nLarge: yes\n", {}, false, 1},
        {"Version: 2\nLarge: false\n", {}, false, 2},
        {"Items: ,;,\nVersion: 99999999999\n", {}, false, 1},
        // The first entry of a key counts.
        {"Items: stop\nItems: guard\n", {"stop"}, false, 1},
        {"", {}, false, 1},
        {"\xff\xfe garbage:::\nItems: \xc3(, stop\n", {"stop"}, false, 1},
        // Indented past its parent: not data-tree text at all.
        {"Large: True\n\t\t\tItems: stop\n", {}, false, 4},
    };
    for (const TextCase& c : cases) {
        const ItemBarSettings settings = ItemBarSettings::FromText(c.Text);
        const Names expected = c.Expected.empty() ? ItemBarCatalogue::DefaultNames() : c.Expected;
        EXPECT_EQ(settings.Names, expected) << c.Text;
        EXPECT_EQ(settings.Large, c.Large) << c.Text;
        EXPECT_EQ(settings.Version, c.Version) << c.Text;
    }
}

TEST(ItemBarSettings, TextTheReaderRefusesGivesTheDefaults) {
    // Nested far deeper than the reader allows.
    std::string deep;
    // Each level is indented four spaces more than the one before, so every line is a child of the
    // previous one. The top-level Items line added after them is well formed, yet it is lost too,
    // because the text is refused as a whole.
    for (int level = 0; level < 300; ++level) deep += std::string(static_cast<std::size_t>(level) * 4, ' ') + "a: b\n";
    const ItemBarSettings settings = ItemBarSettings::FromText(deep + "Items: stop\n");
    EXPECT_EQ(settings.Names, ItemBarCatalogue::DefaultNames());
    EXPECT_EQ(settings.Version, 4);
}

TEST(ItemBarSettings, SavingWritesTheKnownNamesOnceAndLoadingReadsThemBack) {
    Veltor::Testing::TempSupportDirectory support;
    ItemBarSettings::Save({"guard", "unknown", "deploy", "guard"}, true);
    EXPECT_EQ(Veltor::Testing::ReadFileText(ItemBarSettings::FilePath()),
              "Version: 4\nItems: guard,deploy\nLarge: True\n");
    ItemBarSettings loaded = ItemBarSettings::Load();
    EXPECT_EQ(loaded.Names, (Names{"guard", "deploy"}));
    EXPECT_TRUE(loaded.Large);
    EXPECT_EQ(loaded.Version, 4);

    // Saving the names keeps the stored mode; the file is replaced whole.
    ItemBarSettings::SaveNames({"stop"});
    loaded = ItemBarSettings::Load();
    EXPECT_EQ(loaded.Names, (Names{"stop"}));
    EXPECT_TRUE(loaded.Large);
    ItemBarSettings::Save({"menu"}, false);
    EXPECT_EQ(ItemBarSettings::LoadNames(), (Names{"menu"}));
    EXPECT_FALSE(ItemBarSettings::Load().Large);
    // Lists what saving left in the directory: the settings file alone, with no temporary or
    // backup file beside it.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(support.Path()))
        if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, (Names{std::string(ItemBarSettings::FileName)}));
}

TEST(ItemBarSettings, AnUnreadableFileCountsAsMissing) {
    Veltor::Testing::TempSupportDirectory support;
    // A directory where the file should be cannot be read as one.
    std::filesystem::create_directories(ItemBarSettings::FilePath());
    // The directory in the file's place is empty, which is what lets the plain remove below
    // succeed before a real file is written there.
    EXPECT_EQ(ItemBarSettings::Load().Names, ItemBarCatalogue::DefaultNames());
    std::filesystem::remove(ItemBarSettings::FilePath());
    // The explicit length is needed, since a string built from the bare literal would stop at its
    // first zero byte. Version 1 in the result shows that the bytes were read as text and not
    // treated as a missing file, which would give 4.
    WriteBytes(ItemBarSettings::FilePath(), std::string("\0\0\0", 3));
    EXPECT_EQ(ItemBarSettings::Load().Version, 1);
}

} // namespace ItemBarSettingsTests
} // namespace Veltor::Yarv2
