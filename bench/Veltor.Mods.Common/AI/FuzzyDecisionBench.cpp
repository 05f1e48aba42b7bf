// The attack-or-flee decision for two groups of 50 units each. Ours is the
// whole of FuzzyDecision::Evaluate: the lock, the four ratings over the
// hundred units and the inference. The reference is the bare inference
// library's engine, built the same way with the same rules, processing the
// same four ratings (worked out once, before timing). Both must decide the
// same.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/AI/Squads/FuzzyDecision.h"
#include "Veltor.Mods.Common/Health/Health.h"

#include "Veltor.Mods.Common/AI/FuzzyUnits.h"

#include <benchmark/benchmark.h>
#include <fl/Headers.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace FuzzyDecisionBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t GroupSize = 50;

// The bare engine: the decision's variables, terms, operators and rules,
// straight through the library's interface.
std::unique_ptr<fl::Engine> BareEngine() {
    auto engine = std::make_unique<fl::Engine>();
    // Adjoining terms overlap, so one value can belong to two of them. A health of 35 is Low by
    // (40 - 35) / 20 = 0.25 and Middle by (35 - 30) / 20 = 0.25; a relative rating of 88 is 0.1 in
    // the first term and 0.2 in the second.
    auto input = [&](const char* name, double maximum, const char* t1, const char* t2, const char* t3, bool health) {
        auto* v = new fl::InputVariable(name, 0, maximum);
        if (health) {
            v->addTerm(new fl::Trapezoid(t1, 0, 0, 20, 40));
            v->addTerm(new fl::Trapezoid(t2, 30, 50, 50, 70));
            v->addTerm(new fl::Trapezoid(t3, 50, 80, 100, 100));
        } else {
            v->addTerm(new fl::Trapezoid(t1, 0, 0, 70, 90));
            v->addTerm(new fl::Trapezoid(t2, 85, 100, 100, 115));
            v->addTerm(new fl::Trapezoid(t3, 110, 150, 150, 1000));
        }
        engine->addInputVariable(v);
    };
    // The order of these four calls fixes the input indices 0 to 3 that Reference uses, so it must
    // match the order of Battle's ratings.
    input("OwnHealth", 100, "Low", "Middle", "High", true);
    input("EnemyHealth", 100, "Low", "Middle", "High", true);
    input("RelativePower", 1000, "Weak", "Even", "Strong", false);
    input("RelativeSpeed", 1000, "Slow", "Even", "Fast", false);
    auto* decision = new fl::OutputVariable("Decision", 0, 50);
    decision->addTerm(new fl::Trapezoid("Attack", 0, 15, 15, 30));
    decision->addTerm(new fl::Trapezoid("Flee", 25, 35, 35, 50));
    // With no rule fired the output is NaN. NaN is not below AttackBelow, so Reference would then
    // return false.
    decision->setDefaultValue(fl::nan);
    engine->addOutputVariable(decision);
    auto* rules = new fl::RuleBlock;
    engine->addRuleBlock(rules);
    // This sets the operators on the rule blocks and output variables the engine already holds, so
    // both are added first.
    engine->configure(new fl::Minimum, new fl::Maximum, new fl::Minimum, new fl::Maximum, new fl::Centroid(100),
                      new fl::General);
    // Parsing looks up variables and terms by name in the engine, so it comes after all of them
    // are in place.
    for (const auto* group : {&FuzzyDecision::DefaultFirstGroup(), &FuzzyDecision::DefaultSecondGroup(),
                              &FuzzyDecision::DefaultThirdGroup()})
        for (const std::string& text : *group) rules->addRule(fl::Rule::parse(text, engine.get()));
    return engine;
}

// Tanks and scouts, hurt at random, on both sides; the own side a little
// stronger, so that the decision is close.
struct Battle {
    Battle() {
        const Int3Position at(2048, 2048, 0);
        AddArmedKind(w, "tank", at,
                     {HitPoints(400), MountOf(Gun(100, 20)), MountOf(Gun(40, 5)), std::make_shared<FireAtConfig>(),
                      std::make_shared<SpeedOnlyMover>(60)},
                     0);
        AddArmedKind(w, "scout", at,
                     {HitPoints(150), MountOf(Gun(15, 3)), std::make_shared<FireAtConfig>(),
                      std::make_shared<SpeedOnlyMover>(140)},
                     0);
        w.Start();
        MtRandom random(5);
        for (int32_t i = 0; i < 2 * GroupSize; ++i) {
            // The first 50 units form the own group, held by w.enemy; the other 50 belong to
            // w.viewer.
            const bool ownSide = i < GroupSize;
            SimEntity* unit = w.Described(random.Next(3) == 0 ? "scout" : "tank", ownSide ? w.enemy : w.viewer);
            Health& health = unit->Get<Health>();
            // Own units get 60 to 100 percent of their hit points, the others 40 to 100.
            // Multiplying before dividing keeps the integer result useful: a scout at 61 percent
            // has 150 * 61 / 100 = 91.
            health.SetHitPoints(health.MaxHitPoints() * (ownSide ? 60 + random.Next(41) : 40 + random.Next(61)) / 100);
            (ownSide ? own : enemies).push_back(unit);
        }
        // Rated after every unit has its final health. The values are kept for the reference,
        // while Ours rates both groups again on each call.
        ratings[0] = FuzzyDecision::RateHealth(own, 100);
        ratings[1] = FuzzyDecision::RateHealth(enemies, 100);
        ratings[2] = FuzzyDecision::RelativePower(own, enemies);
        ratings[3] = FuzzyDecision::RelativeSpeed(own, enemies);
        engine = BareEngine();
    }

    bool Ours() { return FuzzyDecision::Standard().Evaluate(own, enemies); }
    bool Reference() {
        for (int i = 0; i < 4; ++i) engine->getInputVariable(static_cast<std::size_t>(i))->setValue(ratings[i]);
        engine->process();
        // Attack lies at the low end of the output range and Flee at the high end, so true means
        // attack.
        return engine->getOutputVariable(0)->getValue() < FuzzyDecision::AttackBelow;
    }

    RulesWorld w;
    std::vector<SimEntity*> own, enemies;
    double ratings[4] = {};
    std::unique_ptr<fl::Engine> engine;
};

Battle& TheBattle() {
    static Battle battle;
    static const bool agreed = [] {
        // Decide takes the stored ratings directly, which lets the raw outputs be compared as well
        // as the final yes or no.
        const double ours = FuzzyDecision::Standard().Decide(battle.ratings[0], battle.ratings[1], battle.ratings[2],
                                                             battle.ratings[3]);
        // Run for its side effect: the engine's output value is read on the next line and must
        // come from these ratings.
        battle.Reference();
        // The doubles are compared exactly, so a differing term, operator or centroid resolution
        // can abort here even when both sides reach the same decision. A NaN output aborts too, as
        // NaN is unequal to itself.
        if (ours != battle.engine->getOutputVariable(0)->getValue() || battle.Ours() != battle.Reference())
            std::abort();
        return true;
    }();
    (void)agreed;
    return battle;
}

void BM_FuzzyEvaluateOurs(benchmark::State& state) {
    // The first call builds the battle and checks agreement, so it stays outside the timed loop.
    Battle& b = TheBattle();
    for (auto _ : state) benchmark::DoNotOptimize(b.Ours());
}

void BM_FuzzyEvaluateReference(benchmark::State& state) {
    Battle& b = TheBattle();
    // Each pass sets the four inputs and runs the engine again; no unit is visited.
    for (auto _ : state) benchmark::DoNotOptimize(b.Reference());
}

BENCHMARK(BM_FuzzyEvaluateOurs)->Name("FuzzyDecision.Evaluate50v50/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FuzzyEvaluateReference)->Name("FuzzyDecision.Evaluate50v50/Reference")->Unit(benchmark::kMicrosecond);

} // namespace FuzzyDecisionBench
