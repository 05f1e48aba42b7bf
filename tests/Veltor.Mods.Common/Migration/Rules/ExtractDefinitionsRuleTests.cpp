// Upgrades taken apart into definitions of their own: what leaves the
// entity rules, and what the rule says to paste, per run.

#include "RuleMigrationFixture.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ExtractDefinitionsRuleTests {

// Runs small entity rules, and then an edited map, through the extraction rule and compares both
// the text that stays and the messages that tell the user what to paste. Upgrade entries leave the
// rules, and their settings are sorted by key into definitions, appearances and descriptions. Both
// tests reuse one rule object for several runs, so text left over from an earlier run would show
// up in a later row or in the map's messages.
constexpr const char* ClosingNote = "Each entity rule that offered an upgrade now has to name its definition.";

class ExtractDefinitionsRuleTest : public Testing::RuleMigrationFixture {};

// In the first row the later of two equal keys wins: Cost 100 and 200 give 200, Image up and up2
// give up2. The upgrade's own Upgrade key comes out as Prerequisite, and a key starting with
// UpgradeQueue goes even under a marked parent. The closing note belongs to pasted definitions, so
// the nameless upgrade's row ends without it.
TEST_F(ExtractDefinitionsRuleTest, UpgradesBecomeDefinitionsToPaste) {
    const struct {
        const char* label;
        const char* before;
        const char* after;
        std::vector<std::string> messages;
    } cases[] = {
        {"the last of duplicates moves, queues are cleared",
         "Factory:\n\tUpgrade@a:\n\t\tName: armour\n\t\tUpgrade: steel\n\t\tCost: 100\n\t\tCost: 200\n\t\tDescription: "
         "Better armour\n\t\tImage: up\n\t\tImage: up2\n\t\tSection3: seq\n\tBuildable:\n\t\tUpgradeQueue: x\n\t\tQueue: "
         "y\n\t-Tooltip:\n\t\t-UpgradeQueue@b: z\n",
         "Factory:\n\tBuildable:\n\t\tQueue: y\n\t-Tooltip:\n",
         {"Add these upgrade definitions to the entity rules:\nUpgrades:\n\tarmour: ^UpgradeBase\n\t\tPrerequisite: "
          "steel\n\t\tCost: 200",
          "Add these upgrade appearances to the sequences:\nUpgrades:\n\tarmour: ^UpgradeBase\n\t\tSection3: seq\n\t\tImage: "
          "up2",
          "Add these upgrade descriptions to the messages:\nDescriptions:\n\tarmour: Better armour", ClosingNote}},
        {"a nameless upgrade is said and still removed",
         "Factory:\n\tUpgrade@b:\n\t\tCost: 5\n\tHealth: 1\n",
         "Factory:\n\tHealth: 1\n",
         {"An upgrade without a name was removed; add it again by hand:\nUpgrade@b:\n\tCost: 5"}},
        {"no upgrades: only the queues are cleared",
         "Lab:\n\tTooltip:\n\t\tUpgradeQueue: q\n",
         "Lab:\n\tTooltip:\n",
         {}},
    };
    // One rule serves all rows; the last row expects no messages and so also shows that the
    // earlier ones were cleared.
    const std::shared_ptr<MigrationRule> rule = MakeRule("ExtractDefinitionsRule");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, c.messages);
    }
}

TEST_F(ExtractDefinitionsRuleTest, AModRunThenAMapRunEachSayTheirOwnDefinitions) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("ExtractDefinitionsRule");
    const Outcome mod = Migrate(*rule, "Factory:\n\tUpgrade:\n\t\tName: armour\n");
    // Definitions, appearances and the closing note make three; with no description given, that
    // message is left out. The assertion must stop the test here, as the next line indexes the
    // list.
    ASSERT_EQ(mod.messages.size(), 3u);
    EXPECT_EQ(mod.messages[0], "Add these upgrade definitions to the entity rules:\nUpgrades:\n\tarmour: ^UpgradeBase");

    // Puts a Depot with a named upgrade under the map's own Section1, so that the map run has
    // something to extract.
    const std::pair<std::string, std::string> edits[] = {
        {"Section1:", "Section1:\n\tDepot:\n\t\tUpgrade:\n\t\t\tName: radar\n\t\t\tIcon: dish"}};
    const std::filesystem::path folder = CopyDuelMap(temp_ / "upgraded", edits);
    const auto map = std::dynamic_pointer_cast<WritableContentPackage>(
        RequireMapPackageAtPath(folder.string(), Content().FileSystem()));
    // The cast gives null when the package is not a writable one, and the run below needs the
    // package.
    ASSERT_NE(map, nullptr);
    MigrationFileSet files;
    const std::vector<std::string> messages = runner.MigrateMapPackage(Content(), map, *rule, files, external);
    // Only radar may appear, not the armour of the mod run. Icon stays with the definition, while
    // the appearance is still listed as a bare entry.
    EXPECT_EQ(
        messages,
        (std::vector<std::string>{
            "Add these upgrade definitions to the entity rules:\nUpgrades:\n\tradar: ^UpgradeBase\n\t\tIcon: dish",
            "Add these upgrade appearances to the sequences:\nUpgrades:\n\tradar: ^UpgradeBase", ClosingNote}));
    // Changes are collected in the file set first, so the map on disk can be checked only after
    // this save.
    runner.SaveChangedFiles(files);
    EXPECT_EQ(::Veltor::Testing::ReadFileText(folder / "map.txt").find("Upgrade"), std::string::npos);
}

} // namespace ExtractDefinitionsRuleTests
} // namespace Veltor::Common
