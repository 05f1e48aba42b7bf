// A million hits through an entity's Health, with three damage modifiers
// (one of them 100, which leaves the product alone) and four damage
// listeners, against the plain form of the same work: an int64
// multiply-divide of the amount and four direct calls.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Health/Health.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace HealthDamageBench {

using namespace Veltor;
using namespace Veltor::Common;

// Measures what the modifier and listener interfaces add to a hit. The first benchmark builds one
// entity from a Health, three Modifiers and four Counters and sends every hit through ApplyDamage;
// the second does the arithmetic and the listener calls inline on local variables. Both start each
// iteration from 2000000000 hit points and report single hits as items, so their rates compare
// directly.
constexpr int Hits = 1000000;
constexpr int32_t Amount = 100;

class Modifier final : public Object, public DamageModifier {
public:
    explicit Modifier(int32_t percent) : percent_(percent) {}
    int32_t DamagePercent(SimEntity*, const DamageRecord&) override { return percent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Modifier>("BenchDamageModifier").Interface<DamageModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

// Adds up the damage it is told of, in 64 bits so that the sum keeps growing over many iterations
// without overflow.
class Counter final : public Object, public DamageListener {
public:
    void OnDamaged(SimEntity&, const DamageEvent& event) override { Total += event.Damage.Amount(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Counter>("BenchDamageCounter").Interface<DamageListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int64_t Total = 0;
};

void BM_Health(benchmark::State& state) {
    HealthConfig config;
    // Large enough to outlast an iteration and still within int32: at 99 points a hit, a million
    // hits take 99000000.
    config.HitPoints = 2000000000;
    SimulationWorld world;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Health>(&config, nullptr));
    for (int32_t percent : {110, 100, 90}) parts.push_back(std::make_unique<Modifier>(percent));
    for (int i = 0; i < 4; ++i) parts.push_back(std::make_unique<Counter>());
    std::shared_ptr<SimEntity> unit = world.CreateEntityInWorld("unit", std::move(parts));
    Health& health = unit->Get<Health>();
    const DamageRecord hit({}, Amount);
    for (auto _ : state) {
        // Without this refill the pool would run dry after about twenty iterations, and later hits
        // would no longer measure the same work.
        health.SetHitPoints(config.HitPoints);
        for (int i = 0; i < Hits; ++i) unit->ApplyDamage(nullptr, hit);
        benchmark::DoNotOptimize(health.HitPoints());
    }
    state.SetItemsProcessed(state.iterations() * Hits);
}
BENCHMARK(BM_Health)->Name("HealthApplyDamage/Ours")->Unit(benchmark::kMillisecond);

// Kept out of line so that the four calls per hit really happen instead of being folded into the
// loop.
struct PlainListener {
    int64_t Total = 0;
    __attribute__((noinline)) void OnDamaged(int32_t amount) { Total += amount; }
};

void BM_Plain(benchmark::State& state) {
    PlainListener listeners[4];
    const int32_t percents[] = {110, 90};
    for (auto _ : state) {
        int32_t hitPoints = 2000000000;
        for (int i = 0; i < Hits; ++i) {
            // Makes the compiler treat hitPoints as observed on every hit, so it cannot merge the
            // million subtractions into one.
            benchmark::DoNotOptimize(hitPoints);
            int64_t amount = Amount;
            int64_t divisor = 1;
            // Multiplies everything first and divides once, so only one truncation occurs: 100 *
            // 110 * 90 = 990000, divided by 10000, gives 99. The 64-bit product leaves room for
            // larger amounts.
            for (int32_t p : percents) {
                amount *= p;
                divisor *= 100;
            }
            const auto applied = static_cast<int32_t>(amount / divisor);
            hitPoints -= applied;
            for (PlainListener& l : listeners) l.OnDamaged(applied);
        }
        benchmark::DoNotOptimize(hitPoints);
        benchmark::DoNotOptimize(listeners[0].Total);
    }
    state.SetItemsProcessed(state.iterations() * Hits);
}
BENCHMARK(BM_Plain)->Name("HealthApplyDamage/Reference")->Unit(benchmark::kMillisecond);

} // namespace HealthDamageBench
