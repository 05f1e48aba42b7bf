/*
 * Follows beams whose head and tail travel separately, from launch through the stop to the moment
 * the tail arrives. The fixture tests call Begin first, which places the muzzle and notes the
 * frame, then set the configuration and add beams that move as the world ticks. Head, tail and
 * remaining length are read from the beam itself, while strikes are taken from the impact log. The
 * last test checks the configuration alone: the damage falloff over distance, and weapon texts
 * that must fail while the weapon is built.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/TravellingBeamProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/TravellingBeamProjectileConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/DrawItems/SegmentItem.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../ShotWorld.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace TravellingBeamProjectileTests {

const Int3Position Muzzle(1024, 1536, 0);
const Int3Position Aim(4096, 1536, 0); // 3072 away: 24 ticks at the default 128

// A unit part that stops projectiles below a height of 500. The beams here fly level at height 0,
// so they meet it.
class BeamWall : public Object, public ProjectileBlocking {
public:
    WorldLength BlockingHeight() const override { return WorldLength(500); }
    int32_t BlockedRelations() const override { return 7; }
    bool IsBlockingEnabled() const override { return true; }
    static const TypeInfo& StaticType() {
        // Names the blocking interface in the type description. The static reference is set on the
        // first call and reused from then on.
        static const TypeInfo& info = TypeInfo::Describe<BeamWall>("BeamTestWall").Interface<ProjectileBlocking>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class TravellingBeamTest : public Testing::ShotTest {
protected:
    // A reach of 8192 exceeds the longest beam in these tests, 4096, so range ends a beam only
    // where a test lowers it.
    TravellingBeamTest() { weapon_.Range = WorldLength(8192); }
    TravellingBeamProjectile& Beam(ProjectileArgs args) {
        return Add(std::make_unique<TravellingBeamProjectile>(args, config_, config_.Colour));
    }
    std::vector<int64_t> HitFrames() const {
        std::vector<int64_t> frames;
        for (const auto& hit : log_->Hits) frames.push_back(hit.Frame - start_);
        return frames;
    }
    // Has to run before the first tick, because impact frames are counted from the frame stored
    // here: a strike on the first tick after it is number 1.
    void Begin() {
        Start(Muzzle);
        start_ = w_.World().FrameNumber();
    }

    TravellingBeamProjectileConfig config_;
    int64_t start_ = 0;
};

TEST_F(TravellingBeamTest, TheHeadRunsToTheAimPointAndTheTailFollowsOnceTheBeamStops) {
    Begin();
    config_.Duration = 30;
    TravellingBeamProjectile& beam = Beam(Shot(Aim));
    EXPECT_EQ(beam.Target(), Aim);
    EXPECT_EQ(beam.Length(), 24);
    for (int i = 0; i < 12; ++i) w_.World().Tick();
    // Twelve ticks at 128 make 1536, half of the 3072 to the aim point. The tail stays at the
    // muzzle as long as the beam fires.
    EXPECT_EQ(beam.Head(), Muzzle + (Aim - Muzzle) / 2);
    EXPECT_EQ(beam.Tail(), Muzzle);
    for (int i = 0; i < 12; ++i) w_.World().Tick();
    EXPECT_EQ(beam.Head(), Aim);
    // The head has arrived after 24 ticks, but the duration of 30 keeps the beam firing for six
    // more.
    EXPECT_TRUE(beam.IsFiring());
    for (int i = 0; i < 6; ++i) w_.World().Tick(); // head tick 30: the duration is spent
    EXPECT_FALSE(beam.IsFiring());
    // The tail takes its first step in the same tick that stops the beam, which is why the count
    // is 1 and not 0.
    EXPECT_EQ(beam.TailTicks(), 1);
    int32_t ticks = 0;
    while (!w_.World().Effects().empty() && ticks < 40) {
        w_.World().Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 23); // the tail's 24 ticks, the first taken with the stop
}

TEST_F(TravellingBeamTest, ItStrikesEveryIntervalAlsoWhileTheTailRuns) {
    Victim("victim", Aim);
    Begin();
    config_.Speed = {WorldLength(1024)}; // three ticks to the aim point
    // The beam stops on tick 4 and its tail needs ticks 4, 5 and 6 to arrive, so a strike on tick
    // 6 shows that damage goes on after the stop.
    config_.Duration = 4;
    Beam(Shot(Aim));
    for (int i = 0; i < 12; ++i) w_.World().Tick();
    // The victim at the end (the muzzle's own unit aside), on head ticks 3
    // and 6, the last while the tail arrives.
    std::vector<int64_t> victimFrames;
    // Compares the entity hit, since the log also holds strikes on the unit at the muzzle.
    for (const auto& hit : log_->Hits)
        if (hit.Target.TargetEntity().get() == victims_[0]) victimFrames.push_back(hit.Frame - start_);
    EXPECT_EQ(victimFrames, (std::vector<int64_t>{3, 6}));
    // The falloff's share joins the damage modifiers: 100 changes nothing.
    const auto& modifiers = log_->Hits.back().Args.damageModifiers;
    ASSERT_NE(modifiers, nullptr);
    // The falloff's percentage is the last entry of the list, behind whatever modifiers the shot
    // brought along.
    EXPECT_EQ(modifiers->back(), 100);
}

TEST_F(TravellingBeamTest, ABlockedBeamEndsAtTheBlockerAndItsTailNeedsNoMoreTicks) {
    Begin();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<BeamWall>());
    // The wall stands 1024 from the muzzle, which is 8 ticks at a speed of 128, well short of the
    // 24 ticks to the aim point.
    w_.Unit(w_.enemy, Int3Position(2048, 1536, 0), std::move(parts));
    config_.Blockable = true;
    config_.Width = WorldLength(64);
    TravellingBeamProjectile& beam = Beam(Shot(Aim));
    for (int i = 0; i < 10; ++i) w_.World().Tick();
    EXPECT_EQ(beam.Head(), Int3Position(2048, 1536, 0));
    // The block moves the target as well as the head, and the length shrinks with it, so the tail
    // does not run on for the full 24 ticks.
    EXPECT_EQ(beam.Target(), Int3Position(2048, 1536, 0));
    EXPECT_LE(beam.Length(), 9);
}

TEST_F(TravellingBeamTest, TheStartFollowsTheMuzzleUntilTheTailSetsOff) {
    Begin();
    int32_t sway = 0;
    ProjectileArgs args = Shot(Aim);
    // Captures sway by reference, so the beam reads the value of the moment at every call. The
    // world must not tick once this local is gone.
    args.CurrentSource = [&sway] { return Muzzle + Int3Offset(0, sway, 0); };
    // Four ticks stay within the duration and the fifth stops the beam.
    config_.Duration = 5;
    TravellingBeamProjectile& beam = Beam(args);
    for (int i = 0; i < 4; ++i) {
        sway += 10;
        w_.World().Tick();
        EXPECT_EQ(beam.Tail(), Muzzle + Int3Offset(0, sway, 0));
    }
    sway += 10;
    w_.World().Tick(); // stops: the tail sets off from the last muzzle point
    const Int3Position tail = beam.Tail();
    sway += 10;
    w_.World().Tick();
    // The muzzle has moved on to a sway of 60, while the tail now runs along the beam and no
    // longer follows it.
    EXPECT_NE(beam.Tail(), Muzzle + Int3Offset(0, sway, 0));
    EXPECT_NE(beam.Tail(), tail);
    // Drawn from the head back to the tail.
    ::Veltor::Testing::PlainDrawView view;
    RenderableList items = beam.Renderables(view);
    ASSERT_EQ(items.size(), 1u);
    const auto& band = dynamic_cast<const SegmentItem&>(*items[0]);
    EXPECT_EQ(band.Position(), beam.Head());
    // The band starts at the head, so its vector points backwards, against the direction of
    // flight.
    EXPECT_EQ(band.Vector(), beam.Tail() - beam.Head());
}

TEST_F(TravellingBeamTest, TheEndLiesBeyondTheTargetOrAtLeastTheMinimumDistanceAway) {
    Begin();
    config_.BeyondTarget = WorldLength(512);
    // The end is fixed when the beam is built and can be read without a tick, so the settings have
    // to be in place before each Beam call. Here it lies 3072 + 512 along X from the muzzle.
    EXPECT_EQ(Beam(Shot(Aim)).Target(), Aim + Int3Offset(512, 0, 0));
    config_.BeyondTarget = WorldLength(0);
    config_.MinimumDistance = WorldLength(4096); // the aim point is 3072 from the firer
    // The minimum of 4096 is 1024 more than the 3072 to the aim point, and the end is pushed out
    // along the same line by that difference.
    EXPECT_EQ(Beam(Shot(Aim)).Target(), Aim + Int3Offset(1024, 0, 0));
    // Aimed beyond the weapon's reach, the beam stops on its first tick.
    weapon_.Range = WorldLength(1000);
    TravellingBeamProjectile& far = Beam(Shot(Aim));
    w_.World().Tick();
    EXPECT_FALSE(far.IsFiring());
}

TEST(TravellingBeamRulesTest, TheFalloffInterpolatesAndBrokenSettingsAreRefused) {
    TravellingBeamProjectileConfig config;
    config.FalloffRanges = {WorldLength(0), WorldLength(1000), WorldLength(2000)};
    config.FalloffValues = {100, 50, 0};
    struct Case {
        int32_t distance, expected;
    };
    // Between two ranges the value is interpolated with the fraction cut off: at 1999 the drop is
    // 50 * 999 / 1000, cut from 49.95 to 49, which leaves 1. A negative distance extends the first
    // section, so -100 adds 5 to 100.
    for (const Case& c : {Case{500, 75}, Case{1000, 50}, Case{1999, 1}, Case{2000, 0}, Case{-100, 105}})
        EXPECT_EQ(config.InterpolateByDistance(c.distance), c.expected) << c.distance;
    // The default settings still give full damage at this distance.
    EXPECT_EQ(TravellingBeamProjectileConfig().InterpolateByDistance(123456), 100);

    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    // Every text is meant to fail on its own: a zero interval, an empty range list, three ranges
    // with two values, two equal ranges and a zero speed.
    const char* broken[] = {
        "Weapon:\n\tProjectile: TravellingBeam\n\t\tDamageInterval: 0\n",
        "Weapon:\n\tProjectile: TravellingBeam\n\t\tFalloffRanges:\n",
        "Weapon:\n\tProjectile: TravellingBeam\n\t\tFalloffRanges: 0, 10, 20\n\t\tFalloffValues: 100, 50\n",
        "Weapon:\n\tProjectile: TravellingBeam\n\t\tFalloffRanges: 0, 0\n",
        "Weapon:\n\tProjectile: TravellingBeam\n\t\tSpeed: 0\n",
    };
    for (const char* text : broken) {
        // Parsing stays outside the expectation, so an error in the text's layout cannot pass for
        // a refused setting.
        std::vector<TextEntry> entries = ParseTextString(text, "weapon.yaml", true);
        EXPECT_THROW(WeaponDefinition(types, entries.at(0).Node()), ContentError) << text;
    }
}

} // namespace TravellingBeamProjectileTests
} // namespace Veltor::Common
