/*
 * Tests the fuzzy attack-or-flee decision in three ways: against written-out answer tables,
 * against an independent inference fed with the same rule strings, and against hand-computed
 * values for the ratings that go in. Decide turns own health, enemy health, relative power and
 * relative speed into one number, and IsAttack reads a number below 30 as attack. The rule tests
 * pass plain numbers; the rating tests build units in a small world and lead up to Evaluate, which
 * joins both halves. NaN stands for no decision and must come out as not attacking.
 */
#include "Veltor.Mods.Common/AI/Squads/FuzzyDecision.h"

#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ScreenShakeImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/TargetDamageImpact.h"
#include "Veltor.Mods.Common/Health/Health.h"

#include "../FuzzyUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FuzzyDecisionTests {

using namespace Testing;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A Mamdani evaluator of our own over the variables as the decision defines
// them: min for "and" and implication, max for aggregation, 1 - x for
// "not", and the centroid by fine midpoint integration over 0..50. It
// catches an engine that is configured or built differently.
class ReferenceMamdani {
public:
    // Membership is 0 up to A, climbs to 1 at B, stays there to C and is back at 0 from D on.
    // Equal B and C make a triangle, equal A and B a straight edge. Low is {0, 0, 20, 40}, so 30
    // gives (40 - 30) / (40 - 20) = 0.5.
    struct Trapezoid {
        double A, B, C, D;
        double Membership(double x) const {
            // The plateau has to be tested before the outer bounds: with A = B = 0 an input of 0
            // is a full member, and the other order would return 0 for it. An x left over for the
            // slopes lies strictly between two different corners, so neither division is by zero.
            if (x >= B && x <= C) return 1.0;
            if (x <= A || x >= D) return 0.0;
            return x < B ? (x - A) / (B - A) : (D - x) / (D - C);
        }
    };

    // Reads "if V is [not] T and ... then Decision is T"; nothing else.
    void AddRule(const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        auto word = [&](size_t i) -> const std::string& {
            if (i >= words.size()) throw std::runtime_error("rule ends early: " + text);
            return words[i];
        };
        auto expect = [&](size_t& i, const char* w) {
            if (word(i++) != w) throw std::runtime_error("unexpected rule text: " + text);
        };
        Rule rule;
        size_t i = 0;
        expect(i, "if");
        // Reads one proposition per turn. The closing "then" is looked at without being consumed,
        // because the expect after the loop reads it. Any other word than "and" in that place
        // throws, so rules with "or" are refused.
        for (;;) {
            Proposition p;
            p.Input = InputIndex(word(i++));
            expect(i, "is");
            if (word(i) == "not") {
                p.Negated = true;
                ++i;
            }
            p.Term = InputTerm(p.Input, word(i++));
            rule.Antecedent.push_back(p);
            if (word(i) == "then") break;
            expect(i, "and");
        }
        expect(i, "then");
        expect(i, "Decision");
        expect(i, "is");
        rule.Flee = word(i++) == "Flee";
        rules_.push_back(rule);
    }

    // The strongest rule for each outcome sets the height at which that outcome's term is cut off,
    // and the result is the centre of gravity of the two cut shapes merged. Attack at 1 with flee
    // at 0 leaves the whole attack triangle and gives 15; adding some flee moves the result to the
    // right.
    double Decide(double ownHealth, double enemyHealth, double power, double speed) const {
        const double inputs[] = {ownHealth, enemyHealth, power, speed};
        double level[2] = {0, 0};
        for (const Rule& rule : rules_) {
            // Starting at 1 is neutral for a minimum, so the weakest proposition decides.
            // Memberships of 0.75 and 0.25 give 0.25; with the second one negated they give 0.75.
            double degree = 1.0;
            for (const Proposition& p : rule.Antecedent) {
                const double m = p.Term.Membership(inputs[p.Input]);
                degree = std::min(degree, p.Negated ? 1.0 - m : m);
            }
            level[rule.Flee] = std::max(level[rule.Flee], degree);
        }
        constexpr Trapezoid attack{0, 15, 15, 30}, flee{25, 35, 35, 50};
        constexpr int steps = 20000;
        constexpr double dx = 50.0 / steps;
        double area = 0, moment = 0;
        for (int k = 0; k < steps; ++k) {
            const double x = (k + 0.5) * dx;
            const double y = std::max(std::min(level[0], attack.Membership(x)), std::min(level[1], flee.Membership(x)));
            area += y;
            moment += x * y;
        }
        // The area stays exactly 0 when no rule fires. NaN marks that case, and it compares false
        // against the limit of 30.
        return area > 0 ? moment / area : NaN;
    }

private:
    struct Proposition {
        int Input = 0;
        Trapezoid Term{};
        bool Negated = false;
    };
    struct Rule {
        std::vector<Proposition> Antecedent;
        bool Flee = false;
    };
    // The index found here is also the position in the inputs array of Decide. Reordering one
    // without the other would feed a speed into a power term without raising an error.
    static int InputIndex(const std::string& name) {
        const char* names[] = {"OwnHealth", "EnemyHealth", "RelativePower", "RelativeSpeed"};
        for (int i = 0; i < 4; ++i)
            if (name == names[i]) return i;
        throw std::runtime_error("no input " + name);
    }
    // Both healths share one set of terms, while power and speed use different names. A term
    // unknown for its input makes at throw, so Slow is refused for RelativePower. Neighbours
    // overlap: a health of 35 is 0.25 Low and 0.25 Middle.
    static Trapezoid InputTerm(int input, const std::string& name) {
        const std::map<std::string, Trapezoid> health = {
            {"Low", {0, 0, 20, 40}}, {"Middle", {30, 50, 50, 70}}, {"High", {50, 80, 100, 100}}};
        // Strong peaks at 150 and falls slowly towards 1000, so the 999 that rates a group against
        // no opposition is still a member, though barely: (1000 - 999) / 850 is about 0.0012. A
        // rule asking for Strong can therefore still fire there.
        const std::map<std::string, Trapezoid> power = {
            {"Weak", {0, 0, 70, 90}}, {"Even", {85, 100, 100, 115}}, {"Strong", {110, 150, 150, 1000}}};
        const std::map<std::string, Trapezoid> speed = {
            {"Slow", {0, 0, 70, 90}}, {"Even", {85, 100, 100, 115}}, {"Fast", {110, 150, 150, 1000}}};
        return (input < 2 ? health : input == 2 ? power : speed).at(name);
    }
    std::vector<Rule> rules_;
};

// Pairs a built-in decision with the first rule group, the one part that differs between the two;
// ReferenceOf takes the second and third groups from the same functions for both.
struct SharedDecision {
    const char* Name;
    FuzzyDecision& (*Decision)();
    const std::vector<std::string>& (*First)();
};
const SharedDecision Shared[] = {{"Standard", &FuzzyDecision::Standard, &FuzzyDecision::DefaultFirstGroup},
                                 {"Raid", &FuzzyDecision::Raid, &FuzzyDecision::RaidFirstGroup}};

ReferenceMamdani ReferenceOf(const SharedDecision& shared) {
    ReferenceMamdani reference;
    for (const auto* group :
         {&shared.First(), &FuzzyDecision::DefaultSecondGroup(), &FuzzyDecision::DefaultThirdGroup()})
        for (const std::string& rule : *group) reference.AddRule(rule);
    return reference;
}

// Attack ('A') or flee ('f') over own health x enemy health (rows, 0, 50
// and 100 each) and relative power x relative speed (0, 90, 100, 150 and
// 999 each, speed fastest-varying).
const char* const StandardGolden[] = {
    "AAAAAAAAAAAAAAAAAAAAAAAAA", // own 0, enemy 0
    "fffffffffffffffffffffffff", // own 0, enemy 50
    "fffffffffffffffffffffffff", // own 0, enemy 100
    "AAAAAAAAAAAAAAAAAAAAAAAAA", // own 50, enemy 0
    "ffffffffAffffAfAAAAAAAAAA", // own 50, enemy 50
    "ffffffffAffffAfAAAAAAAAAA", // own 50, enemy 100
    "AAAAAAAAAAAAAAAAAAAAAAAAA", // own 100, enemy 0
    "fffffAAAAAAAAAAAAAAAAAAAA", // own 100, enemy 50
    "fffffAAAAAAAAAAAAAAAAAAAA", // own 100, enemy 100
};
// Raids differ where fast healthy raiders face a stronger defence.
const char* const RaidGolden[] = {
    "AAAAAAAAAAAAAAAAAAAAAAAAA", // own 0, enemy 0
    "fffffffffffffffffffffffff", // own 0, enemy 50
    "fffffffffffffffffffffffff", // own 0, enemy 100
    "AAAAAAAAAAAAAAAAAAAAAAAAA", // own 50, enemy 0
    "ffffffffAffffAfAAAAAAAAAA", // own 50, enemy 50
    "ffffffffAffffAfAAAAAAAAAA", // own 50, enemy 100
    "AAAAAAAAAAAAAAAAAAAAAAAAA", // own 100, enemy 0
    "fffAfAAAAAAAAAAAAAAAAAAAA", // own 100, enemy 50
    "fffAfAAAAAAAAAAAAAAAAAAAA", // own 100, enemy 100
};

// Speed runs fastest, so character 5 * p + s of a row belongs to the p-th power and the s-th
// speed. In the Standard row for own 50 against enemy 50, index 8 is the A at power 90 and speed
// 150; index 9, at speed 999, is f again.
TEST(FuzzyDecisionTests, TheSharedDecisionsFollowTheirGoldenTables) {
    const double health[] = {0, 50, 100};
    const double ratio[] = {0, 90, 100, 150, 999};
    const std::pair<FuzzyDecision& (*)(), const char* const*> tables[] = {{&FuzzyDecision::Standard, StandardGolden},
                                                                          {&FuzzyDecision::Raid, RaidGolden}};
    for (auto [decision, golden] : tables) {
        int row = 0;
        for (double own : health)
            for (double enemy : health) {
                std::string got;
                for (double power : ratio)
                    for (double speed : ratio)
                        got += FuzzyDecision::IsAttack(decision().Decide(own, enemy, power, speed)) ? 'A' : 'f';
                EXPECT_EQ(got, golden[row++]) << "own " << own << ", enemy " << enemy;
            }
    }
}

// Over every corner of every term (and 0 and 999) the engine agrees with
// the reference: the same answer everywhere, a decision everywhere, and a
// crisp value within what the engine's 100-step centroid costs (up to
// 0.0036 against the fine integral).
TEST(FuzzyDecisionTests, TheEngineAgreesWithAReferenceInferenceOnEveryTermCorner) {
    const double healthCorners[] = {0, 20, 30, 40, 50, 70, 80, 100};
    const double ratioCorners[] = {0, 70, 85, 90, 100, 110, 115, 150, 999};
    for (const SharedDecision& shared : Shared) {
        ReferenceMamdani reference = ReferenceOf(shared);
        for (double own : healthCorners)
            for (double enemy : healthCorners)
                for (double power : ratioCorners)
                    for (double speed : ratioCorners) {
                        const double ours = shared.Decision().Decide(own, enemy, power, speed);
                        const double expected = reference.Decide(own, enemy, power, speed);
                        ASSERT_FALSE(std::isnan(ours))
                            << shared.Name << " " << own << " " << enemy << " " << power << " " << speed;
                        ASSERT_NEAR(ours, expected, 5e-3)
                            << shared.Name << " " << own << " " << enemy << " " << power << " " << speed;
                        // Closeness alone is not enough: 29.998 and 30.001 lie within the
                        // tolerance but on different sides of the limit, and would give opposite
                        // answers.
                        ASSERT_EQ(FuzzyDecision::IsAttack(ours), FuzzyDecision::IsAttack(expected));
                    }
    }
}

// With a single rule fully on nothing is cut off, so the result is the centroid of a bare
// triangle: (0 + 15 + 30) / 3 = 15 for attack, (25 + 35 + 50) / 3 = 36.67 for flee. A moved corner
// in the outcome terms shows up here directly.
TEST(FuzzyDecisionTests, PureActivationsGiveTheTermCentroids) {
    const std::vector<std::string> none;
    FuzzyDecision attack(std::vector<std::string>{"if OwnHealth is High then Decision is Attack"}, none, none);
    EXPECT_NEAR(attack.Decide(100, 0, 0, 0), 15.0, 1e-9);
    EXPECT_TRUE(std::isnan(attack.Decide(0, 0, 0, 0))); // no rule fires
    FuzzyDecision flee(std::vector<std::string>{"if OwnHealth is High then Decision is Flee"}, none, none);
    EXPECT_NEAR(flee.Decide(100, 0, 0, 0), 110.0 / 3.0, 1e-3);
    EXPECT_FALSE(flee.Decide(100, 0, 0, 0) < 30.0);
}

TEST(FuzzyDecisionTests, OnlyNumbersBelowThirtyAttack) {
    // The limit itself does not attack. NaN gives false because every ordered comparison with it
    // is false, while minus infinity simply lies below 30.
    const std::pair<double, bool> cases[] = {{0.0, true},
                                             {15.0, true},
                                             {29.999, true},
                                             {30.0, false},
                                             {30.001, false},
                                             {NaN, false},
                                             {-std::numeric_limits<double>::infinity(), true}};
    for (auto [value, attack] : cases) EXPECT_EQ(FuzzyDecision::IsAttack(value), attack) << value;
}

// The library's min and max pass over a NaN, so a NaN rating must stop the
// decision itself.
TEST(FuzzyDecisionTests, ANaNRatingDecidesNothing) {
    const std::vector<std::string> none;
    // The "or" matters: full health alone satisfies this rule, so a maximum that passes over NaN
    // would still answer 15 with an unknown power. The call with plain numbers comes first to show
    // that the rule does fire.
    FuzzyDecision eager(
        std::vector<std::string>{"if OwnHealth is High or RelativePower is Weak then Decision is Attack"}, none, none);
    EXPECT_NEAR(eager.Decide(100, 0, 0, 0), 15.0, 1e-9);
    EXPECT_TRUE(std::isnan(eager.Decide(100, 0, NaN, 0)));
    EXPECT_TRUE(std::isnan(eager.Decide(NaN, 0, 0, 0)));
    EXPECT_FALSE(FuzzyDecision::IsAttack(eager.Decide(100, NaN, 0, NaN)));
}

TEST(FuzzyDecisionTests, ARuleTheLibraryCannotParseIsAContentErrorNamingIt) {
    const char* const bad[] = {
        "if Morale is Low then Decision is Attack",     // no such variable
        "if OwnHealth is Huge then Decision is Attack", // no such term
        "if OwnHealth is Low then Decision",            // no consequent term
        "OwnHealth is Low",                             // no if
        "",
    };
    for (const char* text : bad) {
        // Each text is tried both ways, through AddRule and through the constructor, so neither
        // may accept what the other refuses. An exception of another type is not caught here and
        // fails the test.
        FuzzyDecision decision;
        try {
            decision.AddRule(text);
            ADD_FAILURE() << "'" << text << "' parsed";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos) << e.what();
        }
        try {
            FuzzyDecision built(std::vector<std::string>{text});
            ADD_FAILURE() << "'" << text << "' built";
        } catch (const ContentError&) {
        }
    }
}

// The expected power is damage times burst, divided by the period and cut to a whole number, times
// 100; the period is burst time plus reload. One shot of 100 over 1 + 10 = 11 gives 9.09, hence
// 900 and not 909. Three shots without intervals give 300 / 11 = 27, hence 2700.
TEST(FuzzyDecisionTests, BurstsReloadsAndDamageMakeAWeaponsPower) {
    struct Case {
        int32_t Reload;
        int32_t Burst;
        std::vector<int32_t> Intervals;
        std::vector<int32_t> Damages;
        int32_t Power;
    };
    const Case cases[] = {
        {10, 1, {5}, {100}, 900},      // one shot: burst time 1, period 11
        {10, 3, {5}, {100}, 1500},     // burst time 10, period 20: 300 / 20 = 15
        {0, 3, {150}, {100}, 100},     // burst time capped at 200
        {10, 3, {}, {100}, 2700},      // no intervals: burst time 1
        {-20, 1, {5}, {100}, 10000},   // a period below 1 counts as 1
        {10, 1, {5}, {100, 50}, 1300}, // every damage warhead counts: 900 + 400
        {10, 1, {5}, {}, 0},
    };
    for (const Case& c : cases) {
        WeaponDefinition weapon;
        weapon.ReloadDelay = c.Reload;
        weapon.Burst = c.Burst;
        weapon.BurstDelays = c.Intervals;
        for (int32_t amount : c.Damages) {
            auto hit = std::make_shared<TargetDamageImpact>();
            hit->Damage = amount;
            weapon.warheads.push_back(hit);
        }
        weapon.warheads.push_back(std::make_shared<ScreenShakeImpact>()); // not a damage warhead
        EXPECT_EQ(FuzzyDecision::WeaponPower(weapon), c.Power) << c.Reload << " " << c.Burst;
    }
}

// Tanks: 400 hit points, two guns of 5000 and 1000 (the second switched
// off), speed 60. Scouts: 100 hit points, unarmed, speed 120. Crates: no
// health configuration, no weapon, no mover.
class FuzzyRatingsTest : public ::testing::Test {
protected:
    // The gun figures follow from the weapon power rule: 100 damage over a period of 1 + 1 = 2
    // gives 5000, and over 9 + 1 = 10 it gives 1000.
    FuzzyRatingsTest() {
        const Int3Position at(2048, 2048, 0);
        AddArmedKind(w_, "tank", at,
                     {HitPoints(400), MountOf(Gun(100, 1)), MountOf(Gun(100, 9), "never"),
                      std::make_shared<FireAtConfig>(), std::make_shared<SpeedOnlyMover>(60)},
                     0);
        AddArmedKind(w_, "scout", at, {HitPoints(100), std::make_shared<SpeedOnlyMover>(120)}, 0);
        AddArmedKind(w_, "crate", at, {}, 0);
        w_.Start();
    }
    // The default of -1 leaves the hit points as they are; 0 or more overwrites them. Units of
    // both groups in a comparison get the same owner, so the lists alone tell the sides apart.
    SimEntity* Make(const char* kind, int32_t hitPoints = -1) {
        SimEntity* e = w_.Described(kind, w_.enemy);
        if (hitPoints >= 0) e->Get<Health>().SetHitPoints(hitPoints);
        return e;
    }
    RulesWorld w_;
};

// Hit points are pooled before dividing: (200 + 100) / (400 + 100) = 0.6, so 60 on a scale of 100.
// Averaging the two units' shares would give 75. The crate adds to neither sum, and a group
// without any health to count rates 0, not NaN.
TEST_F(FuzzyRatingsTest, HealthIsTheCurrentShareOfTheMaximumOverUnitsWithHealth) {
    const std::vector<SimEntity*> mixed = {Make("tank", 200), Make("scout"), Make("crate")};
    const std::vector<SimEntity*> hurt = {Make("tank", 399)};
    const std::vector<SimEntity*> crates = {Make("crate"), Make("crate")};
    EXPECT_EQ(FuzzyDecision::RateHealth(mixed, 100), 60.0f);
    EXPECT_EQ(FuzzyDecision::RateHealth(mixed, 1000), 600.0f);
    EXPECT_EQ(FuzzyDecision::RateHealth(hurt, 100), 99.0f); // 99.75 truncated
    EXPECT_EQ(FuzzyDecision::RateHealth(crates, 100), 0.0f);
    EXPECT_EQ(FuzzyDecision::RateHealth({}, 100), 0.0f);
}

TEST_F(FuzzyRatingsTest, PowerAndSpeedCompareTheGroups) {
    const std::vector<SimEntity*> tanks = {Make("tank"), Make("tank")};
    const std::vector<SimEntity*> tank = {Make("tank")};
    const std::vector<SimEntity*> scout = {Make("scout")};
    const std::vector<SimEntity*> none;
    // The switched-off gun counts in full, so the rating covers what a unit carries, not what it
    // can fire at the moment.
    EXPECT_EQ(FuzzyDecision::UnitAttackPower(*tank[0]), 5000 + 1000);
    EXPECT_EQ(FuzzyDecision::UnitAttackPower(*scout[0]), 0);

    struct Case {
        const std::vector<SimEntity*>* Own;
        const std::vector<SimEntity*>* Enemies;
        float Power, Speed;
    };
    // Two tanks against one give 12000 / 6000, so 200 in power, but 60 / 60, so 100 in speed. An
    // empty enemy list outranks an empty own list: none against none rates 999, not 0.
    const Case cases[] = {
        {&tanks, &tank, 200.0f, 100.0f},                                 // the sum of power, the average of speed
        {&scout, &tank, 0.0f, 200.0f},   {&tank, &scout, 999.0f, 50.0f}, // against no power at all
        {&tank, &none, 999.0f, 999.0f},  {&none, &tank, 0.0f, 0.0f},     {&none, &none, 999.0f, 999.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FuzzyDecision::RelativePower(*c.Own, *c.Enemies), c.Power);
        EXPECT_EQ(FuzzyDecision::RelativeSpeed(*c.Own, *c.Enemies), c.Speed);
    }
}

TEST_F(FuzzyRatingsTest, GroupsWithNothingToCompareNeverAttack) {
    const std::vector<std::string> none;
    // Memberships of m and 1 - m cannot both be 0, so one of these rules fires on whatever numbers
    // come in. A refusal can then come from a NaN rating alone.
    FuzzyDecision always(std::vector<std::string>{"if OwnHealth is Low then Decision is Attack",
                                                  "if OwnHealth is not Low then Decision is Attack"},
                         none, none);
    const std::vector<SimEntity*> crates = {Make("crate")};
    const std::vector<SimEntity*> enemyCrates = {Make("crate")};
    // Both lists hold a unit, but there is no power or speed on either side, so nothing can be
    // compared. An empty enemy list is different and rates 999.
    EXPECT_TRUE(std::isnan(FuzzyDecision::RelativePower(crates, enemyCrates)));
    EXPECT_TRUE(std::isnan(FuzzyDecision::RelativeSpeed(crates, enemyCrates)));
    EXPECT_FALSE(always.Evaluate(crates, enemyCrates));

    const std::vector<SimEntity*> tank = {Make("tank")};
    const std::vector<SimEntity*> scout = {Make("scout")};
    EXPECT_TRUE(always.Evaluate(tank, scout));
}

// Evaluate gathers the ratings in one walk per group; it must decide as the
// ratings themselves do.
TEST_F(FuzzyRatingsTest, EvaluateDecidesOnTheRatings) {
    // The groups cover the special cases of the ratings: nobody, a hurt unit, a mix with a crate,
    // unarmed units and a lone crate. Pairing all five with each other and themselves gives 25
    // comparisons and reaches the 999, 0 and NaN ratings.
    const std::vector<SimEntity*> groups[] = {{},
                                              {Make("tank", 100)},
                                              {Make("tank"), Make("scout", 50), Make("crate")},
                                              {Make("scout"), Make("scout", 20)},
                                              {Make("crate")}};
    for (const auto& own : groups)
        for (const auto& enemies : groups) {
            const double decision = FuzzyDecision::Standard().Decide(
                FuzzyDecision::RateHealth(own, 100), FuzzyDecision::RateHealth(enemies, 100),
                FuzzyDecision::RelativePower(own, enemies), FuzzyDecision::RelativeSpeed(own, enemies));
            EXPECT_EQ(FuzzyDecision::Standard().Evaluate(own, enemies), FuzzyDecision::IsAttack(decision))
                << own.size() << " against " << enemies.size();
        }
}

// Against nobody the enemy health rates 0 and power and speed rate 999, which leads to attack.
// Three tanks against one rate 300 in power and attack, while one against three rates about 33 and
// flees. An empty own group rates 0 throughout and flees from a healthy tank.
TEST_F(FuzzyRatingsTest, TheSharedDecisionsRaidTheUndefendedAndFleeTheOverwhelming) {
    const std::vector<SimEntity*> tank = {Make("tank")};
    const std::vector<SimEntity*> tanks = {Make("tank"), Make("tank"), Make("tank")};
    const std::vector<SimEntity*> none;
    EXPECT_TRUE(FuzzyDecision::Raid().Evaluate(tank, none));
    EXPECT_TRUE(FuzzyDecision::Standard().Evaluate(tank, none));
    EXPECT_TRUE(FuzzyDecision::Standard().Evaluate(tanks, tank));
    EXPECT_FALSE(FuzzyDecision::Standard().Evaluate(tank, tanks));
    EXPECT_FALSE(FuzzyDecision::Standard().Evaluate(none, tank));
}

} // namespace FuzzyDecisionTests
} // namespace Veltor::Common
