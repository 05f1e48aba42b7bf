// The shroud renderer removal with its notice, the revealed flag and the
// damaged sequence copy.

#include "RuleMigrationFixture.h"
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovedEntryNoticeRule.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace RemovalFlagCopyRuleTests {

// Exercises three rules: one removes the shroud renderer, renames the debug renderer and gives a
// notice; one replaces a switch by a flag; one copies a sequence for the damaged state. Most cases
// run through the fixture and compare text and messages. The notice rule remembers which content
// it has already told, so the tests choose with care between a new rule, the same rule and a
// second content. The last test steps through the rule's generator by hand to pin the order of its
// work.
const std::string Notice(RemovedEntryNoticeRule::Notice);

class RemovalFlagCopyRuleTest : public Testing::RuleMigrationFixture {};

// Two shroud switches, one of them marked, give a single Revealed: True at the end of the entry,
// and Mobile without a switch gets none. For the copy the first match in the text counts, so
// -Sequence: first wins over Sequence@2: second, and the copy carries neither mark nor suffix.
TEST_F(RemovalFlagCopyRuleTest, RemovalsFlagsAndCopies) {
    const struct {
        const char* label;
        const char* rule;
        const char* before;
        const char* after;
        std::vector<std::string> messages;
    } cases[] = {
        {"one notice for two entity rules, both renamed",
         "RemovedEntryNoticeRule",
         "A:\n\tRenderShroud:\n\tRenderDebug@x:\nB:\n\t-RenderShroud@y:\n\t-RenderDebug:\n",
         "A:\n\tDebugOverlay@x:\nB:\n\t-DebugOverlay:\n",
         {Notice}},
        {"the debug renderer is renamed without a shroud renderer",
         "RemovedEntryNoticeRule",
         "A:\n\tRenderDebug:\n\t\tColour: red\n",
         "A:\n\tDebugOverlay:\n\t\tColour: red\n",
         {}},
        {"two switches give one flag; no switch, no flag",
         "RemovedPropertyFlagRule",
         "Tank:\n\tHealth:\n\t\tIgnoresShroud: yes\n\t\t-IgnoresShroud@b:\n\t\tHP: 3\n\tMobile:\n\t\tSpeed: 1\n",
         "Tank:\n\tHealth:\n\t\tHP: 3\n\t\tRevealed: True\n\tMobile:\n\t\tSpeed: 1\n",
         {}},
        {"the first sequence is copied, marked or not",
         "PropertyCopyRule",
         "Yard:\n\tBib@a:\n\t\t-Sequence: first\n\t\tSequence@2: second\n\tBib@b:\n\t\tImage: x\n",
         "Yard:\n\tBib@a:\n\t\t-Sequence: first\n\t\tSequence@2: second\n\t\tDamagedSequence: first\n\tBib@b:\n\t\tImage: x\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh rule per row, as the notice is once per rule and content.
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, c.messages);
    }
}

// The copy rule does not look for an earlier copy, so running it on its own output adds another
// DamagedSequence. The copies are not taken for a source themselves.
TEST_F(RemovalFlagCopyRuleTest, ASecondCopyRunAppendsASecondCopy) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("PropertyCopyRule");
    const std::string once = Migrate(*rule, "Yard:\n\tBib:\n\t\tSequence: s\n").rules;
    EXPECT_EQ(Migrate(*rule, once).rules,
              "Yard:\n\tBib:\n\t\tSequence: s\n\t\tDamagedSequence: s\n\t\tDamagedSequence: s\n");
}

TEST_F(RemovalFlagCopyRuleTest, TheNoticeComesOncePerContent) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("RemovedEntryNoticeRule");
    const char* shrouded = "A:\n\tRenderShroud:\n";
    EXPECT_EQ(Migrate(*rule, shrouded).messages, std::vector<std::string>{Notice});
    // The same rule and the same content object: the notice has been given and is not repeated.
    EXPECT_EQ(Migrate(*rule, shrouded).messages, std::vector<std::string>{}) << "the same content again";

    // A second content object for the same rule; the notice is remembered per content, so it is
    // due once more.
    Testing::SampleContentCopy other;
    other.Open(temp_ / "packages", "sample", nullptr);
    ::Veltor::Testing::WriteFileText(Package() / RulesFile, shrouded);
    MigrationFileSet files;
    EXPECT_EQ(runner.MigrateModContent(*other.content, *rule, files, external), std::vector<std::string>{Notice});
}

// The rule works as a generator: it runs up to a message and goes on only when the next one is
// asked for. A caller that stops early therefore keeps whatever was done up to that point.
TEST_F(RemovalFlagCopyRuleTest, StoppingRightAfterTheNoticeLeavesTheRenameUndone) {
    RemovedEntryNoticeRule rule;
    MutableTextEntry node(
        SharedText("A"), SharedText(),
        std::vector<MutableTextEntry>{MutableTextEntry(SharedText("RenderShroud"), SharedText(), SharedText()),
                                      MutableTextEntry(SharedText("RenderDebug"), SharedText(), SharedText())});
    {
        // The inner block ends the generator before the node is looked at, so the rest of the step
        // can no longer run.
        Generator<std::string> messages = rule.MigrateEntityRuleNode(Content(), node);
        // Asking for the first element runs the rule as far as the notice.
        auto at = messages.begin();
        ASSERT_FALSE(at == messages.end());
        EXPECT_EQ(*at, Notice);
    }
    // The shroud renderer was removed before the notice was handed out, which leaves one child of
    // two.
    ASSERT_EQ(node.Node.Children.size(), 1u);
    // The rename to DebugOverlay comes after the notice and so has not happened.
    EXPECT_EQ(node.Node.Children[0].Key.View(), "RenderDebug");
}

} // namespace RemovalFlagCopyRuleTests
} // namespace Veltor::Common
