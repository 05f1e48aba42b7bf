/*
 * Exercises three bars that turn a count into a share between 0 and 1. The charge bar reads the
 * timers of its entity's owner, the progress bar shows what is pushed into it, and the charge
 * progress bar picks among the charge sources on its own entity. BarWorld serves the first two: a
 * test adjusts the shared configs, calls Start, and only then makes entities and ticks. The last
 * one is built by hand on a unit of a plain rules world.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeBar.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBar.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBarConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ProgressBar.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ProgressBarConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ChargeSource.h"

#include "../../Abilities/ChargeWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace ChargeBarTests {

using Testing::ChargeWorld;

// Casters whose ability charges for 200 ticks, with a charge bar and a
// progress bar.
struct BarWorld {
    BarWorld() {
        t.ability->ChargeTicks = 200;
        t.w.AddDescriptor("barred", {std::make_shared<Testing::MadeBy>(
                                         [] { return std::make_unique<Testing::Spot>(Int3Position(2048, 2048, 0)); }),
                                     t.ability, bar, progress});
        // Has both bars but not the ability, so its charge bar finds no timer even when the viewer
        // owns it.
        t.w.AddDescriptor("plain", {std::make_shared<Testing::MadeBy>(
                                        [] { return std::make_unique<Testing::Spot>(Int3Position(2048, 2048, 0)); }),
                                    bar, progress});
    }
    // A condition or a charge time has to be set before this call: the bar's default condition is
    // evaluated from the config here, and the world starts right after.
    void Start() {
        bar->EvaluateDefaultCondition();
        t.Start();
    }
    std::shared_ptr<ChargeBarConfig> bar = std::make_shared<ChargeBarConfig>();
    std::shared_ptr<ProgressBarConfig> progress = std::make_shared<ProgressBarConfig>();
    ChargeWorld t;
};

TEST(ChargeBar, ShowsTheChargeOfTheFirstFreeTimer) {
    BarWorld b;
    b.Start();
    SimEntity& caster = b.t.Make("barred", b.t.w.viewer);
    const ChargeBar& bar = caster.Get<ChargeBar>();
    ASSERT_EQ(bar.Timers(), b.t.manager);
    b.t.Tick();
    ASSERT_FALSE(b.t.Timer()->IsBlocked());
    // Restarting gives the measurement a known beginning: 200 ticks remain, and 150 ticks later 50
    // do, so the bar shows (200 - 50) / 200 = 0.75.
    b.t.Timer()->Restart();
    EXPECT_EQ(b.t.Timer()->RemainingTicks(), 200);
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f) << "just restarted";
    b.t.Tick(150);
    EXPECT_EQ(b.t.Timer()->RemainingTicks(), 50);
    EXPECT_FLOAT_EQ(bar.Value(), 0.75f);
    EXPECT_EQ(bar.ProgressColour(), ArgbColor(0xFFFF00FFu));
    EXPECT_FALSE(bar.ProgressFlag());

    // A viewer whose relation to the owner is not listed sees nothing.
    b.bar->VisibleToRelations = 1;
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f) << "shown to enemies only";
    // With the mask left at 1 the next zero would say nothing about the timers.
    b.bar->VisibleToRelations = 4;

    // Blocks the ability's timer; the bar drops to 0 although the timer was three quarters
    // charged.
    b.t.Timer()->SetAvailable(false);
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f) << "every timer blocked";
    b.t.Timer()->SetAvailable(true);

    SimEntity& plain = b.t.Make("plain", b.t.w.viewer);
    EXPECT_EQ(plain.Get<ChargeBar>().Value(), 0.0f) << "no timers";
}

TEST(ChargeBar, ADisabledBarShowsNothing) {
    BarWorld b;
    b.bar->Condition = std::make_shared<FlagExpression>("charging");
    b.Start();
    SimEntity& caster = b.t.Make("barred", b.t.w.viewer);
    // The same 150 ticks count for both checks below. The timer charges while the bar is disabled,
    // so granting the flag shows 0.75 at once, without a further tick.
    b.t.Tick(150);
    EXPECT_FLOAT_EQ(caster.Get<ChargeBar>().Value(), 0.0f);
    caster.GrantFlag("charging");
    EXPECT_FLOAT_EQ(caster.Get<ChargeBar>().Value(), 0.75f);
}

TEST(ChargeBar, AChargeTimeOfZeroIsCharged) {
    BarWorld b;
    // Replaces the 200 set by BarWorld. A share of a total of 0 cannot be computed by division,
    // and the rule is that such a charge counts as full.
    b.t.ability->ChargeTicks = 0;
    b.Start();
    SimEntity& caster = b.t.Make("barred", b.t.w.viewer);
    b.t.Tick();
    ASSERT_EQ(b.t.Timer()->ChargeTicks(), 0);
    ASSERT_FALSE(b.t.Timer()->IsBlocked());
    EXPECT_FLOAT_EQ(caster.Get<ChargeBar>().Value(), 1.0f);
}

TEST(ChargeBar, FollowsTheTimersOfANewOwner) {
    BarWorld b;
    b.Start();
    SimEntity& caster = b.t.Make("barred", b.t.w.viewer);
    // The bar has to look up its timers again at each change of owner; keeping the first manager
    // would show the viewer's charge on an ally's unit.
    caster.ChangeOwner(b.t.w.ally);
    EXPECT_EQ(caster.Get<ChargeBar>().Timers(), nullptr) << "the ally has no timers";
    caster.ChangeOwner(b.t.w.viewer);
    EXPECT_EQ(caster.Get<ChargeBar>().Timers(), b.t.manager);
}

TEST(ProgressBar, ShowsThePushedShareToTheOwnersAllies) {
    BarWorld b;
    b.progress->ProgressKey = "deploy";
    b.Start();
    SimEntity& own = b.t.Make("plain", b.t.w.viewer);
    ProgressBar& bar = own.Get<ProgressBar>();
    EXPECT_EQ(bar.ProgressKey(), "deploy");
    EXPECT_EQ(bar.ProgressColour(), ArgbColor(0xFFFF0000u));
    // A total of 0 or less yields 0 and is never divided by. The pair {-3, 1} comes right after
    // one that gives 0.25, so its zero is a new result and not a leftover.
    const struct {
        int32_t Total, Current;
        float Value;
    } cases[] = {{0, 5, 0.0f}, {4, 1, 0.25f}, {-3, 1, 0.0f}, {4, 4, 1.0f}};
    for (const auto& c : cases) {
        bar.SetProgress(c.Total, c.Current);
        EXPECT_FLOAT_EQ(bar.Value(), c.Value) << c.Total << ", " << c.Current;
    }

    SimEntity& foreign = b.t.Make("plain", b.t.w.enemy);
    foreign.Get<ProgressBar>().SetProgress(4, 1);
    // Fraction is the bare share, 1 / 4, whoever looks; Value is that share after the viewer's
    // relation to the owner has been applied.
    EXPECT_FLOAT_EQ(foreign.Get<ProgressBar>().Fraction(), 0.25f);
    EXPECT_FLOAT_EQ(foreign.Get<ProgressBar>().Value(), 0.0f) << "not allied with the viewer";
}

// A charge of a fixed remaining count and total.
class FixedCharge final : public Object, public ChargeSource {
public:
    FixedCharge(int32_t remaining, int32_t total) noexcept : remaining_(remaining), total_(total) {}
    int32_t ChargeRemaining() const override { return remaining_; }
    int32_t ChargeTotal() const override { return total_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FixedCharge>("ChargeProgressBarTestCharge").Interface<ChargeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t remaining_;
    int32_t total_;
};

// Each source counts as 1 - remaining / total and the largest share wins: {3, 4} gives 0.25 and
// {1, 4} gives 0.75. If {1, -2} took part it would give 1.5, beyond a full bar.
TEST(ChargeProgressBar, ShowsTheChargeNearestToReadyAndLeavesOutSourcesWithoutATotal) {
    struct Case {
        const char* Label;
        std::vector<std::pair<int32_t, int32_t>> Charges;
        float Value;
    } cases[] = {
        {"no sources", {}, 0.0f},
        {"one of four left", {{1, 4}}, 0.75f},
        {"the nearest of two", {{3, 4}, {1, 4}}, 0.75f},
        {"a total of 0 takes no part", {{5, 0}, {1, 4}}, 0.75f},
        {"a negative total takes no part", {{1, -2}}, 0.0f},
    };
    for (const Case& c : cases) {
        Testing::RulesWorld w;
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        for (auto [remaining, total] : c.Charges) parts.push_back(std::make_unique<FixedCharge>(remaining, total));
        SimEntity* caster = w.Unit(w.viewer, Int3Position(1024, 1024, 0), std::move(parts));
        ChargeProgressBarConfig config;
        ChargeProgressBar measured(*caster, config);
        // The bar is not among the unit's parts, so the test has to make this call itself before
        // it reads Value.
        measured.Created(*caster);
        EXPECT_FLOAT_EQ(measured.Value(), c.Value) << c.Label;
    }
}

} // namespace ChargeBarTests
} // namespace Veltor::Common
