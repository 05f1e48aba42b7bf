/*
 * Launches the ability's missile from a caster in a test world and reads the result off the
 * effects that then exist there: the missile, the timed reveal and the target marker. LaunchWorld
 * holds the config, which a test changes first as a rule, and Start passes it through the rules
 * hook before the world begins. Carrying the ability out only queues its effects, so they are
 * found after the next tick. The later tests check the config's refusals, which need no started
 * world, and the ring mode used for aiming.
 */
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbility.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/Effects/LaunchEffect.h"
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"
#include "Veltor.Mods.Common/Effects/TimedRevealEffect.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/UI/Aiming/RadiusRingTargetInputMode.h"

#include "../Combat/ShotWorld.h"
#include "TargetedAbilityWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ProjectileLaunchAbilityTests {

using Testing::CellMiddle;

// A caster of the viewer at (2, 2), in a world that shows the shot sprites,
// whose rules know the weapon "missile".
struct LaunchWorld : Testing::TargetedAbilityWorld<ProjectileLaunchAbilityConfig> {
    LaunchWorld() {
        w.worldParts.push_back([this] { return sequences.Part(); });
        weapon->warheads.push_back(std::make_shared<Testing::ImpactLog>());
        // With the correction off, offsets keep their lengths: a LaunchOffset of (0, 100, 50) is
        // expected as (100, 0, 50) from the caster, turned but not scaled.
        frame->PerspectiveCorrection = false;
    }
    // Runs the config's rules hook by hand, since the hook is what finds the weapon, and only then
    // starts the world. The base's Start is hidden by this one and has to be called by its full
    // name.
    void Start(bool withModelFrame = false) {
        config->RuleSetLoaded(Rules(), RuleSetHookOwner{"caster"});
        std::vector<std::shared_ptr<ComponentConfig>> more;
        if (withModelFrame) more.push_back(frame);
        Testing::TargetedAbilityWorld<ProjectileLaunchAbilityConfig>::Start(CellMiddle(2, 2), std::move(more));
    }
    // Builds a new rule set on each call and keeps it in the rules member, so the returned
    // reference is good until the next call. The weapon table gets the same object as the weapon
    // member, which lets a test compare addresses.
    const RuleSet& Rules() {
        auto weapons = std::make_shared<RuleSet::WeaponTable>();
        weapons->Add("missile", weapon);
        auto none = std::make_shared<const RuleSet::Table>();
        rules = RuleSet::Create(std::make_shared<RuleSet::DescriptorTable>(), none, none, none, none, nullptr,
                                std::make_shared<const RuleSet::RawTable>(), weapons);
        return *rules;
    }
    ProjectileLaunchAbility& Ability() { return caster->Get<ProjectileLaunchAbility>(); }
    template <class E>
    std::vector<E*> EffectsOf() {
        // The pointers are not owned here and die with their effects, so the tests ask again after
        // a tick instead of keeping them.
        std::vector<E*> found;
        for (const auto& effect : World().Effects())
            if (auto* e = dynamic_cast<E*>(effect.get())) found.push_back(e);
        return found;
    }
    // Carries the ability out at the cell and runs the end of the tick.
    void Launch(PackedCell cell) {
        // Uses up one tick, which puts the queued effects into the world but does not yet count as
        // flight: progress still reads 0 afterwards.
        Ability().CarryOut(*caster, Command(cell), *manager);
        World().Tick();
    }
    void Tick(int32_t times) {
        for (int32_t i = 0; i < times; ++i) World().Tick();
    }

    Testing::ShotSequences sequences;
    std::shared_ptr<WeaponDefinition> weapon = std::make_shared<WeaponDefinition>();
    std::shared_ptr<ModelFrameConfig> frame = std::make_shared<ModelFrameConfig>();
    std::shared_ptr<const RuleSet> rules;
};

TEST(ProjectileLaunchAbilityTest, TheMissileIsQueuedForTheEndOfTheTickAimedAtTheTarget) {
    LaunchWorld l;
    l.Start();
    l.Ability().CarryOut(*l.caster, l.Command(PackedCell(5, 4)), *l.manager);
    EXPECT_TRUE(l.EffectsOf<LaunchEffect>().empty());
    l.World().Tick();
    ASSERT_EQ(l.EffectsOf<LaunchEffect>().size(), 1u);
    const LaunchEffect& missile = *l.EffectsOf<LaunchEffect>().front();
    // From the origin the climb is skipped: the fall starts over the target.
    EXPECT_EQ(missile.ClimbTicks(), 0);
    EXPECT_EQ(missile.TargetHigh(), CellMiddle(5, 4) + Int3Offset(0, 0, 400 * 2));
    EXPECT_TRUE(l.EffectsOf<TimedRevealEffect>().empty()) << "no reveal at a zero radius";
    EXPECT_TRUE(l.EffectsOf<SpriteEffect>().empty()) << "no marker unless asked";
}

// A launch from the origin has two causes, a caster without a model frame or a config that asks
// for it, and the second wins even where a frame exists. The offset counts in the remaining case
// only.
TEST(ProjectileLaunchAbilityTest, TheLaunchPointFollowsTheModelFrameUnlessTheOriginIsAsked) {
    struct Case {
        const char* Name;
        bool ModelFrame;
        bool FromOrigin;
        Int3Position Point;
        bool Origin;
    };
    const Case cases[] = {
        {"no model frame", false, false, Int3Position::Zero, true},
        {"no model frame, origin asked", false, true, Int3Position::Zero, true},
        {"a model frame", true, false, CellMiddle(2, 2) + Int3Offset(100, 0, 50), false},
        {"a model frame, origin asked", true, true, Int3Position::Zero, true},
    };
    for (const Case& c : cases) {
        LaunchWorld l;
        l.config->LaunchFromOrigin = c.FromOrigin;
        l.config->LaunchOffset = Int3Offset(0, 100, 50);
        l.Start(c.ModelFrame);
        EXPECT_EQ(l.Ability().ModelFrame() != nullptr, c.ModelFrame) << c.Name;
        const auto [point, origin] = l.Ability().LaunchPoint(*l.caster);
        EXPECT_EQ(point, c.Point) << c.Name;
        EXPECT_EQ(origin, c.Origin) << c.Name;
        l.Launch(PackedCell(5, 4));
        ASSERT_EQ(l.EffectsOf<LaunchEffect>().size(), 1u) << c.Name;
        // Half of the default 400 ticks of flight is climb, so 200. This shows that the missile
        // itself follows the answer LaunchPoint gave above.
        EXPECT_EQ(l.EffectsOf<LaunchEffect>().front()->ClimbTicks(), c.Origin ? 0 : 200) << c.Name;
    }
}

TEST(ProjectileLaunchAbilityTest, APerOwnerPaletteAppendsTheOwnersInternalName) {
    LaunchWorld l;
    l.Start();
    EXPECT_EQ(l.Ability().LaunchPalette(*l.caster), "effect");
    // Takes effect after Start because the palette name is put together on each call: "effect" and
    // the owner's "Multi0" give "effectMulti0".
    l.config->OwnerPalette = true;
    EXPECT_EQ(l.Ability().LaunchPalette(*l.caster), "effectMulti0");
}

// The flight takes the default 400 ticks and the reveal starts 375 after the launch, 25 before the
// impact. Lasting 50 ticks, it runs to 375 + 50 = 425, past the impact. The radius has to be above
// zero or there is no reveal.
TEST(ProjectileLaunchAbilityTest, TheRevealAndTheMarkerAreTimedToTheImpact) {
    LaunchWorld l;
    l.config->RevealRadius = WorldLength(2048);
    l.config->ShowMarker = true;
    l.config->MarkerImage = "smoke";
    l.config->MarkerSequence = "a";
    l.config->MarkerRingSequence = "b";
    l.Start();
    l.Launch(PackedCell(5, 4));
    ASSERT_EQ(l.EffectsOf<TimedRevealEffect>().size(), 1u);
    ASSERT_EQ(l.EffectsOf<SpriteEffect>().size(), 1u);
    const TimedRevealEffect* reveal = l.EffectsOf<TimedRevealEffect>().front();
    EXPECT_EQ(reveal->Counter(), -375) << "starts 375 ticks after the launch";
    EXPECT_EQ(l.EffectsOf<SpriteEffect>().front()->Position(), CellMiddle(5, 4));

    l.Tick(375);
    EXPECT_EQ(l.EffectsOf<SpriteEffect>().size(), 1u) << "the marker counts down 375 ticks";
    l.Tick(1);
    EXPECT_TRUE(l.EffectsOf<SpriteEffect>().empty());
    // 376 ticks have passed, so 49 more bring the count to 425, the last at which the reveal is
    // still there.
    l.Tick(425 - 376);
    EXPECT_EQ(l.EffectsOf<TimedRevealEffect>().size(), 1u) << "the reveal lasts 50 ticks";
    l.Tick(1);
    EXPECT_TRUE(l.EffectsOf<TimedRevealEffect>().empty());
}

// ProgressOf returns a function that may be called after the missile is gone from the world. It
// then has to report 1; before that it gives the elapsed share of the flight, 5 of 10 ticks being
// 0.5.
TEST(ProjectileLaunchAbilityTest, TheMarkersProgressOutlivesTheMissile) {
    LaunchWorld l;
    l.config->FlightTime = 10;
    l.Start();
    l.Launch(PackedCell(5, 4));
    ASSERT_EQ(l.EffectsOf<LaunchEffect>().size(), 1u);
    const std::function<float()> progress =
        ProjectileLaunchAbility::ProgressOf(l.World(), *l.EffectsOf<LaunchEffect>().front());
    EXPECT_FLOAT_EQ(progress(), 0.0f);
    l.Tick(5);
    EXPECT_FLOAT_EQ(progress(), 0.5f);
    l.Tick(20);
    ASSERT_TRUE(l.EffectsOf<LaunchEffect>().empty()) << "the missile has struck";
    EXPECT_FLOAT_EQ(progress(), 1.0f);
}

// Bad settings are refused while the rules load, before a launch could meet them. The reveal's
// timing is checked only when it has a radius, so a lead of 401 passes in one case and fails in
// the next.
TEST(ProjectileLaunchAbilityTest, TheRulesCheckRefusesWhatTheEffectsWouldRefuseLater) {
    struct Case {
        const char* Name;
        std::function<void(ProjectileLaunchAbilityConfig&)> Change;
        bool Refused;
    };
    const Case cases[] = {
        {"the defaults", [](auto&) {}, false},
        {"a trail image without sequences", [](auto& c) { c.TrailImage = "smoke"; }, true},
        {"a trail image with sequences",
         [](auto& c) {
             c.TrailImage = "smoke";
             c.TrailSequences = {"a"};
         },
         false},
        {"an unknown projectile type", [](auto& c) { c.ProjectileType = "rock"; }, true},
        {"the projectile type in capitals", [](auto& c) { c.ProjectileType = "MISSILE"; }, false},
        {"no flight", [](auto& c) { c.FlightTime = 0; }, true},
        {"a reveal lead past the flight", [](auto& c) { c.RevealLead = 401; }, false},
        {"a reveal lead past the flight, revealing",
         [](auto& c) {
             // The reveal would start at 400 - 401 = -1, before the launch.
             c.RevealLead = 401;
             c.RevealRadius = WorldLength(1024);
         },
         true},
        {"a negative reveal, revealing",
         [](auto& c) {
             // Lead and hold add up to the length of the reveal, here -10 + 5 = -5.
             c.RevealLead = -10;
             c.RevealHold = 5;
             c.RevealRadius = WorldLength(1024);
         },
         true},
        {"a reveal just at the launch",
         [](auto& c) {
             // A start of 400 - 400 = 0 and a length of 400 + -400 = 0 are both still accepted.
             c.RevealLead = 400;
             c.RevealHold = -400;
             c.RevealRadius = WorldLength(1024);
         },
         false},
    };
    for (const Case& c : cases) {
        LaunchWorld l;
        c.Change(*l.config);
        if (c.Refused) {
            EXPECT_THROW(l.config->RuleSetLoaded(l.Rules(), RuleSetHookOwner{"caster"}), ContentError) << c.Name;
        } else {
            EXPECT_NO_THROW(l.config->RuleSetLoaded(l.Rules(), RuleSetHookOwner{"caster"})) << c.Name;
            // Compared by address: the hook has to store the very object from the rules' table.
            EXPECT_EQ(l.config->ProjectileWeapon, l.weapon.get()) << c.Name;
        }
    }
}

// The pointer may move freely while the mode lasts; the left button going down gives one command
// for the cell and ends the mode.
TEST(ProjectileLaunchAbilityTest, AimingUsesTheRingModeOfTheSharedAimingRules) {
    LaunchWorld l;
    l.config->RingRadii = {WorldLength(1024), WorldLength(3072)};
    l.Start();
    l.Unsynced([&] { BeginAiming(l.Ability(), l.config->CommandName, *l.manager); });
    auto* mode = l.Mode<RadiusRingTargetInputMode>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(&mode->LaunchConfig(), l.config.get());
    EXPECT_EQ(mode->Button(), ChargeTargetInputMode::PrimaryButton);
    EXPECT_TRUE(l.Input(PointerEventKind::Move, PointerButtons::Left, PackedCell(3, 3)).empty());
    ASSERT_NE(l.Mode<RadiusRingTargetInputMode>(), nullptr) << "a move ends nothing";
    const std::vector<CommandRecord> commands = l.Input(PointerEventKind::Down, PointerButtons::Left, PackedCell(3, 3));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.front().Target().Cell(), PackedCell(3, 3));
    // Looks the mode up again, because the click ended it and the earlier pointer may be dead.
    EXPECT_EQ(l.Mode<RadiusRingTargetInputMode>(), nullptr);
}

// The radii are given large before small to show that the rings keep the config's order and are
// not sorted. No radii give no rings.
TEST(ProjectileLaunchAbilityTest, TheRingModeDrawsOneRingPerRadiusAroundTheCell) {
    for (const std::vector<WorldLength>& radii :
         {std::vector<WorldLength>{}, std::vector<WorldLength>{WorldLength(3072), WorldLength(1024)}}) {
        LaunchWorld l;
        l.config->RingRadii = radii;
        l.Start();
        RadiusRingTargetInputMode mode(l.config->CommandName, *l.manager, *l.config,
                                       ChargeTargetInputMode::PrimaryButton);
        std::vector<int32_t> drawn;
        for (const RenderablePtr& item : mode.RadiusRingsAt(*l.World().Map(), PackedCell(4, 3))) {
            const auto* ring = dynamic_cast<const RangeCircleItem*>(item.get());
            ASSERT_NE(ring, nullptr);
            EXPECT_EQ(ring->Position(), l.World().Map()->CellCentre(PackedCell(4, 3)));
            EXPECT_EQ(ring->ZOffset(), 0);
            drawn.push_back(ring->Radius());
        }
        std::vector<int32_t> expected;
        for (const WorldLength r : radii) expected.push_back(r.Length);
        EXPECT_EQ(drawn, expected);
    }
}

} // namespace ProjectileLaunchAbilityTests
} // namespace Veltor::Common
