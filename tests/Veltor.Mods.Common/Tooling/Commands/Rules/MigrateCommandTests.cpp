// Migrating a copy of the sample package, or one of its maps, with a rule
// class of the test's.

#include "Veltor.Mods.Common/Tooling/Commands/Rules/MigrateCommand.h"

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MigrateCommandTests {

using Veltor::Testing::ReadFileText;
using Veltor::Testing::WriteFileText;

// Marks the entity rules whose key starts with "mig-".
class MarkingRule final : public MigrationRule {
public:
    std::string Name() const override { return "marking"; }
    std::string Description() const override { return "Marks our entries."; }
    // A node without the prefix ends the coroutine at once, unchanged and with no message. Another
    // gets its value set in place, so "mig-extra:" becomes "mig-extra: migrated", and one message
    // is yielded, which the command prints after " - ". The prefix keeps the rule off the sample's
    // own entities.
    Generator<std::string> MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) override {
        if (!node.Key.View().starts_with("mig-")) co_return;
        MigrationNodeOps::SetValueText(node, SharedText("migrated"));
        co_yield "marked " + std::string(node.Key.View());
    }
    // The command's argument picks a rule by the type name given here, MarkingRule, while the
    // output shows what Name() returns, marking.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MarkingRule>("MarkingRule").Base<MigrationRule>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Changes nothing.
class IdleRule final : public MigrationRule {
public:
    std::string Name() const override { return "idle"; }
    std::string Description() const override { return "Changes nothing."; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<IdleRule>("IdleRule").Base<MigrationRule>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void RegisterFixtureTypes(TypeRegistry& registry) {
    registry.Add<MarkingRule>();
    registry.Add<IdleRule>();
}

class MigrateCommandTest : public Testing::SampleCommandFixture {
protected:
    // Gives each test one marked entry in a rules file of the package and one inline in the duel
    // map. The map's Section1 also comes to name two files: extra.yaml of this package, and
    // gone.yaml of another package, which does not exist.
    MigrateCommandTest() {
        WriteFileText(Package() / "rules" / "extra.yaml", "mig-extra:\n");
        const auto map = Package() / "maps" / "duel" / "map.txt";
        std::string text = ReadFileText(map);
        // 10 is the length of "Section1:\n", so the header is replaced and the entries below it
        // stay. The header must be in the map: if find fails, replace throws std::out_of_range.
        text.replace(text.find("Section1:\n"), 10, "Section1: sample|rules/extra.yaml, other|gone.yaml\n\tmig-duel:\n");
        WriteFileText(map, text);
        Utility(&RegisterFixtureTypes);
    }

    // Finds the text anywhere within a line, so callers can leave out the parts that may vary.
    bool Said(std::string_view text) const {
        return std::any_of(Lines().begin(), Lines().end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(MigrateCommandTest, TheModAndItsMapsAreMigratedAndTheChangesWritten) {
    MigrateCommand command;
    // With no map given, the run covers the package's rules and its maps alike.
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "MarkingRule"}), 0);
    EXPECT_EQ(ReadFileText(Package() / "rules" / "extra.yaml"), "mig-extra: migrated\n");
    EXPECT_NE(ReadFileText(Package() / "maps" / "duel" / "map.txt").find("\tmig-duel: migrated\n"), std::string::npos);
    EXPECT_TRUE(Said("marking: Marks our entries.")) << ::testing::PrintToString(Lines());
    EXPECT_TRUE(Said(" - marked mig-extra"));
    EXPECT_TRUE(Said(" - marked mig-duel"));
    EXPECT_TRUE(Said("Left alone (not this mod's file): other|gone.yaml"));
    // The map names this file too, but it belongs to the mod being migrated, so it is not reported
    // as left alone.
    EXPECT_FALSE(Said("sample|rules/extra.yaml"));
    // Only the start is compared, which leaves the number of written files open.
    EXPECT_TRUE(Said("1 rules ran; "));
}

TEST_F(MigrateCommandTest, ARuleThatChangesNothingWritesNothing) {
    MigrateCommand command;
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "IdleRule"}), 0);
    // The count is of files whose content changed, not of files read, so a rule without changes
    // leaves it at 0.
    EXPECT_EQ(Lines().back(), "1 rules ran; 0 files written.") << ::testing::PrintToString(Lines());
}

TEST_F(MigrateCommandTest, AMapAloneLeavesTheModsFiles) {
    // The copy is made after the constructor's edits, so it carries mig-duel and both file names.
    const std::string map = CopyDuelMap(temp_ / "one").string();
    MigrateCommand command;
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "MarkingRule", map}), 0);
    EXPECT_EQ(ReadFileText(Package() / "rules" / "extra.yaml"), "mig-extra:\n");
    EXPECT_NE(ReadFileText(temp_ / "one" / "map.txt").find("\tmig-duel: migrated\n"), std::string::npos);
    // The same extra.yaml that a run over the mod migrates is outside the scope of a run over one
    // map: it is reported and keeps its text. The one file written is the map's own map.txt.
    EXPECT_TRUE(Said("Left alone (not this map's file): sample|rules/extra.yaml"));
    EXPECT_TRUE(Said("1 rules ran; 1 files written."));
}

TEST_F(MigrateCommandTest, ANameThatPicksNoRulesSaysThePaths) {
    MigrateCommand command;
    // A name that matches nothing gives 1 and a single line that lists the paths to choose from.
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "nothing"}), 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "No migration rule or path is named 'nothing' (the paths: rules-1, rules-2, rules-3).");
    // The program's paths change nothing of what is already current. (The
    // merged rules a map's section gives some rules are read whole, so the
    // file of another package that the map names but nobody has goes first.)
    const auto map = Package() / "maps" / "duel" / "map.txt";
    std::string text = ReadFileText(map);
    // 17 is the length of ", other|gone.yaml", so the list keeps sample|rules/extra.yaml and ends
    // cleanly after it.
    text.replace(text.find(", other|gone.yaml"), 17, "");
    WriteFileText(map, text);
    ClearLines();
    EXPECT_EQ(RunCommand(command, {std::string(command.Name()), "rules-1"}), 0);
    // The count is exact, so a rule added to or taken from rules-1 changes this line.
    EXPECT_EQ(Lines().back(), "48 rules ran; 0 files written.") << ::testing::PrintToString(Lines());
    // The name of a rule or path is required; the map is not.
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{std::string(command.Name())}));
}

} // namespace MigrateCommandTests
} // namespace Veltor::Common
