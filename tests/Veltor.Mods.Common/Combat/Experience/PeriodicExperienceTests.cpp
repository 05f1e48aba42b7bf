/*
 * Runs a ModifierListComponent and a PeriodicExperience on units in small simulated worlds and
 * checks the numbers they produce. ExperienceWorld builds one unit that carries both
 * ExperienceLevels and PeriodicExperience; GainTicks then ticks the experience component by hand
 * and reads the points from its neighbour, so a gain shows up as a difference between two
 * readings. Conditions are flag expressions, which the tests switch by granting and revoking flags
 * on the unit between ticks. The last test builds rules instead of a world and expects bad
 * configurations to be refused there.
 */
#include "Veltor.Mods.Common/Combat/Experience/PeriodicExperience.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponent.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"

#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {
namespace PeriodicExperienceTests {

class Reach final : public Object, public RangeModifierSource {
public:
    explicit Reach(int32_t percent) : percent_(percent) {}
    int32_t RangePercent() const override { return percent_; }
    static const TypeInfo& StaticType() {
        // The interface is named here as well as in the base class list; a change to one has to be
        // made in the other.
        static const TypeInfo& info =
            TypeInfo::Describe<Reach>("ModifierListTestReach").Interface<RangeModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

TEST(ModifierListComponentTests, TheRangeIsScaledByEveryModifier) {
    struct Case {
        std::vector<int32_t> Percents;
        bool Enabled;
        int32_t Range;
    };
    // With no modifiers the range is 5120. Percentages multiply one after another: 5120 * 50% =
    // 2560, then * 50% = 1280; 5120 * 150% = 7680, then * 33% = 2534.4, cut to 2534. A disabled
    // component reports 0, whatever its modifiers say.
    const Case cases[] = {{{50, 50}, true, 1280}, {{}, true, 5120}, {{50, 50}, false, 0}, {{150, 33}, true, 2534}};
    for (const Case& c : cases) {
        RulesWorld w;
        w.Start();
        ModifierListComponentConfig config;
        // No unit is ever granted this flag, so the component stays disabled.
        if (!c.Enabled) config.Condition = std::make_shared<FlagExpression>("never");
        config.EvaluateDefaultCondition();
        std::vector<std::unique_ptr<Object>> parts;
        for (int32_t p : c.Percents) parts.push_back(std::make_unique<Reach>(p));
        parts.push_back(std::make_unique<ModifierListComponent>(&config));
        SimEntity* unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
        EXPECT_EQ(unit->Get<ModifierListComponent>().GetModifier(), c.Range) << c.Percents.size() << c.Enabled;
        // Holds in the disabled case too: being disabled changes the range, not the kinds the
        // component applies to.
        EXPECT_TRUE(unit->Get<ModifierListComponent>().AppliesTo(ModifierKindSet({"Default"})));
    }
}

struct ExperienceWorld {
    explicit ExperienceWorld(const char* condition = nullptr, const char* pause = nullptr) {
        // The threshold lies far above the 45 points earned at most here, so reaching a level does
        // not enter into these tests.
        levels.Levels.Add(1000, "veteran");
        levels.ValueFactor = 1;
        if (condition != nullptr) config.Condition = std::make_shared<FlagExpression>(condition);
        if (pause != nullptr) config.SecondFlagExpression = std::make_shared<FlagExpression>(pause);
        // Has to follow the two assignments above, since the defaults are worked out from those
        // expressions.
        config.EvaluateDefaultConditions();
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ExperienceLevels>(&levels, 0));
        parts.push_back(std::make_unique<PeriodicExperience>(&config));
        unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    }
    // The ticks (1-based) out of count on which points came.
    std::vector<int32_t> GainTicks(int32_t count, const std::function<void(int32_t)>& before = {}) {
        std::vector<int32_t> ticks;
        for (int32_t t = 1; t <= count; ++t) {
            if (before) before(t);
            const int32_t points = unit->Get<ExperienceLevels>().Points();
            // Ticks the component alone, not the world, so t counts exactly the ticks this
            // component has seen in this call.
            unit->Get<PeriodicExperience>().Tick(*unit);
            if (unit->Get<ExperienceLevels>().Points() > points) ticks.push_back(t);
        }
        return ticks;
    }

    RulesWorld w;
    ExperienceLevelsConfig levels;
    PeriodicExperienceConfig config;
    SimEntity* unit = nullptr;
};

TEST(PeriodicExperienceTests, PointsComeOnTheFirstTickThenEvery51) {
    ExperienceWorld e;
    EXPECT_EQ(e.GainTicks(103), (std::vector<int32_t>{1, 52, 103}));
    // Three gains of 15 points each.
    EXPECT_EQ(e.unit->Get<ExperienceLevels>().Points(), 45);
}

TEST(PeriodicExperienceTests, DisablingRestartsTheIntervalAndPausingHoldsIt) {
    ExperienceWorld off("on");
    int32_t token = 0;
    // Enabled just before tick 10, the component waits a whole interval: ticks 10 to 60 are 51
    // ticks. There is no gain at once, unlike for a component enabled from the start.
    EXPECT_EQ(off.GainTicks(60,
                            [&](int32_t t) {
                                if (t == 10) token = off.unit->GrantFlag("on");
                            }),
              (std::vector<int32_t>{60}));
    (void)token;

    ExperienceWorld paused(nullptr, "hold");
    int32_t hold = 0;
    // The flag is held for ticks 2 to 6, five ticks in which the countdown stands still, so the
    // second gain moves from tick 52 to 57.
    EXPECT_EQ(paused.GainTicks(60,
                               [&](int32_t t) {
                                   if (t == 2) hold = paused.unit->GrantFlag("hold");
                                   if (t == 7) paused.unit->RevokeFlag(hold);
                               }),
              (std::vector<int32_t>{1, 57}));
}

TEST(PeriodicExperienceTests, TheRulesDemandExperienceLevels) {
    auto config = std::make_shared<PeriodicExperienceConfig>();
    EXPECT_THROW(RulesWithWeapons({}, {config}), ContentError);
    EXPECT_NE(RulesWithWeapons({}, {config, std::make_shared<ExperienceLevelsConfig>()}), nullptr);
    // The same config object loaded a moment ago, so the negative points are the sole reason for
    // the refusal.
    config->Points = -5;
    EXPECT_THROW(RulesWithWeapons({}, {config, std::make_shared<ExperienceLevelsConfig>()}), ContentError);
}

} // namespace PeriodicExperienceTests
} // namespace Veltor::Common::Testing
