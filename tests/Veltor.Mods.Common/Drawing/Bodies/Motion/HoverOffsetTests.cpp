/*
 * Drives the hover component of one flyer tick by tick and checks the height offset it reports. A
 * world is started with the flyer at a fixed altitude, the shared configuration may then be
 * changed, and the entity is made last, so its component works from the changed values. Heights()
 * collects the offsets after consecutive ticks, and SetOffset() gives a rise or a fall a known
 * start. The last test needs no world and checks the configuration's limits alone.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/HoverOffset.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace HoverOffsetTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// "flyer" floats at the given height over the flat map; its hover switches
// off while it holds "landed".
struct HoverWorld : RulesWorld {
    explicit HoverWorld(int32_t altitude) {
        hover->Condition = std::make_shared<FlagExpression>("!landed");
        hover->EvaluateDefaultCondition();
        // The altitude is captured by value because the factory runs when an entity is made, after
        // this constructor has returned.
        AddDescriptor("flyer", {std::make_shared<MadeBy>(
                                    [altitude] { return std::make_unique<Spot>(Int3Position(2048, 2048, altitude)); }),
                                hover});
        Start();
    }
    std::shared_ptr<HoverOffsetConfig> hover = std::make_shared<HoverOffsetConfig>();
};

std::vector<int32_t> Heights(SimEntity& e, HoverOffset& hover, int ticks) {
    std::vector<int32_t> z;
    for (int i = 0; i < ticks; ++i) {
        hover.Tick(e);
        z.push_back(hover.Offset().Z);
    }
    return z;
}

TEST(HoverOffset, BelowTheMinimumAltitudeItRisesToTheHoverHeightTwoATick) {
    HoverWorld w(0);
    // Altitude 0 lies under the minimum of 1, so the target stays at the hover height of 43 and
    // does not swing.
    w.hover->MinimumAltitude = WorldLength(1);
    SimEntity* e = w.Described("flyer", w.viewer);
    HoverOffset& hover = e->Get<HoverOffset>();
    std::vector<int32_t> z = Heights(*e, hover, 23);
    EXPECT_EQ(z[0], 2);
    EXPECT_EQ(z[20], 42);
    EXPECT_EQ(z[21], 43) << "the 22nd tick is clamped to the target";
    EXPECT_EQ(z[22], 43);
    EXPECT_EQ(hover.Offset().X, 0);
    EXPECT_EQ(hover.Offset().Y, 0);
}

TEST(HoverOffset, AboveItTheTargetSwingsAroundTheHoverHeight) {
    HoverWorld w(2048);
    SimEntity* e = w.Described("flyer", w.viewer);
    HoverOffset& hover = e->Get<HoverOffset>();
    EXPECT_EQ(hover.AngleStep(), 42);
    hover.SetOffset(Int3Offset(0, 0, 200));
    hover.Tick(*e);
    EXPECT_EQ(hover.Offset().Z, 0) << "phase 0: the target is 43 - 43, and a falling target is followed at once";
    int32_t last = 0;
    for (int32_t z : Heights(*e, hover, 24)) {
        EXPECT_LE(z - last, 2) << "the offset climbs HoverHeight / RiseTicks a tick at most";
        last = z;
    }
    for (int i = 0; i < 11; ++i) hover.Tick(*e); // phases 1..11
    for (int phase : {12, 13}) {
        // Starting above the target makes the component drop to it in one tick, so the target
        // itself is read. Twelve and thirteen steps of 42 are 504 and 546, on either side of half
        // a turn (512), which puts the swing at 42 and the target at 43 + 42 = 85.
        hover.SetOffset(Int3Offset(0, 0, 500));
        hover.Tick(*e);
        EXPECT_EQ(hover.Offset().Z, 85) << "phase " << phase << " peaks at 85";
    }
}

TEST(HoverOffset, DisabledItSinksAStepATickUntilBelowZeroAndCountsOnlyEnabledTicks) {
    HoverWorld w(2048);
    w.hover->HoverHeight = 43;
    w.hover->BobAmplitude = -42;
    w.hover->FallTicks = 1;
    SimEntity* e = w.Described("flyer", w.viewer);
    HoverOffset& hover = e->Get<HoverOffset>();
    ASSERT_EQ(hover.SinkStep(), 1);
    hover.Tick(*e);
    hover.Tick(*e);
    EXPECT_EQ(hover.TickCount(), 2);
    const int32_t token = e->GrantFlag("landed");
    ASSERT_TRUE(hover.IsDisabled());
    hover.SetOffset(Int3Offset(0, 0, 5));
    // A step is taken as long as the offset is not below zero: from 0 it still goes to -1 and then
    // rests there.
    EXPECT_EQ(Heights(*e, hover, 8), (std::vector<int32_t>{4, 3, 2, 1, 0, -1, -1, -1}));
    EXPECT_EQ(hover.TickCount(), 2) << "disabled ticks do not count";
    e->RevokeFlag(token);
    hover.Tick(*e);
    EXPECT_EQ(hover.TickCount(), 3) << "the swing goes on where it stopped";
}

TEST(HoverOffset, TheRulesCheckRefusesEachLimitInOrder) {
    struct Case {
        const char* What;
        int32_t Amplitude, Quarter, Fall, Rise, Height;
        const char* Field;
    };
    // Each row passes the limits of the rows above it and breaks its own, so the field named in
    // the message shows the order of the checks. In the last row a height of 19 over 20 rise ticks
    // would give a whole-number step of 0.
    const Case cases[] = {
        {"amplitude zero", 0, 0, 0, 0, 0, "BobAmplitude"}, {"quarter zero", -1, 0, 0, 0, 0, "QuarterCycleTicks"},
        {"fall zero", -1, 1, 0, 0, 0, "FallTicks"},        {"rise negative", -1, 1, 1, -1, 0, "RiseTicks"},
        {"height low", -1, 1, 1, 20, 19, "HoverHeight"},
    };
    for (const Case& c : cases) {
        HoverOffsetConfig config;
        config.BobAmplitude = c.Amplitude;
        config.QuarterCycleTicks = c.Quarter;
        config.FallTicks = c.Fall;
        config.RiseTicks = c.Rise;
        config.HoverHeight = c.Height;
        try {
            config.Validate();
            ADD_FAILURE() << c.What;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Field), std::string::npos) << c.What << ": " << error.what();
        }
    }
    EXPECT_NO_THROW(HoverOffsetConfig().Validate()) << "the defaults pass";
}

} // namespace HoverOffsetTests
} // namespace Veltor::Common
