/*
 * Checks instant shots from three sides: fired in a world with a hand-built weapon, through the
 * helper functions that pick aim points, launch values and flight times, and as weapons loaded
 * from rules text. In the fixture, Shot() fills in the arguments, Fire() turns them into an effect
 * and runs one tick, and a recording warhead keeps what arrived. The text-based tests use
 * InstantRun instead, which does the whole sequence in its constructor and leaves the damaged
 * victim to be read. Random draws are counted as well as results, because one extra draw from a
 * shared generator shifts every value taken after it.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/InstantImpactProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/InstantImpactProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Combat/Warheads/DamageImpact.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../CombatWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace InstantImpactProjectileTests {

using Testing::AddVictimKind;
using Testing::RulesWorld;
using Testing::Taken;
using Testing::VictimKind;

// Keeps the last impact.
class LastImpact final : public WarheadDefinition {
public:
    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override {
        ++Count;
        Target = target;
        Args = args;
    }
    int Count = 0;
    CommandTarget Target;
    ImpactArgs Args;
};

// A unit part that stops projectiles. Blocking is always enabled, so whether a shot stops depends
// on the shot's own settings.
class Wall : public Object, public ProjectileBlocking {
public:
    WorldLength BlockingHeight() const override { return WorldLength(500); }
    int32_t BlockedRelations() const override { return 7; }
    bool IsBlockingEnabled() const override { return true; }
    static const TypeInfo& StaticType() {
        // The function-local static builds the description once, on first use. Naming the
        // interface here is what lists the part as a ProjectileBlocking in its type information.
        static const TypeInfo& info = TypeInfo::Describe<Wall>("CombatTestWall").Interface<ProjectileBlocking>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

const Int3Position Muzzle(1536, 1536, 0);
const Int3Position Aim(4500, 1536, 0);

class InstantImpactTest : public ::testing::Test {
protected:
    InstantImpactTest() {
        VictimKind kind;
        kind.at = Aim;
        // The kind has to be added before Start(), and Described() can place a victim of that kind
        // only afterwards.
        AddVictimKind(w_, "victim", kind);
        w_.Start();
        victim_ = w_.Described("victim", w_.enemy);
        firer_ = w_.Unit(w_.viewer, Muzzle);
        auto warhead = std::make_shared<LastImpact>();
        // The weapon's warhead list shares ownership, so this raw pointer stays good as long as
        // the list keeps the warhead.
        last_ = warhead.get();
        weapon_.warheads.push_back(warhead);
        weapon_.Range = WorldLength(6000);
    }
    ProjectileArgs Shot() const {
        ProjectileArgs args;
        args.Weapon = &weapon_;
        args.Firer = firer_->shared_from_this();
        args.Target = CommandTarget::Entity(victim_->shared_from_this());
        args.Source = Muzzle;
        // The passive target lies 100 units in Y from the victim's centre, so a test can tell
        // which of the two points the shot was sent to.
        args.PassiveTarget = Aim + Int3Offset(0, 100, 0);
        args.Facing = TurnAngle(256);
        return args;
    }
    // Adds the shot and runs one tick.
    void Fire(const ProjectileArgs& args) {
        w_.World().AddEffect(config_.Create(args));
        w_.World().Tick();
    }

    RulesWorld w_;
    WeaponDefinition weapon_;
    InstantImpactProjectileConfig config_;
    SimEntity* victim_ = nullptr;
    SimEntity* firer_ = nullptr;
    LastImpact* last_ = nullptr;
};

TEST_F(InstantImpactTest, AnAccurateShotAimsAtThePassiveTargetWithoutDrawing) {
    MtRandom& random = w_.World().SharedRandom();
    int32_t before = random.TotalCount();
    // Zero inaccuracy returns the passive target exactly and leaves the generator untouched. The
    // zero sample count is therefore never put to use.
    EXPECT_EQ(AimWithInaccuracy(Shot(), WorldLength(0), 0), Shot().PassiveTarget);
    EXPECT_EQ(random.TotalCount(), before);
    Int3Position scattered = AimWithInaccuracy(Shot(), WorldLength(512), 2);
    EXPECT_EQ(random.TotalCount(), before + 4); // two samples for X, then two for Y
    Int3Offset off = scattered - Shot().PassiveTarget;
    // Scatter is bounded on X and Y separately, so a corner offset such as (512, 512) would pass.
    // Height is never scattered.
    EXPECT_LE(std::abs(off.X), 512);
    EXPECT_LE(std::abs(off.Y), 512);
    EXPECT_EQ(off.Z, 0);
}

TEST_F(InstantImpactTest, WithoutAimingAtCentresTheTargetIsAPosition) {
    Fire(Shot());
    ASSERT_EQ(last_->Count, 1);
    EXPECT_EQ(last_->Target.Kind(), TargetKind::Terrain);
    EXPECT_EQ(last_->Target.CenterPosition(), Shot().PassiveTarget);
    EXPECT_EQ(last_->Args.impactPosition, Shot().PassiveTarget);
    // The yaw is the Facing of 256 passed in by Shot(), carried through to the warhead.
    EXPECT_EQ(last_->Args.impactOrientation.Yaw(), TurnAngle(256));
    EXPECT_EQ(last_->Args.impactOrientation.Roll(), TurnAngle::Zero);
    EXPECT_EQ(last_->Args.firer.get(), firer_);
    // The shot ends on that tick: it is gone before the next frame is drawn.
    EXPECT_TRUE(w_.World().Effects().empty());
    w_.World().Tick();
    EXPECT_EQ(last_->Count, 1);
}

TEST_F(InstantImpactTest, AimingAtCentresFollowsTheEntityWhileItLives) {
    weapon_.AimsAtCenter = true;
    Fire(Shot());
    EXPECT_EQ(last_->Target.Kind(), TargetKind::Entity);
    // The impact is at the victim's centre, not at the passive target 100 units away.
    EXPECT_EQ(last_->Args.impactPosition, Aim);

    // The shot is created while the victim is still alive and added after its hit points reach 0.
    // The choice between entity and position must therefore be made on the tick, not at creation;
    // the shot then falls back to the passive target.
    auto shot = config_.Create(Shot());
    victim_->Get<Testing::RecordingHealth>().HitPoints = 0; // dies before the shot's first tick
    w_.World().AddEffect(std::move(shot));
    w_.World().Tick();
    EXPECT_EQ(last_->Count, 2);
    EXPECT_EQ(last_->Target.Kind(), TargetKind::Terrain);
    EXPECT_EQ(last_->Target.CenterPosition(), Shot().PassiveTarget);
}

TEST_F(InstantImpactTest, ABlockedShotHitsTheBlockingPoint) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Wall>());
    // The wall stands on the straight line from the muzzle to the victim, both at y = 1536.
    w_.Unit(w_.enemy, Int3Position(3000, 1536, 0), std::move(parts));
    weapon_.AimsAtCenter = true;
    Fire(Shot()); // not blockable: through the wall
    EXPECT_EQ(last_->Target.Kind(), TargetKind::Entity);
    config_.Blockable = true;
    config_.Width = WorldLength(64);
    Fire(Shot());
    // Blocking overrides AimsAtCenter: the target becomes a position at the wall and the victim is
    // no longer named.
    EXPECT_EQ(last_->Target.Kind(), TargetKind::Terrain);
    EXPECT_EQ(last_->Target.CenterPosition(), Int3Position(3000, 1536, 0));
    EXPECT_EQ(last_->Args.impactPosition, Int3Position(3000, 1536, 0));
}

// The upper end is left out of the range: {300, 301} can give just 300 and needs no draw, while
// {300, 302} gives 300 or 301 for one draw. Values after the second are ignored, as 999 shows.
TEST(ProjectileShotTest, LaunchValueRangesDrawOnlyWhenTheyLeaveAChoice) {
    MtRandom random(7);
    MtRandom shared(7);
    struct Case {
        std::vector<int32_t> values;
        int32_t draws;
        int32_t low, high; // the result lies in low..high
    };
    const Case cases[] = {{{300}, 0, 300, 300},
                          {{300, 300}, 0, 300, 300},
                          {{300, 301}, 0, 300, 300},
                          {{300, 302}, 1, 300, 301},
                          {{100, 200, 999}, 1, 100, 199}};
    for (const Case& c : cases) {
        int32_t before = random.TotalCount();
        int32_t value = PickLaunchValue(random, c.values);
        EXPECT_EQ(random.TotalCount() - before, c.draws) << c.values[0];
        EXPECT_GE(value, c.low);
        EXPECT_LE(value, c.high);
        // The same value and the same draws as the rules' own range pick.
        EXPECT_EQ(PickFromIntRange(&shared, c.values), value);
        EXPECT_EQ(shared.TotalCount(), random.TotalCount());
    }
    // An empty list and a falling range throw different errors, and neither yields a value.
    EXPECT_THROW(PickLaunchValue(random, {}), IndexOutOfRangeError);
    EXPECT_THROW(PickLaunchValue(random, std::vector<int32_t>{5, 4}), ArgumentOutOfRangeError);
}

TEST(ProjectileShotTest, FlightsLastAtLeastOneTick) {
    // 100 / 300 would come to 0 ticks and is raised to 1, as is a flight of no length. 3000 / 300
    // gives 10. A speed of 0 is not covered by that minimum and throws.
    EXPECT_EQ(FlightTicks(Int3Offset(100, 0, 0), 300), 1);
    EXPECT_EQ(FlightTicks(Int3Offset(0, 0, 0), 300), 1);
    EXPECT_EQ(FlightTicks(Int3Offset(3000, 0, 0), 300), 10);
    EXPECT_THROW(FlightTicks(Int3Offset(3000, 0, 0), 0), DivideByZeroError);
}

TEST(ProjectileShotTest, LaunchSettingsAreCheckedAtLoad) {
    EXPECT_NO_THROW(CheckLaunchValues("Speed", std::vector<int32_t>{300}, true));
    // With the last argument false, zero is an accepted value, as a launch angle of 0 needs.
    EXPECT_NO_THROW(CheckLaunchValues("LaunchAngle", std::vector<int32_t>{0, 64}, false));
    EXPECT_THROW(CheckLaunchValues("Speed", {}, true), ContentError);
    EXPECT_THROW(CheckLaunchValues("Speed", std::vector<int32_t>{300, 0}, true), ContentError);
    // The range a shot draws from: equal ends are one value, falling ends
    // are refused here rather than by every shot's draw.
    EXPECT_NO_THROW(CheckLaunchValues("Speed", std::vector<int32_t>{300, 300}, true));
    EXPECT_THROW(CheckLaunchValues("Speed", std::vector<int32_t>{400, 300}, true), ContentError);
    EXPECT_THROW(CheckLaunchValues("LaunchAngle", std::vector<int32_t>{64, 0}, false), ContentError);
    EXPECT_THROW(CheckInaccuracyKind("InaccuracyKind", 3), ContentError);
}

// A world, a victim of 200 hit points at the aim point and an instant
// weapon loaded from rules text; fires once and ticks.
struct InstantRun {
    explicit InstantRun(std::string_view weaponText) {
        types.AddModule("Veltor.Mods.Common", &RegisterTypes);
        VictimKind kind;
        kind.at = Aim;
        kind.hitPoints = 200;
        AddVictimKind(w, "victim", kind);
        w.Start();
        victim = w.Described("victim", w.enemy);
        SimEntity* firer = w.Unit(w.viewer, Muzzle);
        std::vector<TextEntry> entries = ParseTextString(weaponText, "weapon.yaml", true);
        // The weapon is held by pointer because it can be built only after the types are
        // registered in the constructor's body.
        weapon = std::make_unique<WeaponDefinition>(types, entries.at(0).Node());
        ProjectileArgs args;
        args.Weapon = weapon.get();
        args.Firer = firer->shared_from_this();
        args.Target = CommandTarget::Entity(victim->shared_from_this());
        args.Source = Muzzle;
        args.PassiveTarget = Aim;
        w.World().AddEffect(weapon->projectile->Create(args));
        w.World().Tick();
    }
    TypeRegistry types;
    RulesWorld w;
    std::unique_ptr<WeaponDefinition> weapon;
    SimEntity* victim = nullptr;
};

TEST(InstantWeaponTest, AnInstantWeaponDamagesItsTargetAtOnceAndRunsAlike) {
    const char* text = "Weapon:\n"
                       "\tRange: 6c0\n"
                       "\tAimsAtCenter: true\n"
                       "\tProjectile: InstantImpact\n"
                       "\t\tInaccuracy: 300\n"
                       "\tWarhead@pct: HealthPercentDamage\n"
                       "\t\tDamage: 50\n"
                       "\t\tDamageTypes: Fire, Blast\n"
                       "\t\tVersus:\n"
                       "\t\t\theavy: 50\n"
                       "\tWarhead@area: AreaDamage\n"
                       "\t\tDamage: 10\n"
                       "\t\tFalloff: 100, 0\n"
                       "\t\tSpread: 512\n";
    InstantRun first(text);
    // Half of the victim's 200 hit points is 100, unreduced by the entry for heavy. The area
    // warhead adds its full 10, at the falloff's first step of 100 percent. The two amounts are
    // recorded apart, in the order of the warheads.
    EXPECT_EQ(Taken(first.victim), (std::vector<int32_t>{100, 10}));
    const auto& pct = dynamic_cast<const DamageImpact&>(*first.weapon->warheads.at(0));
    EXPECT_EQ(pct.DamageTypes, (DamageKindSet{"Fire", "Blast"}));
    ASSERT_NE(pct.Versus.Find("heavy"), nullptr);
    EXPECT_EQ(*pct.Versus.Find("heavy"), 50);
    InstantRun second(text);
    // The second run repeats the first in a fresh world. Equal hashes show that the same text
    // leads to the same state, even with an Inaccuracy set.
    EXPECT_EQ(first.w.World().SyncHash(), second.w.World().SyncHash());
}

TEST(InstantWeaponTest, BrokenShotRulesAreRefusedWithTheirPlace) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    // The three texts are an inaccuracy kind out of range, a falloff of two entries against three
    // ranges, and a falloff with no entries.
    const char* texts[] = {
        "Weapon:\n\tProjectile: InstantImpact\n\t\tInaccuracyKind: 3\n",
        "Weapon:\n\tWarhead: AreaDamage\n\t\tFalloff: 100, 50\n\t\tRange: 0, 10, 20\n",
        "Weapon:\n\tWarhead: AreaDamage\n\t\tFalloff:\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::vector<TextEntry> entries = ParseTextString(text, "weapon.yaml", true);
        // The error's text is needed, so it is caught by hand. It must contain the source name
        // given to the parser, which tells a rules writer where to look. An error of another type
        // is not caught and fails the test.
        try {
            WeaponDefinition weapon(types, entries.at(0).Node());
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("weapon.yaml"), std::string::npos) << e.what();
        }
    }
}

} // namespace InstantImpactProjectileTests
} // namespace Veltor::Common
