// The outpost package as its makers check it: the rule lint over a copy of
// it (with the first sample it mounts) reports no error, and a mistake in
// one of its rules files is refused while a match loads, naming the file
// and the line.

#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Tooling/PackageChecks.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace OutpostContentChecksTests {

using ::Veltor::Testing::PackageChecks::Mistake;
using ::Veltor::Testing::PackageChecks::PackageCopy;
using ::Veltor::Testing::PackageChecks::RuleLintRun;

// The modules the outpost's manifest lists, by the names it lists them.
void RegisterOutpostModules(TypeRegistry& registry) {
    registry.AddModule(TypeRegistry::EngineModuleName, &::Veltor::RegisterTypes);
    registry.AddModule("Veltor.Mods.Common", &::Veltor::Common::RegisterTypes);
    registry.AddModule("Veltor.Mods.Yarv2", &RegisterTypes);
}

PackageCopy OutpostCopy() { return PackageCopy("outpost", {"sample"}); }

TEST(OutpostContentChecks, TheRuleLintFindsNoErrorInThePackageAndChecksEveryLobbyMap) {
    const PackageCopy copy = OutpostCopy();
    RuleLintRun lint(copy, &RegisterOutpostModules);
    EXPECT_EQ(lint.status, 0) << lint.Text();
    EXPECT_EQ(lint.Errors(), std::vector<std::string>{}) << lint.Text();
    for (const char* map : {"Checking the map Duel", "Checking the map Triad"})
        EXPECT_TRUE(lint.Printed(map)) << lint.Text();
}

// The clean run above is no run that sees nothing: a sequence the package's
// rules name and its sequences lack is one error, naming entity and field.
TEST(OutpostContentChecks, TheRuleLintNamesASequenceThePackageLacks) {
    PackageCopy copy = OutpostCopy();
    ASSERT_NE(copy.Replace("rules/bodies.yaml", "\t\tIntroSequence: make\n", "\t\tIntroSequence: vanish\n"), 0);
    RuleLintRun lint(copy, &RegisterOutpostModules);
    EXPECT_EQ(lint.status, 1) << lint.Text();
    const std::vector<std::string> errors = lint.Errors();
    ASSERT_EQ(errors.size(), 1u) << lint.Text();
    EXPECT_NE(errors[0].find(".BodyAnimation.IntroSequence"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'vanish'"), std::string::npos) << errors[0];
}

TEST(OutpostContentChecks, AMistakeInARulesFileIsRefusedAtLoadNamingFileAndLine) {
    ::Veltor::Testing::PackageChecks::ExpectEachRefusedAtLoad(
        "outpost", {"sample"}, &RegisterOutpostModules,
        {
            {"a speed that is no number",
             "rules/units.yaml",
             "\t\tSpeed: 96\n",
             "\t\tSpeed: fast\n",
             {"'fast'", "'Speed'"},
             0},
            {"a template indented into its neighbour", "rules/units.yaml", "^hauler:\n", "^hauler:\n\t\t", {}, -1},
            {"a misspelt component", "rules/units.yaml", "\tGroundMover:\n", "\tGroundMovr:\n", {"GroundMovr"}, 0},
            // A jump's effects are first shown in the middle of the match.
            {"a jump effect the sprites lack",
             "rules/stealth.yaml",
             "\tPendingCellMove:\n",
             "\tPendingCellMove:\n\t\tEffectImage: jumper\n\t\tDestinationSequence: arrive\n",
             {"PendingCellMove.DestinationSequence", "'arrive'", "'jumper'"},
             0},
            // Without an image the entity's own is shown.
            {"a marked move the sprites lack",
             "rules/stealth.yaml",
             "\tGroundMover:\n\t\tSpeed: 80\n\tPendingCellMove:\n",
             "\tOriginDestinationEffects:\n\t\tMovementClass: wheeled\n\t\tSpeed: 80\n\t\tOriginSequence: leave\n"
             "\tPendingCellMove:\n",
             {"OriginDestinationEffects.OriginSequence", "'leave'", "'jumper'"},
             0},
        });
}

} // namespace OutpostContentChecksTests
} // namespace Veltor::Yarv2
