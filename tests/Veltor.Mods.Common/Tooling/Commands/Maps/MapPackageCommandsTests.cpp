// The map package commands over maps in the sample package's map folder:
// the identifier, re-saving, packing and unpacking, and resizing.

#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapIdentifierCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapRepackCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapResizeCommand.h"

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapPackageCommandsTests {

namespace fs = std::filesystem;
using Testing::SampleCommandFixture;

// Runs the identifier, repack and resize commands through RunCommand and judges them by return
// value, captured lines and the files left on disk. Repack picks its maps by a pattern, so those
// tests put maps in the package's own folder, given by Maps(); the identifier and resize commands
// take a path, so theirs work on copies under temp_. Results are read back with LoadMap or by
// computing the content identifier again, so a check does not rest on what a command says it did.
class MapPackageCommandsTest : public SampleCommandFixture {
protected:
    fs::path Maps() const { return Package() / "maps"; }

    // Opens the folder afresh from disk, so the map shows what a command saved and not some state
    // it held. The path is wrapped in a FolderPackage, so this reads unpacked maps, not zips.
    std::unique_ptr<GridMap> LoadMap(const fs::path& path) {
        return GridMap::Load(Content(), std::make_shared<FolderPackage>(path.string()));
    }
};

TEST_F(MapPackageCommandsTest, TheIdentifierIsThePackagesContentIdentifier) {
    const fs::path map = CopyDuelMap(temp_ / "elsewhere" / "copy");
    MapIdentifierCommand command;
    // Element zero is the command's own name, so this is a call without a map.
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{std::string(command.Name())}));
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), map.string()}), 0);
    ASSERT_EQ(Lines().size(), 1u);
    // The expected value is computed from the same files, so the test holds no literal that a
    // change to the sample map would break.
    EXPECT_EQ(Lines()[0], GridMap::ComputeUid(FolderPackage(map.string())));
    // A path with nothing behind it leaves RunCommand as an exception, not as a return code.
    EXPECT_THROW(RunCommand(command, {std::string(command.Name()), (temp_ / "none").string()}), ContentError);
}

TEST_F(MapPackageCommandsTest, TheRepackValidationTakesExactModeWordsAndCompilesThePattern) {
    MapRepackCommand command;
    const std::string name(command.Name());
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name}));
    // The mode alone is enough; the pattern after it is optional.
    for (std::string_view mode :
         {MapRepackCommand::ResaveMode, MapRepackCommand::UnpackMode, MapRepackCommand::PackMode})
        EXPECT_TRUE(command.ValidateArguments(std::vector<std::string>{name, std::string(mode)})) << mode;
    // Mode words are compared with their case, so a capital letter is refused just like an unknown
    // word.
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name, "Pack"}));
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name, "RESAVE"}));
    EXPECT_TRUE(command.ValidateArguments(std::vector<std::string>{name, "pack", "^sm.ll$"}));
    // A bad mode returns false, but a bad pattern throws. Both happen in validation, before a map
    // is touched.
    EXPECT_THROW(command.ValidateArguments(std::vector<std::string>{name, "pack", "(unclosed"}), ArgumentError);
}

TEST_F(MapPackageCommandsTest, PackingMakesANewZipOnlyAndUnpackingGivesTheFolderBack) {
    CopyDuelMap(Maps() / "small");
    // A map that does not load: opening it would fail the run.
    fs::create_directories(Maps() / "broken");
    ::Veltor::Testing::WriteFileText(Maps() / "broken" / "map.txt", "FormatVersion: 1\n");
    MapRepackCommand command;
    const std::string name(command.Name());

    // Anchored at both ends, the pattern picks small alone: duel stays a folder and broken is
    // never opened.
    ASSERT_EQ(RunCommand(command, {name, "pack", "^small$"}), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(fs::is_regular_file(Maps() / "small.zip"));
    // Packing replaces the folder: once the zip is there, the source is gone.
    EXPECT_FALSE(fs::exists(Maps() / "small"));
    EXPECT_TRUE(fs::is_directory(Maps() / "duel"));
    EXPECT_FALSE(fs::exists(Maps() / "duel.zip"));

    // Unpacked beside the zip, which stays; the map reads back whole.
    ASSERT_EQ(RunCommand(command, {name, "unpack", "small"}), 0);
    ASSERT_TRUE(fs::is_directory(Maps() / "small"));
    EXPECT_TRUE(fs::is_regular_file(Maps() / "small.zip"));
    const std::unique_ptr<GridMap> unpacked = LoadMap(Maps() / "small");
    EXPECT_EQ(unpacked->Title, "Duel");
    EXPECT_EQ(unpacked->EntityEntries.Entries().size(), 2u);

    // An existing zip is never written over: one line names it and the
    // folder stays.
    const std::string zipBefore = ::Veltor::Testing::ReadFileText(Maps() / "small.zip");
    ::Veltor::Testing::WriteFileText(Maps() / "small" / "extra.lua", "-- changed\n");
    // The folder now holds a file that the zip lacks, so a rewritten zip would differ from
    // zipBefore. The refusal still returns 0: a map that is skipped does not fail the run.
    ASSERT_EQ(RunCommand(command, {name, "pack", "^small"}), 0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("small.zip"), std::string::npos) << Lines()[0];
    EXPECT_TRUE(fs::is_directory(Maps() / "small"));
    EXPECT_EQ(::Veltor::Testing::ReadFileText(Maps() / "small.zip"), zipBefore);
}

// Packing deletes its source folder. When that source is a link, the deletion has to stop at the
// link and leave the target's files alone.
TEST_F(MapPackageCommandsTest, PackingALinkedFolderRemovesTheLinkAndKeepsWhatItPointsTo) {
    const fs::path real = CopyDuelMap(temp_ / "outside" / "linked");
    fs::create_directory_symlink(real, Maps() / "linked");
    MapRepackCommand command;
    ASSERT_EQ(RunCommand(command, {std::string(command.Name()), "pack", "^linked$"}), 0);
    EXPECT_TRUE(fs::is_regular_file(Maps() / "linked.zip"));
    // symlink_status looks at the link itself. A plain exists follows it, and would also give
    // false for a link left dangling after its target was deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Maps() / "linked")));
    EXPECT_TRUE(fs::is_regular_file(real / "map.txt"));
}

TEST_F(MapPackageCommandsTest, ResavingWritesTheMapBackIntoItsOwnPackage) {
    CopyDuelMap(Maps() / "again");
    MapRepackCommand command;
    ASSERT_EQ(RunCommand(command, {std::string(command.Name()), "resave", "again"}), 0);
    const std::unique_ptr<GridMap> saved = LoadMap(Maps() / "again");
    EXPECT_EQ(saved->Title, "Duel");
    EXPECT_EQ(saved->EntityEntries.Entries().size(), 2u);
    // What a save writes, a second save leaves as it is.
    const std::string once = GridMap::ComputeUid(FolderPackage((Maps() / "again").string()));
    // The identifier compared below was taken after the first save, not from the copied map. The
    // first save may therefore lay the text out differently; only a difference between two saves
    // fails.
    ASSERT_EQ(RunCommand(command, {std::string(command.Name()), "resave", "again"}), 0);
    EXPECT_EQ(GridMap::ComputeUid(FolderPackage((Maps() / "again").string())), once);
}

TEST_F(MapPackageCommandsTest, TheResizeValidationRefusesSizesTheMapCannotTake) {
    struct Case {
        std::string Width, Height;
        std::string_view Message; // empty: accepted
    };
    // Refusing 2 and accepting 3 fixes the lower bound; the upper one lies somewhere from 2048 to
    // below 5000. The row with 10x shows that text after the digits is not dropped. Each refused
    // row has one bad value, so the expected message tells which side was found wrong.
    const Case cases[] = {
        {"0", "10", MapResizeCommand::WidthMessage},
        {"wide", "10", MapResizeCommand::WidthMessage},
        {"2", "10", MapResizeCommand::WidthMessage},
        {"5000", "10", MapResizeCommand::WidthMessage},
        {"10x", "10", MapResizeCommand::WidthMessage},
        {"10", "-1", MapResizeCommand::HeightMessage},
        {"10", "", MapResizeCommand::HeightMessage},
        {"3", "3", ""},
        {"64", "2048", ""},
    };
    for (const Case& c : cases) {
        // A new command for each row, because its sink holds this row's lines by reference and
        // must not be called once they are gone.
        MapResizeCommand command;
        std::vector<std::string> lines;
        command.Validation().SetSink([&](std::string_view line) { lines.emplace_back(line); });
        const bool accepted =
            command.ValidateArguments(std::vector<std::string>{std::string(command.Name()), "map", c.Width, c.Height});
        EXPECT_EQ(accepted, c.Message.empty()) << c.Width << " x " << c.Height;
        if (c.Message.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            // Comparing the whole list also shows that the message is given once and nothing else
            // with it.
            EXPECT_EQ(lines, std::vector<std::string>{std::string(c.Message)}) << c.Width << " x " << c.Height;
        }
    }
    MapResizeCommand command;
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{std::string(command.Name()), "map", "10"}));
}

TEST_F(MapPackageCommandsTest, ShrinkingDropsExactlyTheEntitiesOutsideAndGrowingNone) {
    const fs::path map = CopyDuelMap(temp_ / "elsewhere" / "resized");
    {
        MapResizeCommand command;
        // The map's second entity stands at 40,40, outside 20 x 24 on both axes, so it is dropped.
        // The first line gives the title and new size, the second the dropped entity's type and
        // cell.
        ASSERT_EQ(RunCommand(command, {std::string(command.Name()), map.string(), "20", "24"}), 0);
        ASSERT_EQ(Lines().size(), 2u);
        EXPECT_NE(Lines()[0].find("Duel"), std::string::npos) << Lines()[0];
        EXPECT_NE(Lines()[0].find("20 x 24"), std::string::npos) << Lines()[0];
        EXPECT_NE(Lines()[1].find("spawn"), std::string::npos) << Lines()[1];
        EXPECT_NE(Lines()[1].find("40,40"), std::string::npos) << Lines()[1];
    }
    std::unique_ptr<GridMap> shrunk = LoadMap(map);
    EXPECT_EQ(shrunk->Width(), 20);
    EXPECT_EQ(shrunk->Height(), 24);
    ASSERT_EQ(shrunk->EntityEntries.Entries().size(), 1u);
    // Checked by key, so that dropping the wrong one of the two entities fails as well.
    EXPECT_EQ(shrunk->EntityEntries.Entries()[0].Key().View(), "Start0");

    ClearLines();
    MapResizeCommand grow;
    // 64 x 64 covers cell 40,40 again, but the count stays at 1: growing does not bring back what
    // shrinking dropped. With nothing dropped, only one line is printed.
    ASSERT_EQ(RunCommand(grow, {std::string(grow.Name()), map.string(), "64", "64"}), 0);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(LoadMap(map)->EntityEntries.Entries().size(), 1u);
}

} // namespace MapPackageCommandsTests
} // namespace Veltor::Common
