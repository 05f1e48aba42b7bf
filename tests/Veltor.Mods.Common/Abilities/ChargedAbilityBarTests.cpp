/*
 * Ties a progress bar to the charge timer behind an ability on the same entity. The fixture
 * registers one entity type carrying both, and the tests make a caster for an owner, run the world
 * by ticks and compare the ability's remaining charge with the bar's value. The viewer's caster
 * gets a timer to follow, while the ally's gets none and must still report a sensible charge.
 */
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"

#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBar.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBarConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ChargeSource.h"

#include "ChargeWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace ChargedAbilityBarTests {

using Testing::ChargeWorld;

// Casters with a charge bar: the shared ability (250 ticks) and the bar.
struct BarredCasters {
    BarredCasters() {
        t.w.AddDescriptor("barred", {std::make_shared<Testing::MadeBy>(
                                         [] { return std::make_unique<Testing::Spot>(Int3Position(2048, 2048, 0)); }),
                                     t.ability, std::make_shared<ChargeProgressBarConfig>()});
        t.Start();
    }
    SimEntity& Make(ParticipantObject* owner) { return t.Make("barred", owner); }

    ChargeWorld t;
};

TEST(ChargedAbilityBarTests, TheBarShowsTheChargeOfTheAbilitysTimer) {
    BarredCasters c;
    SimEntity& caster = c.Make(c.t.w.viewer);
    const ChargedAbility& ability = c.t.AbilityOf(caster);
    const ChargeProgressBar& bar = caster.Get<ChargeProgressBar>();
    ASSERT_EQ(bar.ChargeSources(), std::vector<const ChargeSource*>{&ability});
    ChargeTimer* timer = c.t.Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(ability.Timer(), timer);

    // Ticks add to those of the earlier steps: 50 and then 199 make 249, which leaves 1 tick and a
    // bar at 249 / 250 = 0.996. The last step runs 10 ticks past the full charge, where the count
    // must stay at 0.
    struct Step {
        int ticks;
        int32_t remaining;
        float value;
    };
    // 250 ticks in all; the bar counts the whole ticks left.
    for (const Step& s :
         {Step{0, 250, 0.0f}, Step{50, 200, 0.2f}, Step{199, 1, 0.996f}, Step{1, 0, 1.0f}, Step{10, 0, 1.0f}}) {
        c.t.Tick(s.ticks);
        EXPECT_EQ(ability.ChargeRemaining(), s.remaining) << "after " << s.ticks;
        EXPECT_EQ(ability.ChargeTotal(), 250);
        EXPECT_FLOAT_EQ(bar.Value(), s.value) << "after " << s.ticks;
    }

    // Carrying the ability out starts the charge over.
    timer->CarryOut(c.t.Command(ability.TimerKey(), PackedCell(3, 3, 0)));
    EXPECT_EQ(ability.ChargeRemaining(), 250);
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f);
}

TEST(ChargedAbilityBarTests, AnAbilityWithoutATimerHasAllOfItsChargeLeft) {
    BarredCasters c;
    // The ally's own entity keeps no charge timers.
    SimEntity& caster = c.Make(c.t.w.ally);
    c.t.Tick(100);
    const ChargedAbility& ability = c.t.AbilityOf(caster);
    EXPECT_EQ(ability.Timer(), nullptr);
    EXPECT_EQ(ability.ChargeRemaining(), 250);
    // Remaining equals total when there is no timer, so the elapsed share stays 0 despite the 100
    // ticks.
    EXPECT_FLOAT_EQ(caster.Get<ChargeProgressBar>().Value(), 0.0f);
}

} // namespace ChargedAbilityBarTests
} // namespace Veltor::Common
