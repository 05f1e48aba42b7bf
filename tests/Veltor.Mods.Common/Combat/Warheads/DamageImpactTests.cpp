/*
 * Checks how much damage the area, target and health-percent impacts deal to victims around one
 * blast point. Place describes the victims, starts the world and puts them and the firer into it;
 * a test then sets up an impact, calls DoImpact and compares the amounts that Taken returns for
 * each victim. Those amounts pile up over a test, so an empty list means never hit, while a list
 * holding 0 means hit for nothing. A RingRecorder in the world notes the rings the impacts report
 * for display.
 */
#include "Veltor.Mods.Common/Combat/Warheads/AreaDamageImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/HealthPercentDamageImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactOverlay.h"
#include "Veltor.Mods.Common/Combat/Warheads/TargetDamageImpact.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Support/Errors.h"

#include "../CombatWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace DamageImpactTests {

using Testing::AddVictimKind;
using Testing::RulesWorld;
using Testing::Taken;
using Testing::VictimKind;

using Amounts = std::vector<int32_t>;

// Records the rings while the combat geometry is shown.
class RingRecorder : public Object, public CombatGeometrySwitch, public ImpactOverlay {
public:
    // Permanently on, so that the impacts report their rings.
    bool ShowsCombatGeometry() const override { return true; }
    void AddImpact(Int3Position position, std::span<const int32_t> rings, ArgbColor colour) override {
        Positions.push_back(position);
        // A span does not own its numbers, so they are copied to outlast the call.
        Rings.emplace_back(rings.begin(), rings.end());
        Colours.push_back(colour);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RingRecorder>("CombatTestRings")
                                          .Interface<CombatGeometrySwitch>()
                                          .Interface<ImpactOverlay>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<Int3Position> Positions;
    std::vector<std::vector<int32_t>> Rings;
    std::vector<ArgbColor> Colours;
};

const Int3Position Blast(3000, 3000, 0);

class DamageImpactTest : public ::testing::Test {
protected:
    // Adds the kinds, starts the world and places one victim of each for
    // the enemy, and the firer for the viewer.
    std::vector<SimEntity*> Place(const std::vector<VictimKind>& kinds) {
        // The world owns the recorder, and rings_ keeps a plain pointer for the tests. The factory
        // has to be added before Start, which is when the parts of the world are made.
        w_.worldParts.push_back([this] {
            auto rings = std::make_unique<RingRecorder>();
            rings_ = rings.get();
            return rings;
        });
        // All kinds are registered before Start and the units are created after it. Index i gives
        // the name "victim" + i both times, so the result keeps the order of the kinds.
        for (std::size_t i = 0; i < kinds.size(); ++i) AddVictimKind(w_, "victim" + std::to_string(i), kinds[i]);
        w_.Start();
        std::vector<SimEntity*> placed;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            placed.push_back(w_.Described("victim" + std::to_string(i), w_.enemy));
        // More than 1400 units from the blast on both axes, so the firer is out of reach of the
        // rings used here.
        firer_ = w_.Unit(w_.viewer, Int3Position(1536, 1536, 0));
        return placed;
    }
    // Modifiers are percentages: {50} halves the damage, and an empty list leaves it as it is.
    ImpactArgs Args(std::vector<int32_t> modifiers = {}) const {
        ImpactArgs args;
        args.firer = firer_->shared_from_this();
        args.damageModifiers = std::make_shared<const std::vector<int32_t>>(std::move(modifiers));
        args.impactPosition = Blast;
        return args;
    }
    // Victims are shifted along X alone, so dx is the distance from the blast to the centre. With
    // the default radius of 0 the edge lies at the same distance.
    static VictimKind At(int32_t dx, int32_t radius = 0) {
        VictimKind kind;
        kind.at = Int3Position(Blast.X + dx, Blast.Y, 0);
        kind.bodyRadius = radius;
        return kind;
    }

    RulesWorld w_;
    SimEntity* firer_ = nullptr;
    RingRecorder* rings_ = nullptr;
};

TEST(AreaDamageRangesTest, DerivedRingsAndTheirFalloff) {
    AreaDamageImpact area;
    area.PrepareRanges();
    // No Range is given, so the rings are spaced 43 apart, one per falloff entry, beginning at 0.
    EXPECT_EQ(area.EffectiveRanges(), (Amounts{0, 43, 86, 129, 172}));
    struct Case {
        int32_t distance, expected;
    };
    // Default falloff 100, 37, 14, 5, 0.
    const Case cases[] = {{0, 100}, {21, 70}, {43, 37}, {64, 26}, {171, 1}, {172, 0}, {500, 0}, {-43, 163}};
    // Values between two rings are interpolated in whole numbers, and the change is cut toward
    // zero. At 21 it is -63 * 21 / 43 = -30, giving 70. At 64, which is 21 past the second ring,
    // it is -23 * 21 / 43 = -11, giving 26. From the last ring on the result is 0. A negative
    // distance continues the first slope: at -43 the change is +63, giving 163.
    for (const Case& c : cases) EXPECT_EQ(area.FalloffAt(c.distance), c.expected) << c.distance;
}

TEST(AreaDamageRangesTest, GivenRanges) {
    AreaDamageImpact area;
    area.Falloff = {100, 50, 0};
    area.Range = {256, 256, 512};
    area.PrepareRanges();
    EXPECT_EQ(area.FalloffAt(100), 100); // below two equal rings: the segment's first entry
    // Halfway from 256 to 512, where the falloff goes from 50 to 0.
    EXPECT_EQ(area.FalloffAt(384), 25);
    area.Range = {300};
    // The rings in use are derived by PrepareRanges, so it has to run again after Range is
    // changed.
    area.PrepareRanges();
    EXPECT_EQ(area.FalloffAt(0), 0); // a single ring hits for nothing
}

TEST(AreaDamageRangesTest, BrokenRangesAreRefusedAtLoad) {
    struct Case {
        Amounts falloff, range;
        const char* words;
    };
    // The first row has two ranges for three falloff entries, the second goes from 200 back to
    // 100, and the third leaves nothing to build a ring from.
    const Case cases[] = {
        {{100, 50, 0}, {0, 100}, "needs 1 or one per Falloff entry"},
        {{100, 50, 0}, {0, 200, 100}, "must not decrease"},
        {{}, {}, "no ring"},
    };
    for (const Case& c : cases) {
        AreaDamageImpact area;
        area.Falloff = c.falloff;
        area.Range = c.range;
        try {
            area.RulesLoaded();
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << c.words;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

TEST_F(DamageImpactTest, AreaDamageFallsOffOverTheRings) {
    // A radius of -1 makes a victim without a shape, and zero hit points one without health. Both
    // stand 10 from the blast, where others would take 86 %, yet neither is hit.
    VictimKind shapeless = At(10);
    shapeless.bodyRadius = -1;
    VictimKind healthless = At(10);
    healthless.hitPoints = 0;
    std::vector<SimEntity*> v = Place({At(0), At(64), At(172), At(200), shapeless, healthless, At(30, 20)});
    AreaDamageImpact area;
    area.Damage = 1000;
    area.PrepareRanges();
    area.DoImpact(CommandTarget::Position(Blast), Args({50}));
    EXPECT_EQ(Taken(v[0]), Amounts{500});
    EXPECT_EQ(Taken(v[1]), Amounts{130}); // 1000 * 50% * 26%
    EXPECT_EQ(Taken(v[2]), Amounts{0});   // on the last ring: touched for nothing
    EXPECT_EQ(Taken(v[3]), Amounts{});    // beyond it
    EXPECT_EQ(Taken(v[4]), Amounts{});
    EXPECT_EQ(Taken(v[5]), Amounts{});
    EXPECT_EQ(Taken(v[6]), Amounts{430}); // its edge is at 10: 86 %
    // One impact reports its rings once, no matter how many victims it reaches.
    ASSERT_EQ(rings_->Rings.size(), 1u);
    EXPECT_EQ(rings_->Rings[0], (Amounts{0, 43, 86, 129, 172}));
    EXPECT_EQ(rings_->Colours[0], ArgbColor(0xFFFF0000u));
}

TEST_F(DamageImpactTest, AreaDistanceKinds) {
    VictimKind sturdy = At(64, 40);
    // The victim takes all four hits of the loop, 2170 in total, and must live through them.
    sturdy.hitPoints = 100000;
    std::vector<SimEntity*> v = Place({sturdy});
    struct Case {
        int32_t kind, expected;
    };
    // Edge 24 -> 65 %, centre 64 -> 26 %, unknown kind measures 0 -> 100 %.
    const Case cases[] = {{0, 650}, {1, 260}, {2, 260}, {9, 1000}};
    for (const Case& c : cases) {
        AreaDamageImpact area;
        area.Damage = 1000;
        area.Distance = c.kind;
        area.PrepareRanges();
        area.DoImpact(CommandTarget::Position(Blast), Args());
        // Earlier cases have left their amounts in the list, so the last one belongs to this case.
        EXPECT_EQ(Taken(v[0]).back(), c.expected) << c.kind;
    }
}

TEST_F(DamageImpactTest, ArmourDecidesTheVersusFactor) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> plates;
        // An empty list leaves the whole body covered: the heavy plate counts in the second case,
        // but not where the body names "light" alone.
        std::vector<std::string> bodyCovers;
        int32_t expected;
    };
    const Case cases[] = {
        {"no armour", {}, {}, 100},
        {"listed armour", {{"heavy", true}}, {}, 50},
        {"two plates multiply", {{"heavy", true}, {"light", true}}, {}, 100},
        {"disabled plate", {{"heavy", false}}, {}, 100},
        {"unlisted armour", {{"wood", true}}, {}, 100},
        {"armour the body does not cover", {{"heavy", true}}, {"light"}, 100},
        {"untyped plate", {{"", true}}, {}, 100},
    };
    std::vector<VictimKind> kinds;
    // Kinds are added in the order of the cases, which lets v[i] be compared with cases[i] below.
    for (const Case& c : cases) {
        VictimKind kind = At(0);
        kind.plates = c.plates;
        kind.bodyArmourTypes = c.bodyCovers;
        kinds.push_back(kind);
    }
    std::vector<SimEntity*> v = Place(kinds);
    TargetDamageImpact hit;
    hit.Damage = 100;
    // Factors in percent, multiplied over the plates that count. Heavy and light together give 100
    // * 50 % * 200 % = 100. Plates that are disabled, unlisted, untyped or not covered leave the
    // damage unchanged.
    hit.Versus.Set("heavy", 50);
    hit.Versus.Set("light", 200);
    for (std::size_t i = 0; i < v.size(); ++i) {
        hit.DoImpact(CommandTarget::Entity(v[i]->shared_from_this()), Args());
        EXPECT_EQ(Taken(v[i]), Amounts{cases[i].expected}) << cases[i].name;
    }
    // The victim wears the heavy plate, but this impact has no factors, so only the modifier
    // applies: 100 * 150 % = 150.
    TargetDamageImpact plain;
    plain.Damage = 100;
    plain.DoImpact(CommandTarget::Entity(v[1]->shared_from_this()), Args({150}));
    EXPECT_EQ(Taken(v[1]).back(), 150); // an empty table: the full damage
}

TEST_F(DamageImpactTest, TargetDamageSpread) {
    VictimKind shapeless = At(0);
    shapeless.bodyRadius = -1;
    // The edges of the first two lie 90 - 50 = 40 and 150 - 50 = 100 from the blast; both numbers
    // matter once a spread is set.
    std::vector<SimEntity*> v = Place({At(90, 50), At(150, 50), shapeless});
    TargetDamageImpact hit;
    // Without a spread a hit on the ground harms nobody, and a hit on an entity harms that entity
    // at any distance, provided it has a shape. No rings are reported.
    hit.Damage = 10;
    hit.DoImpact(CommandTarget::Position(Blast), Args());
    EXPECT_EQ(Taken(v[0]), Amounts{});
    hit.DoImpact(CommandTarget::Entity(v[1]->shared_from_this()), Args());
    EXPECT_EQ(Taken(v[1]), Amounts{10});
    hit.DoImpact(CommandTarget::Entity(v[2]->shared_from_this()), Args());
    EXPECT_EQ(Taken(v[2]), Amounts{});
    EXPECT_TRUE(rings_->Rings.empty());

    // With a spread the distance to the edge decides. 40 is below 100, so the first victim is hit.
    // The second, at exactly 100, is not: its list still holds the single entry from the direct
    // hit above.
    hit.Spread = WorldLength(100);
    hit.DoImpact(CommandTarget::Position(Blast), Args());
    EXPECT_EQ(Taken(v[0]), Amounts{10});
    EXPECT_EQ(Taken(v[1]), Amounts{10});
    EXPECT_EQ(Taken(v[2]), Amounts{});
    ASSERT_EQ(rings_->Rings.size(), 1u);
    EXPECT_EQ(rings_->Rings[0], (Amounts{0, 100}));
    hit.DoImpact(CommandTarget(), Args()); // no target: nothing
    EXPECT_EQ(Taken(v[0]), Amounts{10});
}

TEST_F(DamageImpactTest, HealthPercentDamageTakesAShareOfTheHitPoints) {
    VictimKind kind = At(0);
    kind.hitPoints = 200;
    kind.plates = {{"heavy", true}};
    std::vector<SimEntity*> v = Place({kind});
    HealthPercentDamageImpact hit;
    // Half of 200 hit points is 100. The heavy plate has no effect yet, as the Versus table is
    // still empty.
    hit.Damage = 50;
    hit.DoImpact(CommandTarget::Entity(v[0]->shared_from_this()), Args());
    EXPECT_EQ(Taken(v[0]), Amounts{100});
    // Now 200 * 50 % is halved by the armour and doubled by the modifier, which gives 100 again.
    hit.Versus.Set("heavy", 50);
    hit.DoImpact(CommandTarget::Entity(v[0]->shared_from_this()), Args({200}));
    EXPECT_EQ(Taken(v[0]).back(), 100);
}

TEST_F(DamageImpactTest, AnImpactWithoutFirerIsAProgrammingError) {
    // The world runs without victims, so the exception comes from the missing firer and not from
    // an entity that was hit.
    Place({});
    TargetDamageImpact hit;
    EXPECT_THROW(hit.DoImpact(CommandTarget::Position(Blast), ImpactArgs()), NullReferenceError);
}

} // namespace DamageImpactTests
} // namespace Veltor::Common
