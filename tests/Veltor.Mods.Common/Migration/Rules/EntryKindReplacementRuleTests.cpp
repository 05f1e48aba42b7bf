// Deploy entries rewritten into transformations: the rewritten entry, the
// companion that grants the deployed condition, and the list of deploys
// with a facing of their own.

#include "RuleMigrationFixture.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntryKindReplacementRuleTests {

// What every rewritten entry gets after its target and times.
constexpr const char* Switches = "\t\tSkipMakeAnimation: False\n\t\tRequiresIdle: True\n\t\tVoice: Action\n";
// Follows Switches in an entry whose Facing is anything but keep. An entry with no Facing at all
// asks too, as DeployTransform@a does in the case with two deploys.
constexpr const char* Asks = "\t\tRequiresCondition: deployed\n";
// Grants the condition named in Asks, so the two texts have to agree on that name. It closes the
// definition, after the last rewritten entry, and is there once however many entries ask.
constexpr const char* Companion = "\tGrantOnDeploy:\n\t\tGrantedCondition: deployed\n";
constexpr const char* Heading =
    "These deploys turned to a facing of their own, which transformations do not; check them:\n";

// Joins the pieces with nothing between them, so each piece has to bring its own tabs and line
// breaks.
std::string Text(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

class EntryKindReplacementRuleTest : public Testing::RuleMigrationFixture {};

// A DeployTime of 7 comes back as both TransformTime and PauseTime, and without one both are 3; an
// entry that names no actor gets IntoActor: none. Renaming keeps the leading minus and the suffix,
// so -DeployTransform@x becomes -Transforms@x, while the message still shows the old key.
TEST_F(EntryKindReplacementRuleTest, DeploysBecomeTransformations) {
    const struct {
        const char* label;
        std::string before;
        std::string after;
        std::vector<std::string> messages;
    } cases[] = {
        {"no deploys: unchanged", "Mcv:\n\tMobile:\n", "Mcv:\n\tMobile:\n", {}},
        {"a kept facing asks for nothing",
         "Mcv:\n\tDeployTransform:\n\t\tDeployedActor: yard\n\t\tDeployTime: 7\n\t\tFacing: keep\n",
         Text({"Mcv:\n\tTransforms:\n\t\tIntoActor: yard\n\t\tTransformTime: 7\n\t\tPauseTime: 7\n", Switches}),
         {}},
        {"any facing asks for the condition and is not listed",
         "Mcv:\n\tDeployTransform:\n\t\tFacing: any\n",
         Text({"Mcv:\n\tTransforms:\n\t\tIntoActor: none\n\t\tTransformTime: 3\n\t\tPauseTime: 3\n", Switches, Asks,
               Companion}),
         {}},
        {"a facing of its own is listed by its old key",
         "Mcv:\n\t-DeployTransform@x:\n\t\tFacing: 96\n\t\tDeploySound: hiss\n\t\tNoDeployCursor: no\n",
         Text({"Mcv:\n\t-Transforms@x:\n\t\tTransformSound: hiss\n\t\tBlockedCursor: no\n\t\tIntoActor: "
               "none\n\t\tTransformTime: 3\n\t\tPauseTime: 3\n",
               Switches, Asks, Companion}),
         {Text({Heading, " * Mcv (rules/migration.yaml)\n    * -DeployTransform@x"})}},
        {"two asking deploys share one companion",
         "Mcv:\n\tDeployTransform@a:\n\tDeployTransform@b:\n\t\tFacing: 1\n",
         Text({"Mcv:\n\tTransforms@a:\n\t\tIntoActor: none\n\t\tTransformTime: 3\n\t\tPauseTime: 3\n", Switches, Asks,
               "\tTransforms@b:\n\t\tIntoActor: none\n\t\tTransformTime: 3\n\t\tPauseTime: 3\n", Switches, Asks,
               Companion}),
         {Text({Heading, " * Mcv (rules/migration.yaml)\n    * DeployTransform@b"})}},
    };
    // One rule object runs through the whole table. The place listed by the fourth case must be
    // gone before the fifth, whose expected message names DeployTransform@b alone.
    const std::shared_ptr<MigrationRule> rule = MakeRule("EntryKindReplacementRule");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, c.messages);
    }
}

TEST_F(EntryKindReplacementRuleTest, OneDefinitionKeyInTwoFilesGivesTwoPlacesInFirstAddedOrder) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("EntryKindReplacementRule");
    const char* facing = "Mcv:\n\tDeployTransform@{}:\n\t\tFacing: 1\n";
    // The files come as b, a, b. Grouping by file in the order first met puts @a and @c together
    // under rules/b.yaml, ahead of rules/a.yaml; sorting by name would swap the two groups.
    const std::pair<const char*, const char*> nodes[] = {
        {"a", "sample|rules/b.yaml"}, {"b", "sample|rules/a.yaml"}, {"c", "sample|rules/b.yaml"}};
    for (const auto& [suffix, source] : nodes) {
        MutableTextEntry node = ParseEntry(fmt::format(fmt::runtime(facing), suffix), source);
        // Nothing is said node by node: the places pile up in the rule until AfterMigration turns
        // them into one message.
        EXPECT_EQ(Drain(rule->MigrateEntityRuleNode(Content(), node)), std::vector<std::string>{});
    }
    EXPECT_EQ(Drain(rule->AfterMigration(Content())),
              std::vector<std::string>{
                  Text({Heading, " * Mcv (rules/b.yaml)\n    * DeployTransform@a\n    * DeployTransform@c\n"
                                 " * Mcv (rules/a.yaml)\n    * DeployTransform@b"})});
    EXPECT_EQ(Drain(rule->AfterMigration(Content())), std::vector<std::string>{}) << "emptied when it was said";
}

TEST_F(EntryKindReplacementRuleTest, ABadDeployTimeRaisesWithTheEntityRuleAsItWas) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("EntryKindReplacementRule");
    // The first deploy is valid and the second is not. A rule that rewrote entries as it went
    // would have turned @a into Transforms@a before raising on "soon", so both times have to be
    // read before the first change.
    const std::string before =
        "Mcv:\n\tDeployTransform@a:\n\t\tDeployTime: 2\n\tDeployTransform@b:\n\t\tDeployTime: soon\n";
    MutableTextEntry node = ParseEntry(before);
    EXPECT_THROW(Drain(rule->MigrateEntityRuleNode(Content(), node)), ContentError);
    EXPECT_EQ(WriteEntry(node), before);
}

} // namespace EntryKindReplacementRuleTests
} // namespace Veltor::Common
