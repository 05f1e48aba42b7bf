// The map rule sections dump and the content file extraction.

#include "Veltor.Mods.Common/Tooling/Commands/Files/ContentFileExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapRulesDumpCommand.h"

#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace MapRulesAndExtractCommandsTests {

namespace fs = std::filesystem;
using Testing::SampleCommandFixture;
using ::Veltor::Testing::ReadFileText;
using ::Veltor::Testing::WriteFileText;

// Checks the text the rules dump prints for an edited duel map, and which files the extraction
// writes into the working directory. The dump tests build a map with MapWith and pass its path to
// Dump, which returns the captured lines; a section is one entry there even when its text holds
// newlines. MapWith writes to the same folder each time, so a test that needs a second map removes
// the first. The extraction tests compare the copies with the package's own files.
class MapRulesDumpTest : public SampleCommandFixture {
protected:
    // The duel map with the section text put before its entity rules, and
    // b.yaml and c.bin in its package.
    std::string MapWith(const std::string& sections) {
        // The edit looks for the Section1 line and puts it back after the new text, so the map's
        // own entity rules stay under it. Section text ending in a newline leaves a blank line
        // before Section1.
        const std::vector<std::pair<std::string, std::string>> edits{{"Section1:\n", sections + "\nSection1:\n"}};
        const fs::path map = CopyDuelMap(temp_ / "maps" / "dumped", edits);
        WriteFileText(map / "b.yaml", "b-entry:\n\tX: 1\n");
        WriteFileText(map / "c.bin", "hi");
        return map.string();
    }

    // Uses EXPECT_EQ because the fatal ASSERT forms return without a value and cannot stand in a
    // function that returns one.
    std::vector<std::string> Dump(const std::string& map) {
        MapRulesDumpCommand command;
        EXPECT_EQ(RunCommand(command, {std::string(command.Name()), map}), 0);
        return Lines();
    }
};

TEST_F(MapRulesDumpTest, SectionsArePrintedInOrderWithTheEmbeddedFilesLast) {
    const std::vector<std::string> lines = Dump(MapWith("Section2: c.bin, d.bin\n"));
    ASSERT_EQ(lines.size(), 8u);
    // Section2 is expected last although its number would put it second; the indexes used in the
    // other tests follow from this order.
    const char* labels[] = {"Section1", "Section3", "Section4", "Section5",
                            "Section6", "Section7", "Section8", "Section2"};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(lines[i].starts_with(labels[i])) << lines[i];
    // The duel map brings no rules of its own.
    EXPECT_EQ(lines[0], "Section1:");
    EXPECT_EQ(lines[1], "Section3:");
    // The map holds c.bin, so its two bytes "hi" are printed in base64 as aGk=. It does not hold
    // d.bin, so that name stays in the list.
    EXPECT_EQ(lines[7], "Section2: d.bin\n\tEmbeddedFile: aGk=");
}

TEST_F(MapRulesDumpTest, EachListedNameIsReadFromTheMapWhenTheMapHoldsIt) {
    // Either order: a comes from the content and is listed, b is read from
    // the map; the inline entries follow.
    for (const char* files : {"a.yaml, b.yaml", "b.yaml, a.yaml"}) {
        ClearLines();
        const std::vector<std::string> lines =
            Dump(MapWith(std::string("Section4: ") + files + "\n\tinline:\n\t\tY: 2\n"));
        ASSERT_EQ(lines.size(), 8u);
        // The name a.yaml is kept, while the entry from b.yaml is written out one tab deeper than
        // in its file: "b-entry:" becomes "\tb-entry:" and its X line gets two tabs. Both orders
        // of the names give the same text.
        EXPECT_EQ(lines[2], "Section4: a.yaml\n\tb-entry:\n\t\tX: 1\n\tinline:\n\t\tY: 2") << files;
        // Clears the folder so that the next pass copies its map to a place that is free.
        fs::remove_all(temp_ / "maps" / "dumped");
    }
}

TEST_F(MapRulesDumpTest, InlineEntriesAloneGiveAnEmptyValue) {
    const std::vector<std::string> lines = Dump(MapWith("Section6:\n\tinline:\n\t\tY: 2\n"));
    ASSERT_EQ(lines.size(), 8u);
    // No name is listed, so the newline comes straight after the colon, with no space between.
    EXPECT_EQ(lines[4], "Section6:\n\tinline:\n\t\tY: 2");
}

TEST_F(MapRulesDumpTest, ArgumentsAndBadMaps) {
    MapRulesDumpCommand command;
    const std::string name(command.Name());
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name}));
    // One map is taken at a time: none is refused, and so are two.
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name, "a", "b"}));
    EXPECT_THROW(RunCommand(command, {name, (temp_ / "none").string()}), ContentError);
    // A listed file of the map that does not parse.
    const std::string map = MapWith("Section7: b.yaml\n");
    WriteFileText(fs::path(map) / "b.yaml", "a:\n\t\t\tdeep\n\tb\n");
    ClearLines();
    // The fault is in the listed file, where a line jumps from no tabs to three, and not in
    // map.txt. The throw shows that the dump parses the files it takes from the map.
    EXPECT_THROW(RunCommand(command, {name, map}), Error);
}

class ContentFileExtractTest : public SampleCommandFixture {};

TEST_F(ContentFileExtractTest, FilesAreCopiedInOrderUntilOneDoesNotResolve) {
    // The folder is made here, so the test does not depend on the command creating it.
    fs::create_directories(WorkDirectory() / "rules");
    ContentFileExtractCommand command;
    const std::string name(command.Name());
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name}));
    try {
        RunCommand(command, {name, "rules/world.yaml", "rules/none.yaml", "rules/units.yaml"});
        // Reached only when nothing was thrown; without it such a run would pass by the catch
        // block unnoticed.
        FAIL() << "no error";
    } catch (const FileNotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("rules/none.yaml"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFileText(WorkDirectory() / "rules" / "world.yaml"), ReadFileText(Package() / "rules" / "world.yaml"));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines()[0].starts_with("rules/world.yaml")) << Lines()[0];
    // The missing name stands between two good ones. The copy of world.yaml stays and units.yaml
    // is never reached, so a failure ends the run without undoing earlier copies.
    EXPECT_FALSE(fs::exists(WorkDirectory() / "rules" / "units.yaml"));

    // The same name twice: written twice, the last write stands.
    ClearLines();
    // Stale text in the target shows that an existing file is replaced.
    WriteFileText(WorkDirectory() / "rules" / "world.yaml", "old");
    EXPECT_EQ(RunCommand(command, {name, "rules/world.yaml", "rules/world.yaml"}), 0);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(ReadFileText(WorkDirectory() / "rules" / "world.yaml"), ReadFileText(Package() / "rules" / "world.yaml"));
}

TEST_F(ContentFileExtractTest, NamesOutsideTheCurrentDirectoryAreRefused) {
    ContentFileExtractCommand command;
    const std::string name(command.Name());
    fs::create_directories(WorkDirectory() / "rules");
    const std::string absolute = (temp_ / "abs.yaml").string();
    // Three ways out: an absolute path, a leading "..", and a path that first goes down. The last
    // comes to ../world.yaml once its parts are resolved, so looking only at how a name begins
    // would miss it.
    for (const std::string& bad : {absolute, std::string("../world.yaml"), std::string("rules/../../world.yaml")}) {
        EXPECT_THROW(RunCommand(command, {name, bad}), ArgumentError) << bad;
    }
    EXPECT_FALSE(fs::exists(temp_ / "abs.yaml"));
    EXPECT_FALSE(fs::exists(temp_ / "world.yaml"));
    EXPECT_TRUE(Lines().empty());
}

} // namespace MapRulesAndExtractCommandsTests
} // namespace Veltor::Common
