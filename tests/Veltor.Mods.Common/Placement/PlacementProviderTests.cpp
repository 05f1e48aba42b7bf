/*
 * Checks when a placement provider becomes active, whose range circle the viewer sees, and when
 * lookups take providers into account. ProviderWorld starts a world holding a "tower" descriptor,
 * and Tower then creates the entity and returns its provider. Delays and conditions changed on the
 * shared configuration between these two steps shape the new provider. Time passes only through
 * explicit world ticks, so a provider keeps its initial state until a test ticks.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"
#include "Veltor.Mods.Common/Placement/RuleOverrides.h"

#include "PlacementFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace PlacementProviderTests {

struct ProviderWorld {
    // Without rules, alliesCount is ignored. The two delays differ so that a test can tell which
    // of them is in use.
    ProviderWorld(bool withRules, bool alliesCount) {
        if (withRules) place.UsePlacementRules(true, alliesCount);
        provider = std::make_shared<PlacementProviderConfig>();
        provider->InitialDelay = 3;
        provider->ResetDelay = 2;
        place.rules.AddDescriptor("tower", {Testing::PlacementWorld::Footprint(), provider});
        place.Start();
    }
    // The cell is fixed, so repeated calls stack towers on (3, 3); Place does not ask whether the
    // cell is buildable.
    PlacementProvider& Tower(ParticipantObject* owner) {
        return place.Place("tower", PackedCell(3, 3), owner)->Get<PlacementProvider>();
    }
    Testing::PlacementWorld place;
    std::shared_ptr<PlacementProviderConfig> provider;
};

TEST(PlacementProviderTests, DelayCountsDownToActive) {
    ProviderWorld w(true, false);
    PlacementProvider& p = w.Tower(w.place.rules.viewer);
    // The initial delay of 3 shrinks by one per tick, giving 3/3, 2/3 and 1/3 before the provider
    // turns active.
    const float expected[] = {1.0f, 2.0f / 3.0f, 1.0f / 3.0f};
    for (float fraction : expected) {
        EXPECT_FALSE(p.IsActive());
        EXPECT_FLOAT_EQ(p.DelayFraction(), fraction);
        w.place.World().Tick();
    }
    EXPECT_TRUE(p.IsActive());
    EXPECT_EQ(p.DelayFraction(), 0.0f);
    EXPECT_EQ(p.ProgressColour(), PlacementProvider::DelayBarColour);

    p.RestartDelay();
    EXPECT_FALSE(p.IsActive());
    // The fraction is now measured against the reset delay: 2/2 is 1, where the initial delay
    // would give 2/3. Two ticks therefore finish it.
    EXPECT_FLOAT_EQ(p.DelayFraction(), 1.0f);
    w.place.World().Tick();
    w.place.World().Tick();
    EXPECT_TRUE(p.IsActive());
    // The delay has already run out, so this condition alone makes the provider inactive.
    p.SetSecondConditionMet(true);
    EXPECT_FALSE(p.IsActive());
}

TEST(PlacementProviderTests, OverridesMakeProvidersActiveAtOnce) {
    ProviderWorld w(true, false);
    auto overrides = std::make_unique<RuleOverrides>();
    overrides->Enabled = true;
    overrides->ProvidersAlwaysActive = true;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(overrides));
    w.place.rules.ally->BuildParticipantEntity(std::move(parts));
    PlacementProvider& p = w.Tower(w.place.rules.ally);
    // No tick has run and the configured delay is 3, so the activity comes from the overrides.
    EXPECT_TRUE(p.IsActive());
    EXPECT_EQ(p.DelayFraction(), 0.0f);
}

TEST(PlacementProviderTests, CircleShowsOnlyWhereProvidersAreRequiredAndToWhomTheyCount) {
    struct Case {
        bool Rules;
        bool AlliesCount;
        int Owner; // 0 viewer, 1 ally, 2 enemy
        bool Shown;
    };
    // The first row shows that even the viewer's own circle stays hidden when no rules require
    // providers.
    const Case cases[] = {
        {false, false, 0, false}, {true, false, 0, true}, {true, false, 1, false},
        {true, true, 1, true},    {true, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Rules << c.AlliesCount << c.Owner);
        ProviderWorld w(c.Rules, c.AlliesCount);
        ParticipantObject* owners[] = {w.place.rules.viewer, w.place.rules.ally, w.place.rules.enemy};
        PlacementProvider& p = w.Tower(owners[c.Owner]);
        EXPECT_EQ(p.VisibleToViewer(), c.Shown);
        std::vector<RangeCircle> circles = p.RangeVisuals();
        // An ASSERT, because the code below indexes circles[0] and must not run on an empty list.
        ASSERT_EQ(circles.size(), c.Shown ? 1u : 0u);
        if (c.Shown) {
            EXPECT_EQ(circles[0].Centre, Testing::CentreOf(3, 3));
            // The fixture sets no range, so this is the configuration's default, ten cells of
            // 1024.
            EXPECT_EQ(circles[0].Radius, WorldLength{10240});
            // No tick has run, so the delay of 3 is still pending and the inactive colour applies.
            EXPECT_EQ(circles[0].Colour, w.provider->InactiveColour);
        }
    }
}

TEST(PlacementProviderTests, AReadyProviderDrawsTheReadyColourAndADisabledOneNothing) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        ProviderWorld w(true, false);
        // Must be set before Tower creates the provider, which takes its starting delay from here.
        w.provider->InitialDelay = 0;
        // Nothing in this test grants the flag, so the condition stays unmet and the provider is
        // disabled.
        if (disabled) w.provider->Condition = std::make_shared<FlagExpression>("never");
        PlacementProvider& p = w.Tower(w.place.rules.viewer);
        EXPECT_EQ(p.IsDisabled(), disabled);
        // Zero in both cases, so an empty list of circles is due to the disabled state and not to
        // a pending delay.
        EXPECT_EQ(p.DelayRemaining(), 0);
        const std::vector<RangeCircle> circles = p.RangeVisuals();
        ASSERT_EQ(circles.size(), disabled ? 0u : 1u);
        if (!disabled) {
            EXPECT_EQ(circles[0].Colour, ArgbColor(0x80FFFFFFu));
            EXPECT_EQ(circles[0].BorderColour, ArgbColor(0x60000000u));
            EXPECT_EQ(circles[0].BorderWidth, 3.0f);
        }
    }
}

TEST(PlacementProviderTests, PlacingAFootprintThatNeedsAProviderShowsEveryCircle) {
    ProviderWorld w(true, true);
    w.Tower(w.place.rules.viewer);
    w.Tower(w.place.rules.ally);
    w.Tower(w.place.rules.enemy);
    auto footprint = Testing::PlacementWorld::Footprint();
    // The footprint does not ask for a provider yet, so no circle is drawn although three towers
    // stand.
    EXPECT_TRUE(ProviderRangeVisuals(*footprint, w.place.World()).empty());
    footprint->RequiresProviderInRange = true;
    EXPECT_EQ(ProviderRangeVisuals(*footprint, w.place.World()).size(), 2u); // the enemy's is not shown
}

TEST(PlacementProviderTests, WithoutPlacementRulesNoProviderIsLookedFor) {
    ProviderWorld w(false, false);
    // Removes the delay as a possible cause. The tower is the viewer's own and stands one cell
    // away, so the null result is due to the absent rules.
    w.provider->InitialDelay = 0;
    w.Tower(w.place.rules.viewer);
    auto footprint = Testing::PlacementWorld::Footprint();
    footprint->RequiresProviderInRange = true;
    EXPECT_EQ(FindProviderInRange(*footprint, w.place.World(), w.place.rules.viewer, PackedCell(3, 4)), nullptr);
}

} // namespace PlacementProviderTests
} // namespace Veltor::Common
