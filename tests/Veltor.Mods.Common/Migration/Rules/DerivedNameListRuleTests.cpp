// The unit lists made from the merged entity rules and given to the
// production queues and radars that lack them.

#include "Veltor.Mods.Common/Migration/ResolvedEntityRulesHook.h"

#include "RuleMigrationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace DerivedNameListRuleTests {

// Compared in full with what the rule reports, so a changed wording in the rule has to be changed
// here too.
constexpr const char* QueueMessage =
    "Classic production queues were given the list of the units they produce; check that it holds what each queue should "
    "offer.";
constexpr const char* RadarMessage =
    "Radars were given the lists of the units they show as armed and as hidden; check them.";

class DerivedNameListRuleTest : public Testing::RuleMigrationFixture {};

// Each case gives the whole rules text before and after, so an entry that must stay as it is gets
// checked along with those that change.
TEST_F(DerivedNameListRuleTest, TheListsGoToWhatLacksThem) {
    // In the first case Alpha and alpha both qualify and share one lower-case name, while ^Base is
    // a template and Boat has nothing that counts as an action. The queue of ^Shop is filled
    // although it is a template; @b keeps "old" and the marked @c stays bare. In the first radar
    // case Tank is armed, Sub would be hidden and Wall, with its Structure, is neither. Hq has a
    // hidden list already, so it gains only "ArmedUnits: tank".
    const struct {
        const char* label;
        const char* rule;
        const char* before;
        const char* after;
        std::vector<std::string> messages;
    } cases[] = {
        {"templates and units without an action stay out; one name for Alpha and alpha",
         "DerivedNameListRule",
         "^Base:\n\tBuildable:\n\tMobile:\n\tArmament:\nAlpha:\n\tBuildable@x:\n\tMobile:\n\tCargo:\nalpha:\n\tBuildable:\n\t"
         "Aircraft:\n\tGatherer:\nBoat:\n\tBuildable:\n\tMobile:\n\tSubmarine:\n^Shop:\n\tClassicProductionQueue@c:\nFactory:\n\t"
         "Extends: ^Shop\n\tClassicProductionQueue@a:\n\tClassicProductionQueue@b:\n\t\tProduces: old\n\t-ClassicProductionQueue@c:\n",
         "^Base:\n\tBuildable:\n\tMobile:\n\tArmament:\nAlpha:\n\tBuildable@x:\n\tMobile:\n\tCargo:\nalpha:\n\tBuildable:\n\t"
         "Aircraft:\n\tGatherer:\nBoat:\n\tBuildable:\n\tMobile:\n\tSubmarine:\n^Shop:\n\tClassicProductionQueue@c:\n\t\tProduces: "
         "alpha\nFactory:\n\tExtends: ^Shop\n\tClassicProductionQueue@a:\n\t\tProduces: alpha\n\tClassicProductionQueue@b:\n\t\t"
         "Produces: old\n\t-ClassicProductionQueue@c:\n",
         {QueueMessage}},
        {"an empty list is still given",
         "DerivedNameListRule",
         "Factory:\n\tClassicProductionQueue:\n",
         "Factory:\n\tClassicProductionQueue:\n\t\tProduces:\n",
         {QueueMessage}},
        {"a queue with a list keeps it and nothing is said",
         "DerivedNameListRule",
         "Factory:\n\tClassicProductionQueue:\n\t\tProduces@x: a\n",
         "Factory:\n\tClassicProductionQueue:\n\t\tProduces@x: a\n",
         {}},
        {"armed and hidden units",
         "DerivedNameListPairRule",
         "Tank:\n\tBuildable:\n\tSelectable:\n\tHealth:\n\tCloak:\n\tArmament:\nSub:\n\tBuildable:\n\tHealth:\n\tMobile:\n"
         "Wall:\n\tBuildable:\n\tHealth:\n\tMobile:\n\tStructure:\nHq:\n\tRadar:\n\t\tHiddenUnits: old\n",
         "Tank:\n\tBuildable:\n\tSelectable:\n\tHealth:\n\tCloak:\n\tArmament:\nSub:\n\tBuildable:\n\tHealth:\n\tMobile:\n"
         "Wall:\n\tBuildable:\n\tHealth:\n\tMobile:\n\tStructure:\nHq:\n\tRadar:\n\t\tHiddenUnits: old\n\t\tArmedUnits: "
         "tank\n",
         {RadarMessage}},
        {"both lists when neither is there",
         "DerivedNameListPairRule",
         "Sub:\n\tBuildable:\n\tHealth:\n\tMobile:\nHq:\n\tRadar@a:\n\tRadar@b:\n",
         "Sub:\n\tBuildable:\n\tHealth:\n\tMobile:\nHq:\n\tRadar@a:\n\t\tArmedUnits:\n\t\tHiddenUnits: sub\n\tRadar@b:\n\t\t"
         "ArmedUnits:\n\t\tHiddenUnits: sub\n",
         {RadarMessage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new rule for each case, so no list made from one case's units can reach the next.
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        // One message is expected however many queues or radars were filled, and none when nothing
        // was given.
        EXPECT_EQ(outcome.messages, c.messages);
    }
}

// Calls the steps of a run by hand, in the runner's order, to see the state between them.
TEST_F(DerivedNameListRuleTest, AMarkedEntryDoesNotCountAndNoListLeavesTheQueueAlone) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("DerivedNameListRule");
    // The hook is a separate base class, so it is reached by a cast across the same object. The
    // pointer owns nothing and is good only while the rule lives.
    auto* hook = dynamic_cast<ResolvedEntityRulesHook*>(rule.get());
    ASSERT_NE(hook, nullptr);
    MutableTextEntry factory = ParseEntry("Factory:\n\tClassicProductionQueue:\n");
    // The operations return sequences, so each is drained to its end for its work to be done.
    Drain(rule->BeforeMigration(Content()));
    // A list not made yet differs from one that is made but empty: here the queue stays bare and
    // nothing is said, while an empty list would add "Produces:" without a value.
    EXPECT_EQ(Drain(rule->MigrateEntityRuleNode(Content(), factory)), std::vector<std::string>{});
    EXPECT_EQ(WriteEntry(factory), "Factory:\n\tClassicProductionQueue:\n") << "no list was made yet";

    // Ghost has a unit's other entries, but its Buildable is marked with a minus, so only Tank
    // gets into the list.
    std::vector<MutableTextEntry> merged{ParseEntry("Ghost:\n\t-Buildable:\n\tMobile:\n\tArmament:\n"),
                                         ParseEntry("Tank:\n\tBuildable:\n\tMobile:\n\tArmament:\n")};
    EXPECT_EQ(Drain(hook->BeforeResolvedEntityRules(Content(), merged)), std::vector<std::string>{});
    // The same entry as before is now filled, as the hook has made the list in between.
    Drain(rule->MigrateEntityRuleNode(Content(), factory));
    EXPECT_EQ(WriteEntry(factory), "Factory:\n\tClassicProductionQueue:\n\t\tProduces: tank\n");
    // The message waits for the end of the run and depends on a queue having been given the list.
    EXPECT_EQ(Drain(rule->AfterMigration(Content())), std::vector<std::string>{QueueMessage});
}

} // namespace DerivedNameListRuleTests
} // namespace Veltor::Common
