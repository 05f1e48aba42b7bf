/*
 * Exercises the guided missile from its geometry helpers and rules loading up to whole flights.
 * The fixture sets up a firer, an enemy victim and a weapon whose one warhead logs impacts; tests
 * adjust a config, launch missiles that the world then owns, tick the world and read state,
 * facings, position or the log. Flights share the world's random generator, so several tests count
 * draws to show which decisions were made. Terrain settings go in before Begin, which starts the
 * world. A missile is freed when it leaves the world, so its pointer must not be read after that.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/MissileJammer.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Effects/TrailFadeEffect.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../ShotWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace GuidedMissileProjectileTests {

using Testing::AddVictimKind;
using Testing::RulesWorld;
using Testing::VictimKind;

// A jammer part whose answers are fixed at construction, so a case can vary range, relations,
// chance and the disabled flag one at a time.
class FakeJammer : public Object, public MissileJammer {
public:
    FakeJammer(int32_t range, int32_t relations, int32_t chance, bool disabled)
        : range_(range), relations_(relations), chance_(chance), disabled_(disabled) {}
    WorldLength JammingRange() const override { return WorldLength(range_); }
    int32_t JammedRelations() const override { return relations_; }
    int32_t JammingChance() const override { return chance_; }
    bool IsJammerDisabled() const override { return disabled_; }
    static const TypeInfo& StaticType() {
        // The description lists MissileJammer, the interface under which the jammer test looks
        // these parts up among the world's components.
        static const TypeInfo& info = TypeInfo::Describe<FakeJammer>("MissileTestJammer").Interface<MissileJammer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t range_, relations_, chance_;
    bool disabled_;
};

// The facing difference a - b as -128..127.
int32_t FacingDelta(int32_t a, int32_t b) { return static_cast<int8_t>(static_cast<uint8_t>((a - b) & 255)); }

// Flying along +X (facing 192) from the muzzle, 256 units up, at a victim
// of the enemy.
class GuidedMissileTest : public ::testing::Test {
protected:
    static constexpr Int3Position Muzzle{1536, 4096, 256};
    static constexpr Int3Position VictimAt{6500, 4096, 0};

    void Begin() {
        VictimKind kind;
        kind.at = VictimAt;
        // The victim kind has to be added before the world starts, and both units can be created
        // only afterwards.
        AddVictimKind(w_, "victim", kind);
        w_.Start();
        victim_ = w_.Described("victim", w_.enemy);
        firer_ = w_.Unit(w_.viewer, Int3Position(Muzzle.X, Muzzle.Y, 0));
        auto warhead = std::make_shared<Testing::ImpactLog>();
        // The weapon shares ownership of the log, so this bare pointer stays valid as long as the
        // weapon keeps its warhead.
        last_ = warhead.get();
        weapon_.warheads.push_back(warhead);
        weapon_.Range = WorldLength(6000);
    }
    // Facings in ProjectileArgs count 1024 to a turn, the missile's own count 256, so 768 here is
    // facing 192. The target is the victim itself, while the aim is passed separately and can
    // differ from where the victim stands.
    ProjectileArgs Shot(Int3Position aim = VictimAt, TurnAngle facing = TurnAngle(768)) const {
        ProjectileArgs args;
        args.Weapon = &weapon_;
        args.Firer = firer_->shared_from_this();
        args.Target = CommandTarget::Entity(victim_->shared_from_this());
        args.Source = Muzzle;
        args.PassiveTarget = aim;
        args.Facing = facing;
        return args;
    }
    // A position target at the point.
    ProjectileArgs ShotAtPoint(Int3Position aim, TurnAngle facing = TurnAngle(768)) const {
        ProjectileArgs args = Shot(aim, facing);
        args.Target = CommandTarget::Position(aim);
        return args;
    }
    // Launches into the world with a copy of the config as it stands now;
    // the world owns the missile.
    GuidedMissileProjectile* Launch(const ProjectileArgs& args) {
        // Each missile gets its own heap copy, kept in the fixture for the whole test. Later edits
        // to config_ therefore do not reach missiles already flying, and growth of the vector does
        // not move the copies.
        configs_.push_back(std::make_unique<GuidedMissileProjectileConfig>(config_));
        auto made = configs_.back()->Create(args);
        // The bare pointer is taken before ownership moves to the world on the next line.
        auto* missile = dynamic_cast<GuidedMissileProjectile*>(made.get());
        w_.World().AddEffect(std::move(made));
        return missile;
    }
    int Impacts() const { return static_cast<int>(last_->Hits.size()); }
    // Compares addresses without reading through the pointer, so it may be called for a missile
    // that has already been freed.
    bool InWorld(const WorldEffect* effect) const {
        for (const auto& e : w_.owned->Effects())
            if (e.get() == effect) return true;
        return false;
    }
    void Jammer(Int3Position at, ParticipantObject* owner, int32_t range, int32_t relations, int32_t chance,
                bool disabled = false) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<FakeJammer>(range, relations, chance, disabled));
        w_.Unit(owner, at, std::move(parts));
    }

    RulesWorld w_;
    WeaponDefinition weapon_;
    GuidedMissileProjectileConfig config_;
    std::vector<std::unique_ptr<GuidedMissileProjectileConfig>> configs_;
    SimEntity* victim_ = nullptr;
    SimEntity* firer_ = nullptr;
    Testing::ImpactLog* last_ = nullptr;
};

TEST(GuidedMissileGeometry, LoopRadiusSearchAndTurnLimits) {
    // A full turn of 256 facings at 6 a tick takes about 42.7 ticks, or 16384 units at speed 384;
    // divided by two pi, that is a radius of about 2608.
    EXPECT_EQ(GuidedMissileProjectile::LoopRadius(384, 6), 2608);
    EXPECT_EQ(GuidedMissileProjectile::LoopRadius(0, 6), 0);
    EXPECT_THROW(GuidedMissileProjectile::LoopRadius(384, 0), DivideByZeroError);

    // The last value for which the predicate holds; the ends are not tried.
    EXPECT_EQ(GuidedMissileProjectile::BinarySearch(0, 100, [](int32_t v) { return v * v <= 50; }), 7);
    // With neighbouring bounds there is nothing between them to test, so the lower bound comes
    // back and the throwing predicate is never called.
    EXPECT_EQ(GuidedMissileProjectile::BinarySearch(
                  5, 6, [](int32_t) -> bool { throw InvalidOperationError("tested an end"); }),
              5);

    struct Case {
        int32_t current, goal, rate, expected;
    };
    // The turn takes the shorter way and wraps at 256: from 0 to 250 is 6 down, cut to 5, giving
    // 251. A goal outside the circle is wrapped first, so 260 means 4. Exactly half a turn goes
    // downwards, as in 64 to 192 at 7 giving 57, and a rate of 0 leaves the facing alone.
    for (const Case& c : {Case{0, 10, 5, 5}, Case{0, 250, 5, 251}, Case{0, 3, 5, 3}, Case{250, 260, 5, 255},
                          Case{10, -2, 20, 254}, Case{0, 128, 5, 251}, Case{64, 192, 7, 57}, Case{0, 300, 0, 0}})
        EXPECT_EQ(GuidedMissileProjectile::LimitTurn(c.current, c.goal, c.rate), c.expected)
            << c.current << " -> " << c.goal << " at " << c.rate;
}

TEST(GuidedMissileRules, LoadWithDefaultsAndRefuseWhatCannotFly) {
    static TypeRegistry registry;
    // The registry is static and outlives one run of the test, so the modules are added only if a
    // previous run has not done so.
    if (registry.Find("GuidedMissileProjectile") == nullptr) {
        registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
        registry.AddModule("Veltor.Mods.Common", &Veltor::Common::RegisterTypes);
    }
    auto load = [](const std::string& settings) {
        // The settings carry eight spaces of indentation, which makes them children of Projectile
        // rather than of the weapon.
        std::string text = "Missiles:\n    Range: 5000\n    Projectile: GuidedMissile\n" + settings;
        std::vector<TextEntry> entries = ParseTextString(text, "weapons", true);
        return std::make_shared<WeaponDefinition>(registry, entries.at(0).Node());
    };
    auto weapon = load("        ContrailEndWidth: 12\n        BlockingTerrain: Rock, Water\n");
    auto* config = dynamic_cast<const GuidedMissileProjectileConfig*>(weapon->projectile.get());
    ASSERT_NE(config, nullptr);
    // 960 of 1024 is 64 below a full turn, or 16 facings below level.
    EXPECT_EQ(config->MinimumLaunchAngle.Angle(), 960);
    EXPECT_EQ(config->MaximumSpeed.Length, 384);
    EXPECT_EQ(config->CloseEnough.Length, 298);
    EXPECT_EQ(config->ContrailEndWidth, WorldLength(12));
    EXPECT_EQ(config->BlockingTerrain, (std::set<std::string>{"Rock", "Water"}));

    struct Case {
        std::string settings;
        bool refused;
    };
    // Four angle units make one facing, so a vertical rate of 3 gives no whole facing and 4 gives
    // one; LoopRadius cannot divide by a rate of 0. A launch angle of 256, straight up, is refused
    // only together with terrain awareness, and 252 passes. The largest jitter is refused too,
    // while one less loads in the extreme settings test.
    for (const Case& c :
         {Case{"        VerticalRateOfTurn: 3\n", true}, Case{"        VerticalRateOfTurn: 4\n", false},
          Case{"        TerrainAware: true\n        MaximumLaunchAngle: 256\n", true},
          Case{"        MaximumLaunchAngle: 256\n", false},
          Case{"        TerrainAware: true\n        MaximumLaunchAngle: 252\n", false},
          Case{"        JammedFacingJitter: -1\n", true}, Case{"        JammedFacingJitter: 2147483647\n", true},
          Case{"        InaccuracyKind: 3\n", true}}) {
        if (c.refused) {
            // The exception is caught by hand because its message is checked as well: it has to
            // name the projectile type.
            try {
                load(c.settings);
                ADD_FAILURE() << c.settings;
            } catch (const ContentError& error) {
                EXPECT_NE(std::string(error.what()).find("GuidedMissileProjectile"), std::string::npos) << error.what();
            }
        } else {
            EXPECT_NO_THROW(load(c.settings)) << c.settings;
        }
    }
}

TEST_F(GuidedMissileTest, TheLaunchAimsAtThePointWithinThePitchLimits) {
    Begin();
    struct Case {
        int32_t x, dz, pitch;
    };
    // Level; just below level (facing 255) counts as level; steeply down and
    // up are held at -16 and 32; a third of the way up is 13 facings.
    for (const Case& c :
         {Case{3000, 0, 0}, Case{3000, -10, 0}, Case{1000, -5000, -16}, Case{1000, 5000, 32}, Case{3000, 1000, 13}}) {
        Int3Position aim = Muzzle + Int3Offset(c.x, 0, c.dz);
        // These missiles are only constructed and never enter the world, so the values read are
        // those set at launch, before any tick.
        GuidedMissileProjectile missile(config_, ShotAtPoint(aim));
        EXPECT_EQ(missile.CurrentVerticalFacing(), c.pitch) << c.x << "," << c.dz;
        EXPECT_EQ(missile.Speed(), 384);
        // The velocity has integer components, so its length can differ from the speed by
        // rounding.
        EXPECT_NEAR(missile.Velocity().Length(), 384, 2);
        if (c.pitch == 0) {
            EXPECT_NEAR(missile.Velocity().X, 384, 1);
            EXPECT_EQ(missile.Velocity().Z, 0);
        }
    }
    // Without terrain awareness a launch ignores the ground ahead.
    config_.LaunchSpeed = WorldLength(200);
    GuidedMissileProjectile slower(config_, ShotAtPoint(Muzzle + Int3Offset(3000, 0, 0)));
    EXPECT_EQ(slower.Speed(), 200);
    // The radius follows the launch speed of 200, not the top speed of 384; the 6 is the vertical
    // turn rate in facings per tick.
    EXPECT_EQ(slower.CurrentLoopRadius(), GuidedMissileProjectile::LoopRadius(200, 6));
}

TEST_F(GuidedMissileTest, HomingStartsAfterTheFreeFlightUnderGravity) {
    Begin();
    config_.HomingDelay = 3;
    GuidedMissileProjectile* missile = Launch(ShotAtPoint(Muzzle + Int3Offset(5000, 0, 0)));
    std::vector<int32_t> rises;
    for (int tick = 1; tick <= 3; ++tick) {
        int32_t z = missile->Position().Z;
        w_.World().Tick();
        EXPECT_EQ(missile->State(), GuidedMissileProjectile::FreeFlight);
        rises.push_back(missile->Position().Z - z);
    }
    // Gravity of 10 is applied as half before and half after each move: the first tick falls 5,
    // and each later one falls 10 more than the last.
    EXPECT_EQ(rises, (std::vector<int32_t>{-5, -15, -25}));
    w_.World().Tick();
    EXPECT_NE(missile->State(), GuidedMissileProjectile::FreeFlight);

    config_.HomingDelay = 0;
    GuidedMissileProjectile* at_once = Launch(ShotAtPoint(Muzzle + Int3Offset(5000, 0, 0)));
    w_.World().Tick();
    EXPECT_NE(at_once->State(), GuidedMissileProjectile::FreeFlight);
}

TEST_F(GuidedMissileTest, ALockedOnMissileFollowsAndLeadsTheTarget) {
    Begin();
    // Slow flight keeps both missiles in the air while the victim moves.
    config_.MaximumSpeed = WorldLength(20); // far from the target for a while
    auto& spot = victim_->Get<Testing::Spot>();
    GuidedMissileProjectile* locked = Launch(Shot());
    // The first missile has its own config copy, so this change affects only the second one.
    config_.LockOnProbability = -1; // no draw is below 0
    GuidedMissileProjectile* loose = Launch(Shot());
    EXPECT_TRUE(locked->LockedOn());
    EXPECT_FALSE(loose->LockedOn());

    // The victim moves 100 along +X in the first tick and 100 along +Y in the second. Two
    // differing steps are needed before a turn can be seen and carried on.
    spot.at = VictimAt + Int3Offset(100, 0, 0);
    w_.World().Tick();
    spot.at = VictimAt + Int3Offset(100, 100, 0);
    w_.World().Tick();
    EXPECT_EQ(locked->TargetPosition(), spot.at);
    // From +X to +Y: the target is expected to turn on to -X.
    Int3Offset lead = locked->PredictedTargetVelocity();
    EXPECT_NEAR(lead.X, -100, 1);
    EXPECT_NEAR(lead.Y, 0, 1);
    // Without lock-on the missile keeps the aim point given at launch and expects no movement,
    // although its target is the same entity.
    EXPECT_EQ(loose->TargetPosition(), VictimAt);
    EXPECT_EQ(loose->PredictedTargetVelocity(), Int3Offset::Zero);
}

TEST_F(GuidedMissileTest, NearTheTargetTheTerminalApproachStartsAtOnce) {
    Begin();
    // A target at height 0 is approached by the loop rules, one above the
    // ground directly; far off the missile cruises and speeds up.
    GuidedMissileProjectile* ground = Launch(ShotAtPoint(Muzzle + Int3Offset(3000, 0, -256)));
    GuidedMissileProjectile* raised = Launch(ShotAtPoint(Muzzle + Int3Offset(3000, 0, 100)));
    config_.LaunchSpeed = WorldLength(32);
    config_.MaximumSpeed = WorldLength(64);
    GuidedMissileProjectile* far = Launch(ShotAtPoint(Muzzle + Int3Offset(4000, 0, -256)));
    int32_t farSpeed = far->Speed();
    w_.World().Tick();
    EXPECT_EQ(ground->State(), GuidedMissileProjectile::TerminalApproach);
    EXPECT_TRUE(ground->LoopMode());
    EXPECT_EQ(raised->State(), GuidedMissileProjectile::TerminalApproach);
    EXPECT_FALSE(raised->LoopMode());
    EXPECT_EQ(far->State(), GuidedMissileProjectile::Homing);
    // The default acceleration adds 5 per tick, and the limit of 64 is not reached yet.
    EXPECT_NEAR(far->Speed(), farSpeed + 5, 1);
    // Below the cruise altitude it climbs.
    int32_t z = far->Position().Z;
    for (int tick = 0; tick < 5; ++tick) w_.World().Tick();
    EXPECT_GT(far->Position().Z, z);
    EXPECT_GT(FacingDelta(far->CurrentVerticalFacing(), 0), 0);
}

TEST_F(GuidedMissileTest, AnOverflownTargetInLoopModeTurnsTheGoalBack) {
    Begin();
    // Facing away (-X) from a ground target 1000 ahead along +X.
    Int3Position aim = Muzzle + Int3Offset(-1500, 0, -256);
    GuidedMissileProjectile* looping = Launch(ShotAtPoint(aim, TurnAngle(768)));
    config_.AirburstAltitude = WorldLength(100); // the direct rule, no loop
    GuidedMissileProjectile* direct = Launch(ShotAtPoint(aim, TurnAngle(768)));
    w_.World().Tick();
    ASSERT_TRUE(looping->LoopMode());
    ASSERT_FALSE(direct->LoopMode());
    // On the first tick neither was in loop mode: both turned by -R from half a turn.
    EXPECT_EQ(looping->HorizontalFacing(), 192 - 5);
    EXPECT_EQ(direct->HorizontalFacing(), 192 - 5);
    w_.World().Tick();
    // Now the loop-mode missile sees the target behind and turns its goal by
    // half a turn, back onto its first way; the other keeps turning round.
    EXPECT_LE(std::abs(FacingDelta(looping->HorizontalFacing(), 192)), 1);
    EXPECT_EQ(direct->HorizontalFacing(), 182);
}

TEST_F(GuidedMissileTest, JammersInRangeDrawInTheWorldsOrder) {
    Begin();
    // A rate of 1020 is 255 facings per tick, so the turn limit does not cut the jitter and the
    // facing shows the jammer's full effect.
    config_.HorizontalRateOfTurn = TurnAngle(1020);
    config_.VerticalRateOfTurn = TurnAngle(1020);
    MtRandom& random = w_.World().SharedRandom();
    const Int3Position near = Muzzle + Int3Offset(500, 0, 0);
    struct Case {
        const char* name;
        int32_t range, relations, chance;
        bool disabled, twice;
        int32_t draws;
        bool jammed;
    };
    // A jammer in range draws once for its chance even if that chance is 0, so two failing ones
    // make 2 draws. Success costs two more, one for each facing, hence 3. A jammer that is out of
    // range, disabled or not set against the firer's relation draws nothing, which keeps the
    // shared random sequence the same as without it.
    for (const Case& c : {Case{"jams", 2000, 1, 100, false, false, 3, true},
                          Case{"two that fail both draw", 2000, 1, 0, false, true, 2, false},
                          Case{"out of range", 100, 1, 100, false, false, 0, false},
                          Case{"disabled", 2000, 1, 100, true, false, 0, false},
                          Case{"not against enemies", 2000, 6, 100, false, false, 0, false}}) {
        // The last case's jammers lose their owner, which takes them out of play.
        for (const auto& e : w_.World().Components().All<MissileJammer>()) e.Entity->SetOwner(nullptr);
        Jammer(near, w_.enemy, c.range, c.relations, c.chance, c.disabled);
        if (c.twice) Jammer(near, w_.enemy, c.range, c.relations, c.chance, c.disabled);
        GuidedMissileProjectile* missile = Launch(ShotAtPoint(Muzzle + Int3Offset(5000, 0, -256)));
        w_.World().Tick(); // into the world
        int32_t h = missile->HorizontalFacing(), v = missile->CurrentVerticalFacing();
        // The count starts after the launch and the first tick, so draws made there are not mixed
        // with those of the jammers.
        int32_t before = random.TotalCount();
        w_.World().Tick();
        EXPECT_EQ(random.TotalCount() - before, c.draws) << c.name;
        if (c.jammed) {
            EXPECT_LE(std::abs(FacingDelta(missile->HorizontalFacing(), h)), 20) << c.name;
            EXPECT_LE(std::abs(FacingDelta(missile->CurrentVerticalFacing(), v)), 20) << c.name;
        }
        // Clears the missile away before the next case, so that it cannot draw in that case's
        // ticks.
        w_.World().RemoveEffectsWhere([](const WorldEffect&) { return true; });
    }
}

TEST_F(GuidedMissileTest, AnInvalidTargetHoldsTheHorizontalFacing) {
    Begin();
    config_.MaximumSpeed = WorldLength(20);
    // The victim lies off to the side of the launch facing (-Y, facing 0).
    GuidedMissileProjectile* holding = Launch(Shot(VictimAt, TurnAngle(0)));
    GuidedMissileProjectile* turning = Launch(Shot(VictimAt, TurnAngle(0)));
    w_.World().Tick();
    EXPECT_NE(turning->HorizontalFacing(), 0);
    int32_t held = holding->HorizontalFacing();
    // No hit points make the victim invalid as a target. The missile flies on but keeps the
    // horizontal facing it had, instead of turning towards the remembered place.
    victim_->Get<Testing::RecordingHealth>().HitPoints = 0;
    for (int tick = 0; tick < 3; ++tick) w_.World().Tick();
    EXPECT_EQ(holding->HorizontalFacing(), held);
}

TEST_F(GuidedMissileTest, SnappingLandsOnTheAimAndTheBurstWaitsForTheNextTick) {
    Begin();
    config_.SnapToTarget = true;
    // 350 ahead at the same height: one step, but not close enough yet.
    Int3Position aim = Muzzle + Int3Offset(350, 0, 0);
    GuidedMissileProjectile* missile = Launch(ShotAtPoint(aim));
    w_.World().Tick();
    EXPECT_EQ(missile->Position(), aim);
    EXPECT_EQ(Impacts(), 0);
    w_.World().Tick();
    EXPECT_EQ(Impacts(), 1);
    EXPECT_EQ(last_->Hits.back().Args.impactPosition, aim);
    EXPECT_EQ(last_->Hits.back().Target.Kind(), TargetKind::Terrain);
    EXPECT_FALSE(InWorld(missile));

    config_.SnapToTarget = false;
    GuidedMissileProjectile* overshooting = Launch(ShotAtPoint(aim));
    w_.World().Tick();
    // Without snapping the full step is flown: 1536 + 384 = 1920, past the aim at 1886.
    EXPECT_GT(overshooting->Position().X, aim.X);
}

TEST_F(GuidedMissileTest, ABurstBeforeArmingMakesNoImpactButTheContrailFades) {
    Begin();
    config_.ContrailLength = 4;
    Int3Position aim = Muzzle + Int3Offset(200, 0, 0);
    struct Case {
        int32_t armingTicks;
        int impacts;
    };
    // Both missiles burst in their first tick, since 200 is within 298. One arming tick is still
    // too many for that burst to make an impact; with none it does. The missile is removed either
    // way.
    for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
        config_.ArmingTicks = c.armingTicks;
        int before = Impacts();
        GuidedMissileProjectile* missile = Launch(ShotAtPoint(aim));
        std::shared_ptr<TrailDrawItem> contrail = missile->Contrail();
        ASSERT_NE(contrail, nullptr);
        w_.World().Tick();
        EXPECT_EQ(Impacts() - before, c.impacts);
        EXPECT_FALSE(InWorld(missile));
        ASSERT_FALSE(w_.World().Effects().empty());
        // The fade effect takes over the contrail and is appended after the missile, so it is the
        // last effect in the world.
        EXPECT_NE(dynamic_cast<const TrailFadeEffect*>(w_.World().Effects().back().get()), nullptr);
    }
    // The impact is turned by the missile's facings.
    EXPECT_EQ(last_->Hits.back().Args.impactOrientation, IntRotation(TurnAngle::Zero, TurnAngle::Zero, TurnAngle(768)));
}

TEST_F(GuidedMissileTest, EachBurstTestEndsTheFlight) {
    // A column of rock at cells x = 3.
    w_.cells.tileOf = [](int32_t u, int32_t) { return u == 3 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); };
    Begin();
    using Setting = std::function<void(GuidedMissileProjectileConfig&)>;
    struct Case {
        const char* name;
        Setting apply;
        Int3Position source;
        Int3Offset aim; // from the source
        int burstTick;  // 0: none within 6 ticks
    };
    const Int3Position high(1536, 4096, 256), low(1536, 4096, 10), edge(7000, 4096, 256);
    const std::vector<Case> cases = {
        {"into the ground", [](auto& c) { c.HomingDelay = 5; }, low, {5000, 0, -10}, 2},
        {"close enough", [](auto&) {}, high, {200, 0, 0}, 1},
        {"off the map", [](auto&) {}, edge, {9000, 0, 0}, 1},
        {"blocking terrain", [](auto& c) { c.BlockingTerrain = {"Rock"}; }, high, {5000, 0, 0}, 4},
        {"terrain of other types", [](auto& c) { c.BlockingTerrain = {"Water"}; }, high, {5000, 0, 0}, 0},
        // Below the airburst height within reach horizontally, though not yet close.
        {"airburst", [](auto& c) { c.AirburstAltitude = WorldLength(500); }, high, {200, 0, -256}, 1},
        {"no airburst", [](auto&) {}, high, {200, 0, -256}, 2},
    };
    for (const Case& c : cases) {
        // Each case changes a shared config, so it is put back afterwards and settings do not add
        // up from case to case.
        GuidedMissileProjectileConfig saved = config_;
        c.apply(config_);
        ProjectileArgs args = ShotAtPoint(c.source + c.aim);
        args.Source = c.source;
        GuidedMissileProjectile* missile = Launch(args);
        int burst = 0;
        for (int tick = 1; tick <= 6 && burst == 0; ++tick) {
            int before = Impacts();
            w_.World().Tick();
            if (Impacts() != before) burst = tick;
        }
        EXPECT_EQ(burst, c.burstTick) << c.name;
        EXPECT_EQ(InWorld(missile), c.burstTick == 0) << c.name;
        w_.World().RemoveEffectsWhere([](const WorldEffect&) { return true; });
        config_ = saved;
    }
}

TEST_F(GuidedMissileTest, ARangeExhaustedMissileFliesOnAndSinksByHalfTheGravity) {
    Begin();
    config_.RangeLimit = WorldLength(1000);
    config_.ExplodeWhenRangeExhausted = false;
    // With a close-enough distance of 0, passing near something cannot end the flight before the
    // range does.
    config_.CloseEnough = WorldLength(0);
    GuidedMissileProjectile* missile = Launch(ShotAtPoint(Muzzle + Int3Offset(5000, 0, 0)));
    std::vector<int32_t> drops;
    for (int tick = 1; tick <= 6; ++tick) {
        Int3Position before = missile->Position();
        w_.World().Tick();
        // After three steps the missile has flown 1152, past its limit of 1000, so free flight
        // shows from the fourth tick on.
        if (tick >= 4) {
            EXPECT_EQ(missile->State(), GuidedMissileProjectile::FreeFlight) << tick;
            drops.push_back(missile->Position().Z - before.Z);
        }
    }
    // Unlike free flight before homing, the fall does not build up here: each tick sinks by 5,
    // half the gravity of 10.
    EXPECT_EQ(drops, (std::vector<int32_t>{-5, -5, -5}));
    EXPECT_EQ(Impacts(), 0);

    config_.ExplodeWhenRangeExhausted = true;
    GuidedMissileProjectile* bursting = Launch(ShotAtPoint(Muzzle + Int3Offset(5000, 0, 0)));
    for (int tick = 1; tick <= 3; ++tick) w_.World().Tick();
    EXPECT_FALSE(InWorld(bursting)); // 3 * 384 > 1000
    EXPECT_EQ(Impacts(), 1);
}

TEST_F(GuidedMissileTest, WithoutAccelerationTheSpeedStaysAndAZeroVelocityIsKept) {
    w_.shapeRules = "MaximumTerrainHeight: 4\n";
    // Column 4 stands three levels high across the way, so the missile has terrain to climb while
    // its speed must not change.
    w_.cells.heightOf = [](int32_t u, int32_t) { return static_cast<uint8_t>(u == 4 ? 3 : 0); };
    Begin();
    config_.Acceleration = WorldLength(0);
    config_.TerrainAware = true;
    // Terrain awareness rules out launch angles from 256 up, and 200 stays below that.
    config_.MaximumLaunchAngle = TurnAngle(200);
    GuidedMissileProjectile* climber = Launch(ShotAtPoint(Muzzle + Int3Offset(5000, 0, 0)));
    int32_t speed = climber->Speed();
    for (int tick = 0; tick < 12 && InWorld(climber); ++tick) {
        w_.World().Tick();
        if (!InWorld(climber)) break; // removed (and freed) in that tick
        EXPECT_EQ(climber->Speed(), speed);
    }

    // Nothing moves it in free flight: the speed cap must not divide.
    config_.LaunchSpeed = WorldLength(0);
    config_.Gravity = WorldLength(0);
    // The three ticks below stay inside the delay of five, so homing does not start and cannot
    // give the missile speed.
    config_.HomingDelay = 5;
    config_.TerrainAware = false;
    GuidedMissileProjectile* still = Launch(ShotAtPoint(Muzzle + Int3Offset(5000, 0, 0)));
    for (int tick = 0; tick < 3; ++tick) EXPECT_NO_THROW(w_.World().Tick());
    EXPECT_EQ(still->Velocity(), Int3Offset::Zero);
    EXPECT_EQ(still->Position(), Muzzle);
}

// One flight with scattered aim and a jammer that works half of the time.
struct FlightRecord {
    int32_t draws = 0, last = 0, ticks = 0;
    Int3Position burst;
    friend bool operator==(const FlightRecord&, const FlightRecord&) = default;
};

class GuidedMissileReplay : public GuidedMissileTest {
public:
    FlightRecord Fly() {
        Begin();
        config_.Inaccuracy = WorldLength(600);
        config_.HorizontalRateOfTurn = TurnAngle(40);
        Jammer(Muzzle + Int3Offset(1500, 300, 0), w_.enemy, 3000, 1, 50);
        GuidedMissileProjectile* missile = Launch(Shot());
        FlightRecord record;
        for (int tick = 0; tick < 200 && InWorld(missile); ++tick) {
            // Recorded before the tick because the missile may be freed during it, so the record
            // ends with the position at the start of the last tick.
            record.burst = missile->Position();
            record.ticks = missile->Ticks();
            // The victim drifts 7 to the side per tick, which makes the path depend on the lock-on
            // drawn at launch.
            victim_->Get<Testing::Spot>().at = VictimAt + Int3Offset(0, tick * 7, 0);
            w_.World().Tick();
        }
        record.draws = w_.World().SharedRandom().TotalCount();
        record.last = w_.World().SharedRandom().Last();
        return record;
    }
};

TEST(GuidedMissileReplayTest, TheSameSeedAndLaunchGiveTheSameFlight) {
    class Run : public GuidedMissileReplay {
        // A fixture derived from the test class is abstract until TestBody is defined. It stays
        // empty, as Fly is called directly.
        void TestBody() override {}
    };
    // Each run has its own world and random generator, so the second flight starts from the same
    // state as the first.
    Run first, second;
    FlightRecord a = first.Fly(), b = second.Fly();
    EXPECT_EQ(a, b);
    EXPECT_GT(a.draws, 5); // lock-on, scatter and the jammer all drew
    // The loop stops at 200 ticks at the latest; a smaller count shows that the missile left the
    // world by itself.
    EXPECT_LT(a.ticks, 199);
}

TEST_F(GuidedMissileTest, TheScanFindsThePeakAndTheLastChangeAhead) {
    w_.shapeRules = "MaximumTerrainHeight: 4\n";
    // A ridge across the way: 2 levels at row 4, 1 level at row 3.
    w_.cells.heightOf = [](int32_t, int32_t v) { return static_cast<uint8_t>(v == 4 ? 2 : (v == 3 ? 1 : 0)); };
    Begin();
    // Flying towards -Y (facing 0) from row 6 to row 2.
    const Int3Position from(4608, 7000, 256);
    ProjectileArgs args = ShotAtPoint(Int3Position(4608, 2500, 0), TurnAngle(0));
    args.Source = from;
    GuidedMissileProjectile plain(config_, args);
    // The four values are the peak height, the distance where it begins, the distance of the last
    // height change and the height before that change. Row 4 begins at Y 5120, 1880 ahead, and is
    // first seen by the sample at 1888; the drop from row 3 lies 3928 ahead and is seen at 3936,
    // coming from 512.
    EXPECT_EQ(plain.ScanTerrainAhead(w_.World(), 4500), (GuidedMissileProjectile::TerrainScan{1024, 1888, 3936, 512}));
    // A short look sees only the start of the ridge.
    EXPECT_EQ(plain.ScanTerrainAhead(w_.World(), 2000), (GuidedMissileProjectile::TerrainScan{1024, 1888, 1888, 0}));
    // A distance below zero scans nothing and gives the default result.
    EXPECT_EQ(plain.ScanTerrainAhead(w_.World(), -40), GuidedMissileProjectile::TerrainScan{});

    // Over the ridge: the lowest pitch whose loop clears it.
    config_.TerrainAware = true;
    GuidedMissileProjectile aware(config_, args);
    int32_t pitch = aware.CurrentVerticalFacing();
    int32_t r = aware.CurrentLoopRadius();
    EXPECT_GT(pitch, 0);
    EXPECT_LE(pitch, 32);
    // The height to clear is measured from the missile: the peak of 1024 less its own 256. One
    // facing lower must fail, which shows that the search found the smallest pitch and not just a
    // workable one.
    EXPECT_TRUE(GuidedMissileProjectile::ArcClearsHeight(pitch, r, 1888, 1024 - 256));
    EXPECT_FALSE(GuidedMissileProjectile::ArcClearsHeight(pitch - 1, r, 1888, 1024 - 256));
    EXPECT_EQ(aware.Speed(), 384);
}

TEST_F(GuidedMissileTest, NegativeProductsHaveNoSolutionAndRaiseNothing) {
    Begin();
    GuidedMissileProjectile missile(config_, ShotAtPoint(Muzzle + Int3Offset(3000, 0, 0)));
    // Loop rules near a target below a high edge: the loop cannot reach it,
    // so the missile pulls up as steeply as it may.
    missile.SetFlight(GuidedMissileProjectile::TerminalApproach, true, 384, Muzzle);
    // The result of 6 is the vertical turn rate, the most the pitch can rise in one tick from
    // level.
    EXPECT_EQ(missile.VerticalFacing(0, -1, 100, 0, 10000, 0, 0, false), 6);

    // Level flight with the terrain more than the loop's height below: the
    // level pitch clears it, and the speed rule's root has no solution, so
    // the speed stays.
    config_.TerrainAware = true;
    GuidedMissileProjectile climbing(config_, ShotAtPoint(Muzzle + Int3Offset(3000, 0, 0)));
    climbing.SetFlight(GuidedMissileProjectile::Homing, false, 384, Muzzle);
    // The loop is at most twice its radius high, 2 * 2608 = 5216, and the terrain lies 6000 below.
    EXPECT_EQ(climbing.InclineFacing(100, -6000, 3000, 0), 0);
    EXPECT_EQ(climbing.Speed(), 384);
    // Where the way down to the terrain reaches past the aim point, it slows down.
    EXPECT_EQ(climbing.InclineFacing(100, -2000, 3000, 0), 0);
    EXPECT_EQ(climbing.Speed(), 384);
    // InclineFacing changes the speed as a side effect, so the order of these calls matters. With
    // 2000 instead of 3000 left to the aim, the speed falls by one acceleration step from 384 to
    // 379.
    EXPECT_EQ(climbing.InclineFacing(100, -2000, 2000, 0), 0);
    EXPECT_EQ(climbing.Speed(), 379);
}

TEST_F(GuidedMissileTest, SmokePuffsOnceHomingAndDrawTheirSequenceEvenUnseen) {
    Begin();
    config_.TrailImage = "smoke";
    config_.TrailSequences = {"a", "b"};
    config_.HomingDelay = 2;
    // Slow flight keeps the missile from reaching its aim within six ticks.
    config_.MaximumSpeed = WorldLength(20);
    MtRandom& random = w_.World().SharedRandom();
    struct Case {
        bool whileFree;
        std::vector<int> puffTicks;
    };
    // The countdown keeps falling in free flight, so the first homing tick puffs at once.
    for (const Case& c : {Case{false, {3, 6}}, Case{true, {1, 4}}}) {
        config_.TrailWhileFreeFlying = c.whileFree;
        GuidedMissileProjectile* missile = Launch(ShotAtPoint(Muzzle + Int3Offset(5000, 0, 0)));
        std::vector<int> puffs;
        for (int tick = 1; tick <= 6; ++tick) {
            // There is no jammer here and the launch is already done, so a draw during a tick can
            // come only from a puff.
            int32_t before = random.TotalCount();
            w_.World().Tick();
            // This world shows no sprites: the puff's task still draws its sequence.
            if (random.TotalCount() != before) puffs.push_back(tick);
        }
        EXPECT_EQ(puffs, c.puffTicks);
        EXPECT_TRUE(InWorld(missile));
        w_.World().RemoveEffectsWhere([](const WorldEffect&) { return true; });
    }
}

TEST_F(GuidedMissileTest, ExtremeSettingsFlyWithoutRaising) {
    w_.shapeRules = "MaximumTerrainHeight: 4\n";
    // Heights vary between 0 and 3 levels from cell to cell, which gives terrain-aware missiles
    // changes to react to all along the way.
    w_.cells.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u * 3 + v * 5) % 4); };
    Begin();
    Jammer(Muzzle + Int3Offset(1000, 0, 0), w_.enemy, 3000, 1, 50);
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    using Setting = std::function<void(GuidedMissileProjectileConfig&)>;
    // Each entry pushes settings to the ends of their range or makes a minimum exceed its maximum.
    // Sums and products of such values can leave 32 bits, and the flight still has to go on
    // without an exception. Each entry must also pass RulesLoaded, so the vertical rate stops at 4
    // and the jitter at one below the maximum.
    const std::vector<std::pair<const char*, Setting>> cases = {
        {"fastest", [](auto& c) { c.MaximumSpeed = WorldLength(Max); }},
        {"fastest climber",
         [](auto& c) {
             c.MaximumSpeed = WorldLength(Max);
             c.TerrainAware = true;
         }},
        {"launch above the cap",
         [](auto& c) {
             c.LaunchSpeed = WorldLength(Max);
             c.TerrainAware = true;
         }},
        {"crossed launch speeds",
         [](auto& c) {
             c.MinimumLaunchSpeed = WorldLength(900);
             c.LaunchSpeed = WorldLength(10);
             c.TerrainAware = true;
         }},
        {"crossed launch angles",
         [](auto& c) {
             c.MinimumLaunchAngle = TurnAngle(500);
             c.MaximumLaunchAngle = TurnAngle(20);
         }},
        {"upward gravity",
         [](auto& c) {
             c.Gravity = WorldLength(Min);
             c.HomingDelay = 3;
         }},
        {"wild acceleration",
         [](auto& c) {
             c.Acceleration = WorldLength(Min);
             c.TerrainAware = true;
         }},
        {"lowest cruise",
         [](auto& c) {
             c.CruiseAltitude = WorldLength(Min);
             c.MaximumSpeed = WorldLength(30);
         }},
        {"highest airburst", [](auto& c) { c.AirburstAltitude = WorldLength(Max); }},
        {"slowest turns",
         [](auto& c) {
             c.VerticalRateOfTurn = TurnAngle(4);
             c.HorizontalRateOfTurn = TurnAngle(0);
             c.TerrainAware = true;
         }},
        {"never homes",
         [](auto& c) {
             c.HomingDelay = Max;
             c.RangeLimit = WorldLength(-1);
         }},
        {"standing still",
         [](auto& c) {
             c.MaximumSpeed = WorldLength(0);
             c.Gravity = WorldLength(0);
             c.TerrainAware = true;
         }},
        {"widest jitter",
         [](auto& c) {
             c.JammedFacingJitter = Max - 1;
             c.CloseEnough = WorldLength(-1);
         }},
        {"huge inaccuracy",
         [](auto& c) {
             c.Inaccuracy = WorldLength(Max);
             c.InaccuracyKind = 1;
         }},
    };
    auto& spot = victim_->Get<Testing::Spot>();
    for (const auto& [name, apply] : cases) {
        GuidedMissileProjectileConfig saved = config_;
        apply(config_);
        // Runs the same check by hand that refuses bad settings on loading, because this config is
        // not read from text.
        EXPECT_NO_THROW(config_.RulesLoaded()) << name;
        GuidedMissileProjectile* missile = nullptr;
        ASSERT_NO_THROW(missile = Launch(Shot())) << name;
        for (int tick = 0; tick < 80 && InWorld(missile); ++tick) {
            // The victim jumps about within 150 in X and 200 in Y, so the predicted velocity
            // changes direction often.
            spot.at = VictimAt + Int3Offset((tick * 37) % 300 - 150, (tick * 53) % 400 - 200, 0);
            ASSERT_NO_THROW(w_.World().Tick()) << name << " at tick " << tick;
        }
        w_.World().RemoveEffectsWhere([](const WorldEffect&) { return true; });
        config_ = saved;
    }
}

} // namespace GuidedMissileProjectileTests
} // namespace Veltor::Common
