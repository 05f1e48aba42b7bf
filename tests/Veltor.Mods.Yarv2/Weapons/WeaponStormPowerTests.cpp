/*
 * Runs a weapon storm in a small simulated world and checks when it strikes, where the strikes
 * land, which flashes it sets off and what the sync hash covers. Tests that run a storm set any
 * config first, then call Start, Launch and Tick in that order. Launch only issues the order; the
 * storm becomes active as the next tick ends. Strikes are counted through a log that sits in the
 * weapon's warhead list. The palette flash is also tested alone, without a world.
 */
#include "Veltor.Mods.Yarv2/Effects/PaletteFlash.h"
#include "Veltor.Mods.Yarv2/Weapons/WeaponStormPower.h"
#include "Veltor.Mods.Yarv2/Weapons/WeaponStormPowerConfig.h"

#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Primitives/ColorLerp.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Abilities/TargetedAbilityWorld.h"
#include "Veltor.Mods.Common/Combat/ShotWorld.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace WeaponStormPowerTests {

using Common::Testing::CellMiddle;

// A caster of the storm whose weapon logs every strike, and a world entity
// with a flash named "storm".
struct StormWorld {
    // The world part's lambda captures this and reads flashConfig later, so a StormWorld must stay
    // at the address where it was built and must not be copied or moved.
    StormWorld() {
        auto log = std::make_shared<Common::Testing::ImpactLog>();
        // A plain pointer for the tests to read; the shared_ptr in weapon.warheads keeps the log
        // alive.
        strikes = log.get();
        weapon.warheads.push_back(log);
        t.config->SetResolvedWeapon(&weapon);
        flashConfig.Name = "storm";
        t.w.worldParts.push_back([this] { return std::make_unique<PaletteFlash>(flashConfig); });
    }
    void Start() { t.Start(); }
    WeaponStormPower& Power() { return t.caster->Get<WeaponStormPower>(); }
    PaletteFlash& Flash() { return t.World().WorldEntity()->Get<PaletteFlash>(); }
    // Calls the power directly instead of going through an order queue. The default cell (8, 8) is
    // the centre that the position checks expect.
    void Launch(PackedCell at = PackedCell(8, 8)) { Power().CarryOut(*t.caster, t.Command(at), *t.manager); }
    void Tick(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) t.World().Tick();
    }

    Common::Testing::TargetedAbilityWorld<WeaponStormPowerConfig> t;
    WeaponDefinition weapon;
    Common::Testing::ImpactLog* strikes = nullptr;
    PaletteFlashConfig flashConfig;
};

// With 180 left after the launch tick, the storm needs 181 more ticks to go idle, because the tick
// at zero still belongs to it. The centre is struck at multiples of 11: 16 * 11 = 176 fits, while
// 17 * 11 = 187 comes too late, hence 16 hits.
TEST(WeaponStormPower, AStormRagesDurationAndOneTicksAndStrikesTheCentreEveryElevenTicks) {
    StormWorld s;
    s.t.config->ScatterCount = 0;
    s.Start();
    s.Launch();
    EXPECT_FALSE(s.Power().Active()) << "it starts at the end of the frame";
    s.Tick(); // the launch's frame: the storm starts as it ends
    ASSERT_TRUE(s.Power().Active());
    EXPECT_EQ(s.Power().RemainingTicks(), 180);
    const int32_t shared = s.t.World().SharedRandom().TotalCount();
    int32_t ticks = 0;
    // The bound of 400 turns a storm that never ends into a failed count instead of a hang.
    while (s.Power().Active() && ticks < 400) {
        s.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 181);
    ASSERT_EQ(s.strikes->Hits.size(), 16u) << "at storm ticks 11, 22, ..., 176";
    for (const auto& hit : s.strikes->Hits) EXPECT_EQ(hit.Target.CenterPosition(), CellMiddle(8, 8));
    EXPECT_EQ(s.t.World().SharedRandom().TotalCount(), shared) << "nothing scattered, nothing drawn";
    s.Tick(20);
    EXPECT_EQ(s.strikes->Hits.size(), 16u) << "an idle storm strikes nothing";
}

// A duration of 11 gives 12 storm ticks, and the launch tick makes 13. Two volleys of 2 scattered
// strikes plus one centre strike make 5 hits.
TEST(WeaponStormPower, ScatteredStrikesLandAroundTheCentreInTheirRanges) {
    StormWorld s;
    s.t.config->ScatterCount = 2;
    s.t.config->Duration = 11;
    s.Start();
    s.Launch();
    s.Tick(13);
    // Volleys at storm ticks 6 and 12, the centre at 11.
    ASSERT_EQ(s.strikes->Hits.size(), 5u);
    // The range is half open, so an offset of -5120 may occur and 5120 may not. Height is never
    // scattered.
    for (const auto& hit : s.strikes->Hits) {
        const Int3Offset d = hit.Target.CenterPosition() - CellMiddle(8, 8);
        EXPECT_GE(d.X, -5120);
        EXPECT_LT(d.X, 5120);
        EXPECT_GE(d.Y, -5120);
        EXPECT_LT(d.Y, 5120);
        EXPECT_EQ(d.Z, 0);
    }
}

// The upper end is exclusive, so (7, 8) holds only 7, and the empty range (-3, -3) yields its
// start. Neither may advance the shared random, whose draw count is part of what this test pins
// down.
TEST(WeaponStormPower, ANarrowRangeGivesItsStartWithoutADraw) {
    StormWorld s;
    s.t.config->ScatterX = Int2Pair(7, 8);
    s.t.config->ScatterY = Int2Pair(-3, -3);
    s.Start();
    MtRandom& shared = s.t.World().SharedRandom();
    const int32_t before = shared.TotalCount();
    EXPECT_EQ(s.Power().ScatterOffset(s.t.World()), Int3Offset(7, -3, 0));
    EXPECT_EQ(shared.TotalCount(), before);
}

TEST(WeaponStormPower, TheStartFlashesOnlyTheFlashesOfItsName) {
    for (const char* name : {"storm", "other", ""}) {
        SCOPED_TRACE(name);
        StormWorld s;
        s.t.config->FlashName = name;
        s.Start();
        s.Launch();
        s.Tick();
        // The full 40 is still there after the launch tick. The std::string makes this a
        // comparison of text, not of pointers.
        EXPECT_EQ(s.Flash().RemainingTicks(), std::string(name) == "storm" ? 40 : 0);
    }
}

// Equal ends such as (4, 4) load; only a start above its end is refused. One bad case breaks X and
// the other breaks Y, so both axes must be checked.
TEST(WeaponStormPowerRules, AScatterRangeRunningBackwardsIsRefused) {
    struct Case {
        Int2Pair x, y;
        bool loads;
    };
    const Case cases[] = {{{-5120, 5120}, {-5120, 5120}, true},
                          {{4, 4}, {0, 1}, true},
                          {{5, 4}, {0, 1}, false},
                          {{0, 1}, {1, -1}, false}};
    for (const Case& c : cases) {
        WeaponStormPowerConfig config;
        config.ScatterX = c.x;
        config.ScatterY = c.y;
        try {
            config.CheckScatter();
            // Reached only when CheckScatter did not throw, so a bad range that slips through
            // fails here.
            EXPECT_TRUE(c.loads);
        } catch (const ContentError& error) {
            EXPECT_FALSE(c.loads);
            EXPECT_NE(std::string(error.what()).find("WeaponStormPower"), std::string::npos) << error.what();
        }
    }
}

// Two worlds run the same steps and must agree before one of them is changed. Both then tick once
// more, so a difference in the hash can come only from the change and not from the tick count.
TEST(WeaponStormSyncHash, DesyncIsDetected) {
    struct Case {
        const char* name;
        std::function<void(StormWorld&)> change;
    };
    const std::vector<Case> cases = {
        {"the centre", [](StormWorld& s) { s.Power().SetCentre(s.Power().Centre() + Int3Offset(1, 0, 0)); }},
        {"a new launch", [](StormWorld& s) { s.Launch(PackedCell(9, 8)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StormWorld first, second;
        for (StormWorld* s : {&first, &second}) {
            s->Start();
            s->Launch();
            s->Tick(3);
        }
        ASSERT_EQ(first.t.World().SyncHash(), second.t.World().SyncHash());
        c.change(second);
        // The extra tick is needed for the new launch, which takes effect only at the end of a
        // frame.
        first.Tick();
        second.Tick();
        EXPECT_NE(first.t.World().SyncHash(), second.t.World().SyncHash()) << "the hash misses " << c.name;
    }
}

TEST(PaletteFlash, AFlashBlendsEveryPaletteButTheExcludedOnesForItsTicks) {
    PaletteFlashConfig config;
    PaletteFlash flash(config);
    ::Veltor::Testing::TestPalette source;
    OrderedMap<std::string, std::shared_ptr<EditablePalette>> palettes;
    // ModifyPalettes edits the palettes in place, so each check after a change needs fresh copies
    // of the source.
    auto reset = [&] {
        palettes = {};
        palettes.Add("terrain", std::make_shared<EditablePalette>(source));
        palettes.Add("effect", std::make_shared<EditablePalette>(source));
    };
    reset();
    flash.ModifyPalettes(palettes);
    EXPECT_EQ(palettes.Get("terrain")->ColourAt(7), source.ColourAt(7)) << "not flashing yet";

    // ConfiguredDuration selects the duration from the config, 40 by default; a plain number, as
    // in Enable(3) below, is used as it is.
    flash.Enable(PaletteFlash::ConfiguredDuration);
    EXPECT_EQ(flash.RemainingTicks(), 40);
    flash.ModifyPalettes(palettes);
    for (int32_t i : {0, 7, 255}) {
        const ArgbColor c(source.ColourAt(i));
        // The target grey takes the alpha of the colour itself, so the blend shifts only red,
        // green and blue.
        const ArgbColor toward = ArgbColor::FromArgb(c.A(), 0xD3, 0xD3, 0xD3);
        EXPECT_EQ(palettes.Get("terrain")->ColourAt(i), LerpColor(c, toward, 0.6f).Argb) << i;
        EXPECT_EQ(palettes.Get("effect")->ColourAt(i), source.ColourAt(i)) << "excluded " << i;
    }
    for (int i = 0; i < 40; ++i) flash.CountDown();
    EXPECT_EQ(flash.RemainingTicks(), 0);
    reset();
    flash.ModifyPalettes(palettes);
    EXPECT_EQ(palettes.Get("terrain")->ColourAt(7), source.ColourAt(7)) << "over after its ticks";
    flash.Enable(3);
    EXPECT_EQ(flash.RemainingTicks(), 3);
}

} // namespace WeaponStormPowerTests
} // namespace Veltor::Yarv2
