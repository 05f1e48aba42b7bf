/*
 * Checks a missile effect that climbs above its source, jumps to the same height above its target
 * and falls until it strikes. The fixture supplies a player with an entity as the firer and a
 * weapon whose one warhead records its impacts. Each test adjusts a common set of flight settings,
 * ticks the world and compares position, trail, impacts and removal with the expected tick. World
 * ticks count from 1 and flight ticks from 0, so without a launch delay flight tick 5 runs in
 * world tick 6.
 */
#include "Veltor.Mods.Common/Effects/LaunchEffect.h"

#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"

#include "ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LaunchEffectTests {

// Stands in for real damage. The number of positions tells how often the weapon struck, and the
// last arguments are kept as a copy for checking after the effect is gone.
class CountedImpacts final : public WarheadDefinition {
public:
    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override {
        at.push_back(target.CenterPosition());
        last = args;
    }
    std::vector<Int3Position> at;
    ImpactArgs last;
};

// Source and target differ in x and y but share height 0, so a position shows at once which leg
// the missile is on.
const Int3Position Source{1024, 1024, 0};
const Int3Position Target{5120, 5120, 0};

class LaunchEffectTest : public ::testing::Test {
protected:
    LaunchEffectTest() : players(shown.Participants({{"Multi0", 1}})) {
        // Even without components the player needs an entity, because the impact arguments name it
        // as the firer.
        players[0]->BuildParticipantEntity(std::vector<std::unique_ptr<Object>>{});
        // Shared with the weapon, so the test reads the same object that the impact is delivered
        // to.
        weapon.warheads.push_back(impacts);
    }

    // Length 10 at 100 a tick, no trail, no early impact.
    static LaunchEffectSettings Settings() {
        LaunchEffectSettings s;
        s.Image = "fx";
        s.ClimbSequence = "loop";
        s.FallSequence = "once";
        s.Source = Source;
        s.Target = Target;
        // Far below any height these flights reach, which keeps the early strike from triggering.
        s.ImpactHeight = -100000;
        s.FallSpeed = 100;
        s.Length = 10;
        return s;
    }

    LaunchEffect* Launch(LaunchEffectSettings settings) {
        return shown.Add(std::make_unique<LaunchEffect>(*players[0], *shown.sequences, weapon, std::move(settings)));
    }

    Veltor::Testing::ShownEffectWorld shown;
    std::vector<ParticipantObject*> players;
    WeaponDefinition weapon;
    std::shared_ptr<CountedImpacts> impacts = std::make_shared<CountedImpacts>();
};

TEST_F(LaunchEffectTest, ClimbsFromTheSourceThenFallsOntoTheTargetAndStrikesAtTheEnd) {
    LaunchEffect* missile = Launch(Settings());
    // Half of length 10. Five climbing ticks at 100 each put both high points 500 above the
    // ground.
    EXPECT_EQ(missile->ClimbTicks(), 5);
    EXPECT_EQ(missile->SourceHigh(), Source + Int3Offset(0, 0, 500));
    EXPECT_EQ(missile->TargetHigh(), Target + Int3Offset(0, 0, 500));
    // Runs 11 times, since flight tick 10 is the one that strikes.
    for (int32_t flown = 0; flown <= 10; ++flown) {
        ASSERT_TRUE(shown.InWorld(missile)) << "flight tick " << flown;
        EXPECT_EQ(missile->Progress(), static_cast<float>(flown) / 10.0f);
        shown.World().Tick();
        // The missile was destroyed in this last tick, so the checks below must not touch it.
        if (flown == 10) break;
        // At flight tick 3 the missile is 300 above the source; at 7 it is 500 - 200 = 300 above
        // the target. Tick 5 already shows it at the target's high point, with no travel in
        // between.
        Int3Position expected =
            flown < 5 ? Source + Int3Offset(0, 0, 100 * flown) : Target + Int3Offset(0, 0, 500 - 100 * (flown - 5));
        EXPECT_EQ(missile->Position(), expected) << "flight tick " << flown;
        EXPECT_EQ(missile->Animation()->CurrentSequence()->Name(), flown < 5 ? "loop" : "once")
            << "flight tick " << flown;
        EXPECT_TRUE(impacts->at.empty()) << "flight tick " << flown;
    }
    EXPECT_FALSE(shown.InWorld(missile)) << "the impact tick queued the removal";
    EXPECT_TRUE(shown.Placed().empty());
    ASSERT_EQ(impacts->at, std::vector<Int3Position>{Target});
    EXPECT_EQ(impacts->last.weapon, &weapon);
    EXPECT_EQ(impacts->last.firer.get(), players[0]->ParticipantEntity());
    EXPECT_EQ(impacts->last.impactPosition, Target);
    // The list must exist even when there are no modifiers: present but empty, not null.
    ASSERT_NE(impacts->last.damageModifiers, nullptr);
    EXPECT_TRUE(impacts->last.damageModifiers->empty());
}

TEST_F(LaunchEffectTest, TheClimbTakesHalfTheFlightUnlessSkipped) {
    struct Case {
        int32_t Length;
        bool Skip;
        int32_t ClimbTicks;
        Int3Position Start;
    };
    // Length 7 halves to 3, leaving 4 falling ticks and a high point of 400. Length 1 halves to 0
    // without being skipped, so that missile still starts at the source and reaches the target's
    // side on its first tick. A skipped climb starts there and falls all 10 ticks from 1000.
    for (Case c :
         {Case{7, false, 3, Source}, Case{10, true, 0, Target + Int3Offset(0, 0, 1000)}, Case{1, false, 0, Source}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.Length << (c.Skip ? ", skipping the climb" : ""));
        LaunchEffectSettings s = Settings();
        s.Length = c.Length;
        s.SkipClimb = c.Skip;
        LaunchEffect missile(*players[0], *shown.sequences, weapon, s);
        EXPECT_EQ(missile.ClimbTicks(), c.ClimbTicks);
        EXPECT_EQ(missile.TargetHigh().Z, (c.Length - c.ClimbTicks) * 100);
        EXPECT_EQ(missile.Position(), c.Start);
        // Ticked by hand, since this missile lives on the stack and is not owned by the world.
        missile.Tick(shown.World());
        EXPECT_EQ(missile.Position(), c.ClimbTicks > 0 ? Source : missile.TargetHigh())
            << "a skipped climb falls from the first tick";
    }
}

TEST_F(LaunchEffectTest, AFlightShorterThanOneTickIsRefused) {
    for (int32_t length : {0, -3}) {
        LaunchEffectSettings s = Settings();
        s.Length = length;
        EXPECT_THROW(LaunchEffect(*players[0], *shown.sequences, weapon, s), ArgumentOutOfRangeError) << length;
    }
}

TEST_F(LaunchEffectTest, FallingLowEnoughStrikesEarlyOnceAndRemovesOnlyWhenAsked) {
    struct Case {
        int32_t ImpactHeight;
        int32_t TargetZ;
        bool Remove;
        int32_t StrikeTick; // world tick of the impact
        int32_t GoneAfter;  // world ticks until the effect is gone
    };
    // Falling at 100 a tick from 500 above the target, from flight tick 5
    // (world tick 6) on.
    for (Case c : {Case{200, 0, false, 9, 11}, Case{200, 0, true, 9, 9}, Case{0, -300, false, 8, 11}}) {
        SCOPED_TRACE(testing::Message() << "impact height " << c.ImpactHeight << ", target z " << c.TargetZ);
        // The recorder is shared by all cases, so earlier impacts must go before counting.
        impacts->at.clear();
        LaunchEffectSettings s = Settings();
        s.ImpactHeight = c.ImpactHeight;
        s.Target = Int3Position(Target.X, Target.Y, c.TargetZ);
        s.RemoveOnEarlyImpact = c.Remove;
        LaunchEffect* missile = Launch(s);
        int32_t struck = 0;
        int32_t gone = 0;
        // One tick more than the full flight of 11, so a second strike at the regular end would be
        // counted.
        for (int32_t tick = 1; tick <= 12; ++tick) {
            size_t before = impacts->at.size();
            shown.World().Tick();
            if (impacts->at.size() != before && struck == 0) struck = tick;
            // Keeps the first tick without the missile, and asks by address because the effect no
            // longer exists then.
            if (gone == 0 && !shown.InWorld(missile)) gone = tick;
        }
        EXPECT_EQ(struck, c.StrikeTick);
        EXPECT_EQ(gone, c.GoneAfter);
        EXPECT_EQ(impacts->at.size(), 1u) << "one impact only";
    }
}

TEST_F(LaunchEffectTest, WithoutAnImageNothingIsDrawnOrFiledButTheFlightAndTrailRun) {
    LaunchEffectSettings s = Settings();
    // The sequence names stay set; the empty image alone is what turns drawing off.
    s.Image.clear();
    s.TrailImage = "fx";
    s.TrailSequences = {"long"};
    LaunchEffect* missile = Launch(s);
    for (int32_t tick = 1; tick <= 3; ++tick) {
        shown.World().Tick();
        EXPECT_TRUE(missile->Renderables(shown.Renderer()).empty());
    }
    EXPECT_TRUE(missile->Launched());
    EXPECT_EQ(missile->Animation(), nullptr);
    std::vector<const Object*> placed = shown.Placed();
    for (const Object* item : placed) EXPECT_NE(item, static_cast<const Object*>(missile));
    EXPECT_FALSE(placed.empty()) << "the trail's puffs are filed";
    // Brings the total to 11 world ticks, the whole flight, so the strike must come although
    // nothing was drawn.
    for (int32_t tick = 4; tick <= 11; ++tick) shown.World().Tick();
    EXPECT_EQ(impacts->at.size(), 1u);
}

TEST_F(LaunchEffectTest, WaitsForItsLaunchDelayAndThenDrawsAndFilesItself) {
    LaunchEffectSettings s = Settings();
    s.LaunchDelay = 2;
    LaunchEffect* missile = Launch(s);
    for (int32_t tick = 1; tick <= 2; ++tick) {
        shown.World().Tick();
        EXPECT_FALSE(missile->Launched());
        EXPECT_TRUE(missile->Renderables(shown.Renderer()).empty());
        EXPECT_TRUE(shown.Placed().empty());
        // Waiting does not use up flight time: the counter is still 0 when the delay has passed.
        EXPECT_EQ(missile->Ticks(), 0);
    }
    // Launch and first flight tick fall together, so the counter goes straight to 1 in world tick
    // 3.
    shown.World().Tick();
    EXPECT_TRUE(missile->Launched());
    EXPECT_EQ(missile->Ticks(), 1);
    EXPECT_EQ(missile->Renderables(shown.Renderer()).size(), 1u);
    EXPECT_EQ(shown.Placed(), std::vector<const Object*>{missile});
}

TEST_F(LaunchEffectTest, TheTrailLagsBehindTheMissileAndPuffsEveryIntervalPlusOneTicks) {
    LaunchEffectSettings s = Settings();
    s.TrailImage = "fx";
    s.TrailSequences = {"long"};
    s.TrailDelay = 2;
    s.TrailInterval = 3;
    LaunchEffect* missile = Launch(s);
    std::vector<int32_t> puffTicks;
    std::vector<Int3Position> puffs;
    size_t seen = 0;
    for (int32_t flown = 0; flown <= 10; ++flown) {
        shown.World().Tick();
        std::vector<const PositionedSpriteEffect*> now;
        for (const std::unique_ptr<WorldEffect>& e : shown.World().Effects())
            if (auto* puff = dynamic_cast<const PositionedSpriteEffect*>(e.get())) now.push_back(puff);
        // A new puff is noticed by the growing number of trail effects, and the last in the list
        // is taken as the newest.
        if (now.size() > seen) {
            puffTicks.push_back(flown);
            puffs.push_back(now.back()->Position());
        }
        seen = now.size();
    }
    (void)missile;
    // The first puff comes at the delay of 2, then one every 3 + 1 ticks. The fall's height
    // formula applied two ticks back gives 500 - 100 * (4 - 5) = 600 for tick 6 and 500 - 100 * (8
    // - 5) = 200 for tick 10.
    EXPECT_EQ(puffTicks, (std::vector<int32_t>{2, 6, 10}));
    // Two ticks back along the leg the missile is in: the start of the
    // climb, one step above the fall's top, and flight tick 8's point.
    EXPECT_EQ(puffs,
              (std::vector<Int3Position>{Source, Target + Int3Offset(0, 0, 600), Target + Int3Offset(0, 0, 200)}));
}

} // namespace LaunchEffectTests
} // namespace Veltor::Common
