/*
 * Walks the list of targeting rules that LinkTargeterListing builds from a LinkCommandSource and
 * checks what comes out. FakeLinkCommands gives fixed answers and notes the questions put to it,
 * and Walk drains a listing into a vector. The tests then compare the rules, their order and the
 * noted questions, so they cover both what is listed and when the source is consulted.
 */
#include "Veltor.Mods.Common/Transport/Links/LinkTargeterListing.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Common/Transport/Links/LinkCommandSource.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace LinkTargeterListingTests {

class FakeLinkCommands final : public LinkCommandSource {
public:
    bool IsDisabled() const override {
        // Counted so that a test can tell how often the flag was read, not merely what the answer
        // was. The counter is mutable because the query is const.
        ++disabledAsked;
        return disabled;
    }
    std::string_view LinkCommandName() const override { return "LinkUp"; }
    const std::string& LinkCursor() const override { return cursor; }
    bool AcceptsPickTarget(const SimEntity& target, int32_t) const override {
        // Noted before the unconditional yes, so a refusal seen by a test must come from the rule
        // and not from this fake.
        picked.push_back(&target);
        return true;
    }
    std::shared_ptr<CommandTargetRule> MakeLinkTargeter() const override { return linkTargeter; }
    bool MayIssueCommand(const SimEntity&, bool) const override { return true; }
    std::string CommandPointer(const SimEntity&, bool) const override { return "link"; }

    bool disabled = false;
    mutable int32_t disabledAsked = 0;
    std::string cursor = "dock";
    mutable std::vector<const SimEntity*> picked;
    // Null unless a test sets it. The last test relies on that default.
    std::shared_ptr<CommandTargetRule> linkTargeter;
};

class StandInLinkTargeter final : public CommandTargetRule {
public:
    StandInLinkTargeter() : CommandTargetRule("Link", 6, "link", true, true) {}
};

std::vector<std::shared_ptr<CommandTargetRule>> Walk(LinkTargeterListing& listing) {
    std::vector<std::shared_ptr<CommandTargetRule>> rules;
    // Copies the shared pointers, so the rules stay alive after the iteration has moved on.
    for (const std::shared_ptr<CommandTargetRule>& r : listing) rules.push_back(r);
    return rules;
}

TEST(LinkTargeterListingTests, AnEnabledLinkListsThePickRuleTheCallbackRuleAndItsLinkTargeter) {
    FakeLinkCommands source;
    source.linkTargeter = std::make_shared<StandInLinkTargeter>();
    LinkTargeterListing listing(source);
    std::vector<std::shared_ptr<CommandTargetRule>> rules = Walk(listing);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0]->CommandName(), LinkTargeterListing::PickCommand);
    EXPECT_EQ(rules[0]->Priority(), 5);
    EXPECT_EQ(rules[0]->Pointer(), "dock");
    EXPECT_FALSE(rules[0]->TargetsEnemies());
    EXPECT_TRUE(rules[0]->TargetsAllies());
    EXPECT_EQ(rules[1]->CommandName(), "LinkUp");
    EXPECT_EQ(rules[1]->Priority(), 10);
    // The same object comes back, so the source's own targeter is handed on without a wrapper or a
    // copy.
    EXPECT_EQ(rules[2], source.linkTargeter);

    // A second walk starts over and makes new rules.
    std::vector<std::shared_ptr<CommandTargetRule>> again = Walk(listing);
    ASSERT_EQ(again.size(), 3u);
    // The comparison is sound because the first walk's rules are still held in the other vector,
    // so a new rule cannot reuse their addresses.
    EXPECT_NE(again[0], rules[0]);
}

TEST(LinkTargeterListingTests, ThePickRuleAsksTheComponentAboutAlliedTargetsOnly) {
    Testing::RulesWorld w;
    w.Start();
    SimEntity* self = w.Unit(w.viewer, {1024, 1024, 0});
    SimEntity* friendly = w.Unit(w.ally, {2048, 1024, 0});
    SimEntity* hostile = w.Unit(w.enemy, {3072, 1024, 0});
    FakeLinkCommands source;
    source.linkTargeter = std::make_shared<StandInLinkTargeter>();
    LinkTargeterListing listing(source);
    std::shared_ptr<CommandTargetRule> pick = Walk(listing)[0];
    std::string pointer;
    int32_t modifiers = 0;
    EXPECT_TRUE(pick->CanTarget(*self, CommandTarget::Entity(friendly->shared_from_this()), modifiers, pointer));
    EXPECT_EQ(pointer, "dock");
    EXPECT_FALSE(pick->CanTarget(*self, CommandTarget::Entity(hostile->shared_from_this()), modifiers, pointer));
    // Two targets were tried but one was noted: the hostile one is turned down before the
    // component is asked.
    ASSERT_EQ(source.picked.size(), 1u);
    EXPECT_EQ(source.picked[0], friendly);
}

TEST(LinkTargeterListingTests, ADisabledLinkListsNothingAndTheFlagIsAskedOnlyAtTheStart) {
    FakeLinkCommands source;
    source.linkTargeter = std::make_shared<StandInLinkTargeter>();
    source.disabled = true;
    LinkTargeterListing listing(source);
    EXPECT_TRUE(Walk(listing).empty());

    source.disabled = false;
    // The walk above has already asked once, so the count starts again for the second listing.
    source.disabledAsked = 0;
    LinkTargeterListing enabled(source);
    auto it = enabled.begin();
    ASSERT_FALSE(it == enabled.end());
    // Switched off in mid-walk, after begin() has read the flag. The remaining steps must still
    // deliver all three rules.
    source.disabled = true;
    std::size_t count = 0;
    for (; !(it == enabled.end()); ++it) ++count;
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(source.disabledAsked, 1);
}

TEST(LinkTargeterListingTests, AMissingLinkTargeterIsANullReference) {
    FakeLinkCommands source;
    LinkTargeterListing listing(source);
    // Making the listing over a null targeter succeeds; the error appears during the walk.
    // Starting over is done with a fresh begin(), since Reset() throws.
    EXPECT_THROW(Walk(listing), NullReferenceError);
    EXPECT_THROW(listing.Reset(), NotSupportedError);
}

} // namespace LinkTargeterListingTests
} // namespace Veltor::Common
