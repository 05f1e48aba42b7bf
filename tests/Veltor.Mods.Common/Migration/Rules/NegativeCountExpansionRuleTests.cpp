// Negative burst counts become explicit lists of burst delays: where the
// start and the multiplier are looked up, which entries are left alone, and
// that a bad or oversized count raises with the weapon as it was.

#include "RuleMigrationFixture.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/ResolvedWeaponsHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace NegativeCountExpansionRuleTests {

// Turns negative burst counts into written-out delay lists, and checks the cases where the rule
// must leave a weapon alone or raise. The rule needs two steps in order: the hook first receives
// the merged weapons, then each weapon node is migrated with start and multiplier looked up beyond
// the entry itself. The first test goes through the fixture's whole run, while the others call the
// hook and the node step by hand to control what the rule knows. A weapon changes completely or
// not at all.
class NegativeCountExpansionRuleTest : public Testing::RuleMigrationFixture {};

// The list has as many values as the count without its sign times the multiplier, falling by one
// from the start minus one. Count -8 with start 20 gives 19 down to 12; count -1, start 0 and
// multiplier 3 give -1, -2, -3.
TEST_F(NegativeCountExpansionRuleTest, NegativeCountsBecomeDescendingLists) {
    // An entry's missing values come from its merged form or from Defaults: in the eighth row y
    // has only a multiplier of 2, takes count -2 and start 5 from Defaults, and gets 4, 3, 2, 1.
    // Count and start are removed, but the multiplier stays. A positive count, a marked one or a
    // bullet is not touched.
    const struct {
        const char* label;
        const char* before;
        const char* after;
    } cases[] = {
        {"the defaults serve the others and are rewritten too",
         "Gun:\n\tDefaults:\n\t\tBurst: -8\n\t\tBurstStart: 20\n\tx:\n\t\tBurst: -2\n\ty:\n\t\tBurst: 5\n",
         "Gun:\n\tDefaults:\n\t\tBurstDelays: 19, 18, 17, 16, 15, 14, 13, 12\n\tx:\n\t\tBurstDelays: 19, "
         "18\n\ty:\n\t\tBurst: 5\n"},
        {"a marked own count is skipped, not replaced by the defaults'",
         "^Base:\n\tx:\n\t\tBurst: 1\nGun:\n\tExtends: ^Base\n\tDefaults:\n\t\tBurst: -1\n\t\tBurstStart: 5\n\tx:\n\t\t-Burst: "
         "-2\n",
         "^Base:\n\tx:\n\t\tBurst: 1\nGun:\n\tExtends: ^Base\n\tDefaults:\n\t\tBurstDelays: 4\n\tx:\n\t\t-Burst: -2\n"},
        {"a bullet count is left alone", "Gun:\n\tx:\n\t\tBurst: *\n\t\tBurstStart: 3\n",
         "Gun:\n\tx:\n\t\tBurst: *\n\t\tBurstStart: 3\n"},
        {"no start anywhere removes only the count", "Gun:\n\tx:\n\t\tBurst: -2\n\t\tOther: 1\n",
         "Gun:\n\tx:\n\t\tOther: 1\n"},
        {"a multiplier of zero gives an empty list",
         "Gun:\n\tx:\n\t\tBurst: -2\n\t\tBurstStart: 3\n\t\tBurstMultiplier: 0\n",
         "Gun:\n\tx:\n\t\tBurstMultiplier: 0\n\t\tBurstDelays:\n"},
        {"the multiplier scales the count", "Gun:\n\tx:\n\t\tBurst: -1\n\t\tBurstStart: 0\n\t\tBurstMultiplier: 3\n",
         "Gun:\n\tx:\n\t\tBurstMultiplier: 3\n\t\tBurstDelays: -1, -2, -3\n"},
        {"entries without a count of their own keep inheriting the defaults' list",
         "Gun:\n\tDefaults:\n\t\tBurst: -2\n\t\tBurstStart: 5\n\tx:\n\t\tRange: 3\n\tReload: 4\n",
         "Gun:\n\tDefaults:\n\t\tBurstDelays: 4, 3\n\tx:\n\t\tRange: 3\n\tReload: 4\n"},
        {"an entry with the defaults' count and a start or multiplier of its own gets its own list",
         "Gun:\n\tDefaults:\n\t\tBurst: -2\n\t\tBurstStart: 5\n\tx:\n\t\tBurstStart: 9\n\ty:\n\t\tBurstMultiplier: "
         "2\n",
         "Gun:\n\tDefaults:\n\t\tBurstDelays: 4, 3\n\tx:\n\t\tBurstDelays: 8, 7\n\ty:\n\t\tBurstMultiplier: "
         "2\n\t\tBurstDelays: 4, 3, 2, 1\n"},
        {"the start of the merged weapon",
         "^Base:\n\tx:\n\t\tBurstStart: 10\nGun:\n\tExtends: ^Base\n\tx:\n\t\tBurst: -1\n",
         "^Base:\n\tx:\n\t\tBurstStart: 10\nGun:\n\tExtends: ^Base\n\tx:\n\t\tBurstDelays: 9\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::shared_ptr<MigrationRule> rule = MakeRule("NegativeCountExpansionRule");
        ASSERT_NE(rule, nullptr);
        // The text goes in as weapons, with the entity rules left empty.
        const Outcome outcome = Migrate(*rule, "", c.before);
        EXPECT_EQ(outcome.weapons, c.after);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

// In each text entry a is valid and entry b is not, so the failure comes after a good entry has
// been seen. That shows whether a half-done weapon can be left behind.
TEST_F(NegativeCountExpansionRuleTest, ABadCountRaisesWithTheWeaponAsItWas) {
    // The four bad entries are a start that is no number, an oversized count, a negative
    // multiplier that makes the product positive, and a product out of range: -1 times -2147483648
    // is 2147483648, one more than a signed 32-bit integer holds.
    const char* const cases[] = {
        "Gun:\n\ta:\n\t\tBurst: -1\n\t\tBurstStart: 1\n\tb:\n\t\tBurst: -1\n\t\tBurstStart: soon\n",
        "Gun:\n\ta:\n\t\tBurst: -1\n\t\tBurstStart: 1\n\tb:\n\t\tBurst: -65537\n\t\tBurstStart: 1\n",
        "Gun:\n\ta:\n\t\tBurst: -1\n\t\tBurstStart: 1\n\tb:\n\t\tBurst: -2\n\t\tBurstStart: 1\n\t\tBurstMultiplier: "
        "-1\n",
        "Gun:\n\ta:\n\t\tBurst: -1\n\t\tBurstStart: 1\n\tb:\n\t\tBurst: -1\n\t\tBurstStart: 1\n\t\tBurstMultiplier: "
        "-2147483648\n",
    };
    for (const char* before : cases) {
        SCOPED_TRACE(before);
        const std::shared_ptr<MigrationRule> rule = MakeRule("NegativeCountExpansionRule");
        auto* hook = dynamic_cast<ResolvedWeaponsHook*>(rule.get());
        // The hook is a separate interface of the rule, reached by a cast; without it the merged
        // weapons could not be handed over.
        ASSERT_NE(hook, nullptr);
        MutableTextEntry node = ParseEntry(before);
        MutableTextEntry other = ParseEntry("Rifle:\n\tx:\n\t\tBurst: -1\n\t\tBurstStart: 2\n");
        // The merged list also holds the second weapon, which is migrated after the failure with
        // the same rule object.
        std::vector<MutableTextEntry> merged{node, other};
        Drain(hook->BeforeResolvedWeapons(Content(), merged));
        // Draining runs the step to its end, so an error raised at any point of it surfaces here.
        EXPECT_THROW(Drain(rule->MigrateWeaponNode(Content(), node)), ContentError);
        // Entry a keeps its count too, although it could have been expanded on its own.
        EXPECT_EQ(WriteEntry(node), before);
        // The failed weapon's queued change for its first entry never runs.
        Drain(rule->MigrateWeaponNode(Content(), other));
        EXPECT_EQ(WriteEntry(node), before);
        // The rule is still usable after the error: count -1 with start 2 gives the single delay
        // 1.
        EXPECT_EQ(WriteEntry(other), "Rifle:\n\tx:\n\t\tBurstDelays: 1\n");

        ::Veltor::Testing::WriteFileText(Package() / WeaponsFile, before);
        MigrationFileSet files;
        // The same bad text again, now read from the package by the runner: the error must reach
        // the caller, and no changed file may be waiting to be saved.
        EXPECT_THROW(runner.MigrateModContent(Content(), *rule, files, external), ContentError);
        EXPECT_TRUE(files.Empty());
    }
}

// Three lookups fail in turn: no merged list at all, a list without Gun, and a Gun without entry
// x. Each time the valid count -1 with start 2 must stay as written, without an error.
TEST_F(NegativeCountExpansionRuleTest, AWeaponWithoutItsMergedFormIsLeftAlone) {
    const char* before = "Gun:\n\tx:\n\t\tBurst: -1\n\t\tBurstStart: 2\n";
    const std::shared_ptr<MigrationRule> rule = MakeRule("NegativeCountExpansionRule");
    auto* hook = dynamic_cast<ResolvedWeaponsHook*>(rule.get());
    MutableTextEntry node = ParseEntry(before);
    // The hook has not run.
    Drain(rule->MigrateWeaponNode(Content(), node));
    EXPECT_EQ(WriteEntry(node), before);
    // The merged list lacks the weapon, then the weapon lacks the entry.
    std::vector<MutableTextEntry> merged{ParseEntry("Rifle:\n\tx:\n")};
    Drain(hook->BeforeResolvedWeapons(Content(), merged));
    Drain(rule->MigrateWeaponNode(Content(), node));
    EXPECT_EQ(WriteEntry(node), before);
    // Gun is now found, but only with entry y, so the lookup fails one level deeper than before.
    merged = {ParseEntry("Gun:\n\ty:\n")};
    Drain(hook->BeforeResolvedWeapons(Content(), merged));
    Drain(rule->MigrateWeaponNode(Content(), node));
    EXPECT_EQ(WriteEntry(node), before);
}

} // namespace NegativeCountExpansionRuleTests
} // namespace Veltor::Common
