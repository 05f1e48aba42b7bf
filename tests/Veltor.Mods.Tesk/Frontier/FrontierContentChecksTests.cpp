// The frontier package as its makers check it: the rule lint over a copy of
// it (with the first sample it mounts) reports no error and checks each of
// its lobby maps, and a mistake in one of its rules files is refused, by
// the lint or while a match loads, naming where it is.

#include "FrontierPackage.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Tooling/PackageChecks.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace FrontierContentChecksTests {

using ::Veltor::Testing::PackageChecks::PackageCopy;
using ::Veltor::Testing::PackageChecks::RuleLintRun;

// The modules the frontier's manifest lists, by the names it lists them.
using Testing::FrontierFolder;
using Testing::RegisterFrontierModules;

PackageCopy FrontierCopy() { return PackageCopy("frontier", {"sample"}); }

TEST(FrontierContentChecks, TheRuleLintFindsNoErrorInThePackageAndChecksEveryLobbyMap) {
    const PackageCopy copy = FrontierCopy();
    RuleLintRun lint(copy, &RegisterFrontierModules);
    EXPECT_EQ(lint.status, 0) << lint.Text();
    EXPECT_EQ(lint.Errors(), std::vector<std::string>{}) << lint.Text();
    for (const char* map : {"Checking the map Duel", "Checking the map Triad"})
        EXPECT_TRUE(lint.Printed(map)) << lint.Text();
}

// The clean run above sees the package's own files: a sequence its rules
// name and its sequences lack is one error, naming entity and field.
TEST(FrontierContentChecks, TheRuleLintNamesASequenceThePackageLacks) {
    PackageCopy copy = FrontierCopy();
    ASSERT_NE(copy.Replace("rules/bodies.yaml", "\t\tIntroSequence: make\n", "\t\tIntroSequence: vanish\n"), 0);
    RuleLintRun lint(copy, &RegisterFrontierModules);
    EXPECT_EQ(lint.status, 1) << lint.Text();
    const std::vector<std::string> errors = lint.Errors();
    ASSERT_EQ(errors.size(), 1u) << lint.Text();
    EXPECT_NE(errors[0].find(".IntroSequence"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'vanish'"), std::string::npos) << errors[0];
}

TEST(FrontierContentChecks, AMistakeInARulesFileIsRefusedAtLoadNamingFileAndLine) {
    ::Veltor::Testing::PackageChecks::ExpectEachRefusedAtLoad(
        "frontier", {"sample"}, &RegisterFrontierModules,
        {
            {"a misspelt component", "rules/units.yaml", "\tGroundMover:\n", "\tGroundMovr:\n", {"GroundMovr"}, 0},
        });
}

} // namespace FrontierContentChecksTests
} // namespace Veltor::Tesk
