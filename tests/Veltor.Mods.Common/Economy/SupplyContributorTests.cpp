/*
 * Checks what a single unit gives to its owner's balance and how its parts keep in step with that
 * balance. A contribution starts from its configured amount, is scaled by the percent modifiers on
 * the same unit, counts while it is enabled, and is summed with the unit's other contributions.
 * Flag changes, damage and a change of owner must reach the balance by themselves: no test here
 * asks for a recount.
 */
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Economy/HealthSupplyModifier.h"
#include "Veltor.Mods.Common/Economy/SupplyOutageFlagComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyUsageTooltip.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "SupplyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace SupplyContributorTests {

using Testing::FlagParts;
using Testing::FlagWorld;
using Testing::SetPercent;
using Testing::SupplyWorld;

TEST(SupplyContribution, AmountIsScaledByEveryModifier) {
    struct Case {
        int32_t Amount;
        std::vector<int32_t> Percentages;
        int32_t Expected;
    };
    // The percentages multiply and the fraction is cut off: 100 at 150 and 33 percent is 49.5,
    // which gives 49. The sign is kept, and without modifiers the amount stays as configured.
    const Case cases[] = {{100, {50, 50}, 25}, {100, {150, 33}, 49}, {-40, {50}, -20}, {70, {}, 70}};
    for (const Case& c : cases) {
        SupplyWorld w;
        std::vector<std::unique_ptr<Object>> parts;
        auto contribution = w.Contribution(c.Amount);
        SupplyContributionComponent* made = contribution.get();
        parts.push_back(std::move(contribution));
        for (int32_t p : c.Percentages) parts.push_back(std::make_unique<SetPercent>(p));
        SimEntity& unit = w.Unit(w.first, std::move(parts));
        EXPECT_EQ(made->Amount(), c.Expected) << c.Amount;
        // The part's own answer and the figure the balance recorded for the unit must agree.
        EXPECT_EQ(w.Balance(w.first).ContributionOf(unit), c.Expected);
    }
}

TEST(SupplyContribution, ADisabledContributionCountsNothing) {
    SupplyWorld w;
    // The second contribution is disabled until its condition flag is granted.
    SimEntity& unit = w.Unit(w.first, FlagParts(w.Contribution(8), w.Contribution(-5, "working")));
    SupplyBalanceComponent& balance = w.Balance(w.first);
    EXPECT_EQ(balance.ContributionOf(unit), 8);
    const int32_t token = unit.GrantFlag("working");
    EXPECT_EQ(balance.ContributionOf(unit), 3);
    // A unit enters the totals with its net amount. 8 and -5 count as a supply of 3, not as 8 of
    // supply against 5 of demand.
    EXPECT_EQ(balance.Supply(), 3);
    unit.RevokeFlag(token);
    EXPECT_EQ(balance.Supply(), 8);
    EXPECT_EQ(balance.Demand(), 0);
}

TEST(HealthSupply, PercentageFollowsHitPointsAndDamageRecountsAtOnce) {
    SupplyWorld w;
    HealthConfig health;
    health.HitPoints = 400;
    auto modifier = std::make_unique<HealthSupplyModifier>();
    HealthSupplyModifier* percent = modifier.get();
    SimEntity& unit = w.Unit(
        w.first, FlagParts(std::make_unique<Health>(&health, nullptr), w.Contribution(100), std::move(modifier)));
    SupplyBalanceComponent& balance = w.Balance(w.first);
    EXPECT_EQ(percent->Percentage(), 100);
    EXPECT_EQ(balance.Supply(), 100);
    unit.ApplyDamage(nullptr, DamageRecord({}, 100));
    // 300 of 400 hit points are left, so 300 * 100 / 400 = 75.
    EXPECT_EQ(percent->Percentage(), 75);
    EXPECT_EQ(balance.Supply(), 75);
    // Leaves the unit alive with a single hit point, so the zero comes from rounding and not from
    // the unit's death.
    unit.ApplyDamage(nullptr, DamageRecord({}, 299));
    EXPECT_EQ(balance.Supply(), 0); // 1 of 400 is 0 percent, truncated

    // Without health the contribution is left as it is.
    auto alone = std::make_unique<HealthSupplyModifier>();
    HealthSupplyModifier* unscaled = alone.get();
    w.Unit(w.first, FlagParts(std::move(alone)));
    EXPECT_EQ(unscaled->Percentage(), 100);
}

TEST(SupplyUsageTooltip, ShowsDemandAndSupplyToTheOwnerOnly) {
    SupplyWorld w;
    auto made = std::make_unique<SupplyUsageTooltip>();
    SupplyUsageTooltip* tooltip = made.get();
    w.Unit(w.first, FlagParts(std::move(made), w.Contribution(100)));
    w.Contributor(w.first, -40);
    EXPECT_TRUE(tooltip->IsVisibleTo(w.first));
    EXPECT_FALSE(tooltip->IsVisibleTo(w.second));
    EXPECT_FALSE(tooltip->IsVisibleTo(nullptr));
    // The text shows the demand and supply of the owner's whole balance, not the share of the unit
    // that carries the tooltip.
    EXPECT_EQ(tooltip->Text(), "Power Usage: 40 / 100");

    w.Developer(w.first).SetUnlimitedSupply(true);
    w.TickBalance(w.first);
    // With the totals held at zero the text is one figure, without the supply after a slash.
    EXPECT_EQ(tooltip->Text(), "Power Usage: 0");
}

// A capture takes the entity out of the world under its old owner, tells
// the components of the new owner, and puts it back: each balance must see
// the contribution go or come exactly once.
TEST(SupplyContribution, ACaptureMovesEveryPartToTheNewOwnerOnce) {
    SupplyWorld w;
    HealthConfig health;
    health.HitPoints = 200;
    auto tooltipMade = std::make_unique<SupplyUsageTooltip>();
    SupplyUsageTooltip* tooltip = tooltipMade.get();
    auto modifierMade = std::make_unique<HealthSupplyModifier>();
    HealthSupplyModifier* modifier = modifierMade.get();
    SupplyOutageFlagComponentConfig outage;
    outage.FlagName = "outage";
    auto consumerMade = std::make_unique<SupplyOutageFlagComponent>(outage);
    SupplyOutageFlagComponent* consumer = consumerMade.get();
    SimEntity& unit =
        w.Unit(w.first, FlagParts(std::make_unique<Health>(&health, nullptr), w.Contribution(60),
                                  std::move(modifierMade), std::move(tooltipMade), std::move(consumerMade)));
    // Gives the new owner a demand of its own, so that its figures can be told from those of the
    // old owner after the capture.
    w.Contributor(w.second, -10);
    SupplyBalanceComponent& before = w.Balance(w.first);
    SupplyBalanceComponent& after = w.Balance(w.second);
    // Only the old owner has an outage, so the captured unit enters the capture with a flag that
    // it must lose.
    w.Balance(w.first).StartOutage(5);
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 1);

    unit.ChangeOwner(w.second);
    EXPECT_EQ(before.Supply(), 0);
    EXPECT_EQ(before.ContributionOf(unit), 0);
    EXPECT_EQ(after.Supply(), 60);
    EXPECT_EQ(after.Demand(), 10);
    EXPECT_EQ(FlagWorld::Level(unit, "outage"), 0); // the new owner has no outage
    // Parts that hold on to a balance must switch to that of the new owner; otherwise later
    // recounts would go to the old one.
    EXPECT_EQ(consumer->Balance(), &after);
    EXPECT_EQ(modifier->Balance(), &after);
    EXPECT_TRUE(tooltip->IsVisibleTo(w.second));
    EXPECT_EQ(tooltip->Text(), "Power Usage: 10 / 60");

    unit.ApplyDamage(nullptr, DamageRecord({}, 100)); // half its health: the new balance recounts
    // 100 of 200 hit points make 50 percent, and half of 60 is 30. Had the modifier told the old
    // balance, this would still read 60.
    EXPECT_EQ(after.Supply(), 30);
    EXPECT_EQ(before.Supply(), 0);
}

} // namespace SupplyContributorTests
} // namespace Veltor::Common
