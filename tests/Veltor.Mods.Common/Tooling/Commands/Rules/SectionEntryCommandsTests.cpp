// The merged definition of one rules entry, from the package's files alone
// or with a map's overrides.

#include "Veltor.Mods.Common/Migration/FindMergedRulesEntry.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandA.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandB.h"
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandC.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace SectionEntryCommandsTests {

using Testing::SampleCommandFixture;

class SectionEntryCommandsTest : public SampleCommandFixture {
protected:
    // A map whose entity rules define an entry the package does not have.
    std::string MapWithOwnEntry() {
        const std::vector<std::pair<std::string, std::string>> edits{
            {"Section1:\n", "Section1:\n\tmap-only:\n\t\tHealth:\n\t\t\tHitPoints: 5\n"}};
        return CopyDuelMap(temp_ / "maps" / "own", edits).string();
    }
};

TEST_F(SectionEntryCommandsTest, TheEntryIsMergedFromThePackageFilesAndWrittenWithoutItsOwnLine) {
    SectionEntryCommandA command;
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "^hauler"}), 0);
    ASSERT_EQ(Lines().size(), 1u);
    // Inheritance is resolved: the vehicle base's components are there.
    const std::string& text = Lines()[0];
    EXPECT_TRUE(text.starts_with("\t")) << text;
    EXPECT_NE(text.find("\tGroundMover:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\tHitPoints: 600"), std::string::npos) << text;
    EXPECT_EQ(text.find("^hauler"), std::string::npos) << text;
    EXPECT_EQ(text.find("Extends"), std::string::npos) << text;
}

TEST_F(SectionEntryCommandsTest, AnEntryOnlyInTheMapIsFoundWithTheMapAndUnknownWithout) {
    const std::string map = MapWithOwnEntry();
    SectionEntryCommandA command;
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "map-only", map}), 0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "\tHealth:\n\t\tHitPoints: 5");

    ClearLines();
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "map-only"}), 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("'map-only'"), std::string::npos) << Lines()[0];
}

TEST_F(SectionEntryCommandsTest, NamesCompareExactly) {
    SectionEntryCommandA command;
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "^Hauler"}), 1);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(SectionEntryCommandsTest, EachCommandReadsItsOwnSection) {
    // A sequence of the sequence files, which the entity files do not define.
    SectionEntryCommandB sequences;
    EXPECT_EQ(RunCommand(sequences, {std::string(sequences.Name()), "crimson-hauler"}), 0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("images/crimson-hauler.png"), std::string::npos) << Lines()[0];
    SectionEntryCommandA entities;
    EXPECT_EQ(RunCommand(entities, {std::string(entities.Name()), "crimson-hauler"}), 1);

    // The map's own sequences override the sequence files.
    const std::vector<std::pair<std::string, std::string>> edits{
        {"Section1:\n", "Section3:\n\tmap-sequence:\n\t\tidle:\n\t\t\tFacings: 8\n\nSection1:\n"}};
    const std::string map = CopyDuelMap(temp_ / "maps" / "sequences", edits).string();
    ClearLines();
    EXPECT_EQ(RunCommand(sequences, {std::string(sequences.Name()), "map-sequence", map}), 0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "\tidle:\n\t\tFacings: 8");
    EXPECT_EQ(RunCommand(entities, {std::string(entities.Name()), "map-sequence", map}), 1);
}

TEST_F(SectionEntryCommandsTest, ArgumentsAndSelectorsAreChecked) {
    SectionEntryCommandA command;
    const std::string name(command.Name());
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name}));
    EXPECT_TRUE(command.ValidateArguments(std::vector<std::string>{name, "a"}));
    EXPECT_TRUE(command.ValidateArguments(std::vector<std::string>{name, "a", "b"}));
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{name, "a", "b", "c"}));
    EXPECT_THROW(FindMergedRulesEntry(Content(), "x", nullptr, nullptr, std::nullopt), ArgumentNullError);
    EXPECT_THROW(RunCommand(command, {name, "^hauler", (temp_ / "nowhere").string()}), ContentError);
}

} // namespace SectionEntryCommandsTests
} // namespace Veltor::Common
