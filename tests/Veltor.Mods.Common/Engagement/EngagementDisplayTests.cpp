/*
 * Checks three displays that follow an engagement: a progress bar on the engager, another on the
 * target, and a colour flash on the target. They are driven by calling their progress handler
 * directly with a listening entity, an engager, a target, a count and a total, so no real
 * engagement runs. A total of 0 means that the engagement has ended, and the displays must then
 * drop that engager. The flash is also ticked by hand to check when owners get their turn and how
 * its counter behaves.
 */
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Engagement/EngagedProgressBar.h"
#include "Veltor.Mods.Common/Engagement/EngagerColorFlash.h"
#include "Veltor.Mods.Common/Engagement/EngagingProgressBar.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EngagementDisplayTests {

// A world of 14 participants, each with its own colour.
struct DisplayWorld {
    // Each participant gets its own bit in the mask and its own colour. The raw pointers are
    // collected before the vector is moved into the world, and they stay valid because moving a
    // unique_ptr does not move the object it owns.
    DisplayWorld() {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int32_t i = 0; i < 14; ++i) {
            ParticipantSetup setup;
            setup.InternalName = "p" + std::to_string(i);
            setup.OwnMask = uint64_t{1} << i;
            setup.Colour = ArgbColor(0xFF000000u | static_cast<uint32_t>(i * 10));
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
            owners.push_back(all.back().get());
        }
        world.SetParticipants(std::move(all), owners[0]);
    }
    // The shared pointer is stored in kept, so the returned reference stays usable for as long as
    // the DisplayWorld exists.
    SimEntity& Unit(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts = {}) {
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        e->SetOwner(owner);
        kept.push_back(e);
        return *e;
    }
    template <class T>
    SimEntity& With(ParticipantObject* owner, std::unique_ptr<T> part) {
        // The vector is filled by hand because an initializer list copies its elements, which
        // unique_ptr does not allow.
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(part));
        return Unit(owner, std::move(parts));
    }
    // Declared first and therefore destroyed last, after the entity references in kept are
    // released.
    SimulationWorld world;
    std::vector<ParticipantObject*> owners;
    std::vector<std::shared_ptr<SimEntity>> kept;
};

TEST(EngagementDisplays, TheEngagingBarShowsOnlyItsOwnSideAndAnEndedOneIsEmpty) {
    DisplayWorld w;
    EngagingProgressBarConfig config;
    SimEntity& engager = w.With(w.owners[0], std::make_unique<EngagingProgressBar>(config));
    SimEntity& target = w.Unit(w.owners[1]);
    auto& bar = engager.Get<EngagingProgressBar>();
    bar.OnEngagementProgress(engager, engager, target, 3, 4);
    EXPECT_FLOAT_EQ(bar.Fraction(), 0.75f);
    // Here the listening entity is the target, not the engager, so the engager's bar must ignore
    // the call and stay at 3 / 4.
    bar.OnEngagementProgress(target, engager, target, 1, 4);
    EXPECT_FLOAT_EQ(bar.Fraction(), 0.75f);
    // The ended engagement comes with a total of 0, so the fraction must become 0 without dividing
    // by it.
    bar.OnEngagementProgress(engager, engager, target, 0, 0);
    EXPECT_EQ(bar.Fraction(), 0.0f);
    EXPECT_EQ(bar.BarColor(), ArgbColor(0xFFFFA500u));
    EXPECT_FALSE(bar.ShowBar());
}

TEST(EngagementDisplays, TheEngagedBarShowsTheFurthestEngagerAndForgetsEndedOnes) {
    DisplayWorld w;
    EngagedProgressBarConfig config;
    SimEntity& target = w.With(w.owners[0], std::make_unique<EngagedProgressBar>(config));
    SimEntity& a = w.Unit(w.owners[1]);
    SimEntity& b = w.Unit(w.owners[2]);
    auto& bar = target.Get<EngagedProgressBar>();
    EXPECT_EQ(bar.Fraction(), 0.0f);
    // The bar shows the highest fraction of its engagers: 1 / 4 against 1 / 2 gives 0.5. The third
    // call names a different listening entity and has to be ignored, or the bar would show 1.
    bar.OnEngagementProgress(target, a, target, 1, 4);
    bar.OnEngagementProgress(target, b, target, 1, 2);
    bar.OnEngagementProgress(a, a, target, 4, 4);
    EXPECT_FLOAT_EQ(bar.Fraction(), 0.5f);
    EXPECT_EQ(bar.EngagerProgress().size(), 2u);
    // Ending b removes its entry, and the bar falls back to the 1 / 4 of a.
    bar.OnEngagementProgress(target, b, target, 0, 0);
    EXPECT_FLOAT_EQ(bar.Fraction(), 0.25f);
    EXPECT_EQ(bar.EngagerProgress().size(), 1u);
}

TEST(EngagementDisplays, OwnersFlashInTurnFourTicksApartAndThoseBeyondThePeriodNever) {
    DisplayWorld w;
    EngagerColorFlashConfig config;
    SimEntity& target = w.With(w.owners[0], std::make_unique<EngagerColorFlash>(config));
    auto& flash = target.Get<EngagerColorFlash>();
    std::vector<SimEntity*> engagers;
    for (int32_t i = 0; i < 14; ++i) {
        SimEntity& e = w.Unit(w.owners[static_cast<size_t>(i)]);
        // A count of 0 with a total above 0 is a running engagement, so it is enough to register
        // the engager and its owner.
        flash.OnEngagementProgress(target, e, target, 0, 5);
        engagers.push_back(&e);
    }
    ASSERT_EQ(flash.EngagerOwners().size(), 14u);
    std::vector<int32_t> ticks;
    std::vector<const SimEntity*> flashed;
    for (int32_t tick = 0; tick < 50; ++tick) {
        // A flash is noticed by a change of the last effect in the world. This works because the
        // world itself is never ticked here: effects pile up, none is freed, and no address is
        // used twice.
        const auto last = [&]() -> const WorldEffect* {
            return w.world.Effects().empty() ? nullptr : w.world.Effects().back().get();
        };
        const WorldEffect* before = last();
        flash.Tick(target);
        if (last() == before) continue;
        ticks.push_back(tick);
        // The target flashes first, then the owner's engager.
        const auto& effects = w.world.Effects();
        ASSERT_GE(effects.size(), 2u);
        EXPECT_EQ(&static_cast<const FlashEntityEffect&>(*effects[effects.size() - 2]).Entity(), &target);
        flashed.push_back(&static_cast<const FlashEntityEffect&>(*effects.back()).Entity());
    }
    std::vector<int32_t> expected;
    // Owner i flashes on tick i * 4. The thirteenth gets tick 48, while the fourteenth would need
    // tick 52, which lies beyond the period of 50.
    for (int32_t i = 0; i < 13; ++i) expected.push_back(i * 4);
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(flashed, std::vector<const SimEntity*>(engagers.begin(), engagers.begin() + 13));
    // Fifty ticks make one full period, so the counter is back at its start.
    EXPECT_EQ(flash.FlashCounter(), 0);
}

TEST(EngagementDisplays, AnOwnerLeavesTheFlashWhenItsLastEngagerEnds) {
    DisplayWorld w;
    EngagerColorFlashConfig config;
    SimEntity& target = w.With(w.owners[0], std::make_unique<EngagerColorFlash>(config));
    auto& flash = target.Get<EngagerColorFlash>();
    SimEntity& a = w.Unit(w.owners[1]);
    SimEntity& b = w.Unit(w.owners[1]);
    flash.OnEngagementProgress(target, a, target, 0, 3);
    flash.OnEngagementProgress(target, b, target, 0, 3);
    // Further progress from a known engager must not list it a second time, and two engagers with
    // the same owner give only one owner entry.
    flash.OnEngagementProgress(target, a, target, 1, 3);
    EXPECT_EQ(flash.EngagerOwners(), std::vector<ParticipantObject*>{w.owners[1]});
    EXPECT_EQ(flash.EngagerSet(), (std::vector<SimEntity*>{&a, &b}));
    // The owner stays listed after a has ended, because b belongs to it too.
    flash.OnEngagementProgress(target, a, target, 0, 0);
    EXPECT_EQ(flash.EngagerOwners().size(), 1u);
    flash.OnEngagementProgress(target, b, target, 0, 0);
    EXPECT_TRUE(flash.EngagerOwners().empty());
    // Without any owner left, a tick does not move the counter.
    flash.Tick(target);
    EXPECT_EQ(flash.FlashCounter(), 0);
}

TEST(EngagementDisplays, ADisabledFlashKeepsItsPlaceInTheCycle) {
    DisplayWorld w;
    EngagerColorFlashConfig config;
    config.Condition = std::make_shared<FlagExpression>("on");
    // The condition has to be set and evaluated before the part is built from the config. The
    // flash then starts disabled, until the flag "on" is granted.
    config.EvaluateDefaultCondition();
    SimEntity& target = w.With(w.owners[0], std::make_unique<EngagerColorFlash>(config));
    auto& flash = target.Get<EngagerColorFlash>();
    SimEntity& a = w.Unit(w.owners[1]);
    flash.OnEngagementProgress(target, a, target, 0, 3);
    const int32_t token = target.GrantFlag("on");
    for (int i = 0; i < 3; ++i) flash.Tick(target);
    EXPECT_EQ(flash.FlashCounter(), 3);
    // While disabled, the flash neither counts on nor starts over: the counter waits at 3 and goes
    // to 4 once the flag is back.
    target.RevokeFlag(token);
    ASSERT_TRUE(flash.IsDisabled());
    flash.Tick(target);
    EXPECT_EQ(flash.FlashCounter(), 3);
    target.GrantFlag("on");
    flash.Tick(target);
    EXPECT_EQ(flash.FlashCounter(), 4);
}

} // namespace EngagementDisplayTests
} // namespace Veltor::Common
