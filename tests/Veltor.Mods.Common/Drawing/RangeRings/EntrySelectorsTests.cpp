/*
 * Checks the small selectors that range drawing relies on: the largest range among active entries,
 * the producer that turns a circle source into draw items, the name predicate and the generic
 * any-match test. Hand-written sources with public fields feed them, so a test can change a field
 * and ask again. Two of the tests use this to show that state is read when the selector is asked,
 * not when it is built.
 */
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/EntrySelectors.h"
#include "Veltor.Mods.Common/Helpers/AnyMatches.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntrySelectorsTests {

struct Ranged final : RangedEntry {
    Ranged(bool active, int32_t range) : active(active), range(range) {}
    bool RangeActive() const override { return active; }
    WorldLength Range() const override { return WorldLength(range); }
    bool active;
    int32_t range;
};

TEST(EntrySelectorsTests, TheCircleTakesTheLargestRangeOfTheActiveEntries) {
    const Ranged off(false, 9000), small(true, 1024), large(true, 4096), negative(true, -50);
    struct Case {
        std::vector<const RangedEntry*> Entries;
        int32_t Radius;
    };
    // An inactive entry is skipped even when its range is the largest, so the 9000 of off has no
    // effect. With nothing active the result is 0, yet a lone active -50 gives -50, so 0 is not a
    // lower bound.
    const Case cases[] = {
        {{}, 0}, {{&off}, 0}, {{&small, &off, &large}, 4096}, {{&large, &small}, 4096}, {{&negative}, -50},
    };
    for (const Case& c : cases) EXPECT_EQ(LargestActiveRange(c.Entries).Length, c.Radius) << c.Entries.size();
    const std::vector<const RangedEntry*> withNull = {&small, nullptr};
    EXPECT_THROW((void)LargestActiveRange(withNull), NullReferenceError);
}

struct Circle final : RangeCircleSource {
    bool Enabled() const override { return enabled; }
    bool OwnerVisible() const override { return true; }
    Int3Position Centre() const override { return Int3Position(1024, 2048, 0); }
    std::optional<int32_t> Range() const override { return 3072; }
    bool enabled = true;
};

TEST(EntrySelectorsTests, EachListedElementGetsItsOwnCircleInTheComponentsStyle) {
    Circle element;
    RangeCircleStyle style;
    style.Colour = ArgbColor(0xFF00FF00u);
    std::shared_ptr<DrawItemProducer> circles = RangeCirclesFor(style, element);
    std::vector<RenderablePtr> items;
    for (auto walk = circles->GetEnumerator(); walk->MoveNext();) items.push_back(walk->Current());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(dynamic_cast<const RangeCircleItem*>(items[0].get()), nullptr);
    element.enabled = false;
    // The same producer is walked again with a new enumerator. It sees the changed flag because
    // the source is asked during the walk.
    auto again = circles->GetEnumerator();
    EXPECT_FALSE(again->MoveNext()) << "a disabled element shows nothing";
}

struct Names final : NameListOwner {
    bool ListsName(const std::string& name) const override { return names.contains(name); }
    std::set<std::string> names;
};

struct Rule {
    int32_t Minimum;
    bool Matches(int32_t value) const { return value >= Minimum; }
};

TEST(EntrySelectorsTests, BoundTestsReadTheOwnersAtCallTime) {
    Names owner;
    auto listed = HasListedName("tank");
    EXPECT_FALSE(listed(owner));
    owner.names.insert("tank");
    EXPECT_TRUE(listed(owner));
    EXPECT_THROW((void)ContainsMember(nullptr), NullReferenceError);

    const std::vector<int32_t> values = {1, 5, 3};
    EXPECT_TRUE(AnyMatches(values, Rule{5}));
    // The largest value is 5, so a minimum of 5 matches and 6 does not. An empty list matches
    // nothing, whatever the rule.
    EXPECT_FALSE(AnyMatches(values, Rule{6}));
    EXPECT_FALSE(AnyMatches(std::vector<int32_t>{}, Rule{0}));
}

} // namespace EntrySelectorsTests
} // namespace Veltor::Common
