// State-flag churn through conditional components, and the timed grants of
// the external flag granter.
//
// Churn: 2000 entities with 8 conditional components each (component i is
// enabled by flag "f<i>"); every tick each entity raises and lowers one flag.
// Ours tells only the components whose condition reads the flag; the
// reference keeps the same levels and re-evaluates every condition of the
// entity on each change.
//
// Timed grants: 10 000 grants with spread expiries inserted and then expired
// tick by tick, against a std::multimap keyed by expiry.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ConditionalFlagsBench {

using namespace Veltor;

constexpr int EntityCount = 2000;
constexpr int ComponentsPerEntity = 8;
constexpr int GrantCount = 10000;

// Adds no settings of its own; it exists to give the conditional base a concrete, described type
// that ChurnConfigs can fill in.
class ChurnConfig final : public ConditionalComponentConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ChurnConfig>("BenchChurnConfig").Base<ConditionalComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Does the least a conditional component can do, counting its own switches, so the measured time
// goes into flag handling and not into the component. The config is passed as a raw pointer and
// has to outlive it.
class ChurnComponent final : public ConditionalComponent {
public:
    explicit ChurnComponent(const ChurnConfig* config) : ConditionalComponent(config) {}
    int64_t Changes = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ChurnComponent>("BenchChurnComponent").Base<ConditionalComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity&) override { ++Changes; }
    void OnDisabled(SimEntity&) override { ++Changes; }
};

// Position i in this list names the flag that enables component i; the configs and both churn
// loops draw on the same names.
std::vector<std::string> FlagNames() {
    std::vector<std::string> names;
    for (int i = 0; i < ComponentsPerEntity; ++i) names.push_back("f" + std::to_string(i));
    return names;
}

std::vector<std::unique_ptr<ChurnConfig>> ChurnConfigs() {
    std::vector<std::unique_ptr<ChurnConfig>> configs;
    for (const std::string& name : FlagNames()) {
        auto c = std::make_unique<ChurnConfig>();
        // The condition is a single flag name, so it holds exactly while that flag is raised.
        c->Condition = std::make_shared<FlagExpression>(name);
        // Called only once the condition is set, since the default is worked out from it.
        c->EvaluateDefaultCondition();
        configs.push_back(std::move(c));
    }
    return configs;
}

void BM_FlagChurnOurs(benchmark::State& state) {
    // Eight configs serve all 2000 entities, 16000 components in all. They are declared before the
    // world and so are destroyed after it.
    auto configs = ChurnConfigs();
    const std::vector<std::string> names = FlagNames();
    SimulationWorld world;
    std::vector<std::shared_ptr<SimEntity>> entities;
    for (int i = 0; i < EntityCount; ++i) {
        std::vector<std::unique_ptr<Object>> parts;
        for (const auto& c : configs) parts.push_back(std::make_unique<ChurnComponent>(c.get()));
        entities.push_back(world.CreateEntityInWorld("unit", std::move(parts)));
    }
    int tick = 0;
    for (auto _ : state) {
        // Each tick takes the next flag: f0 to f7, then f0 again.
        const std::string& name = names[tick++ % ComponentsPerEntity];
        for (const auto& e : entities) {
            // The grant returns a token, and the same token takes the flag away again. Every tick
            // thus ends with the levels it began with, and the work does not drift over a long
            // run.
            int32_t token = e->GrantFlag(name);
            e->RevokeFlag(token);
        }
    }
    // One item is a raise and a lower on one entity, the same unit as in BM_FlagChurnReference.
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

// The plain form: levels in the same table, every condition re-evaluated on
// every change.
struct PlainEntity {
    StateFlagLevels Levels;
    // All conditions start as disabled because no flag is raised yet; another start value would
    // count false switches on the first change.
    std::vector<bool> Disabled = std::vector<bool>(ComponentsPerEntity, true);
    int64_t Changes = 0;
    void Change(const std::string& name, int32_t delta, const std::vector<std::unique_ptr<ChurnConfig>>& configs) {
        Levels[name] += delta;
        // Goes through all eight conditions whichever flag changed. Raising f2 evaluates eight and
        // flips only number 2, and lowering it does the same, so one raise and lower costs 16
        // evaluations for two switches.
        for (std::size_t i = 0; i < configs.size(); ++i) {
            const bool disabled = !configs[i]->Condition->Evaluate(Levels);
            if (disabled != Disabled[i]) ++Changes;
            Disabled[i] = disabled;
        }
    }
};

void BM_FlagChurnReference(benchmark::State& state) {
    auto configs = ChurnConfigs();
    const std::vector<std::string> names = FlagNames();
    std::vector<PlainEntity> entities(EntityCount);
    // Each flag is entered at level 0 up front, so the timed changes only adjust levels that
    // already exist.
    for (auto& e : entities)
        for (const std::string& name : names) e.Levels.Add(name, 0);
    int tick = 0;
    for (auto _ : state) {
        const std::string& name = names[tick++ % ComponentsPerEntity];
        for (auto& e : entities) {
            e.Change(name, 1, configs);
            e.Change(name, -1, configs);
        }
    }
    benchmark::DoNotOptimize(entities.front().Changes);
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

// Expiry offsets spread over 1..4000 ticks, the same on every run.
std::vector<int32_t> Durations() {
    std::vector<int32_t> durations;
    // A fixed start value for a linear congruential generator; its unsigned arithmetic wraps at 32
    // bits by definition, so every platform gets the same sequence.
    uint32_t x = 12345;
    for (int i = 0; i < GrantCount; ++i) {
        x = x * 1103515245u + 12345u;
        // The shift drops the lowest bits, which repeat after short periods in such a generator.
        // The remainder is 0 to 3999 and the 1 moves it to 1 to 4000; the first duration comes out
        // as 438 + 1 = 439.
        durations.push_back(static_cast<int32_t>((x >> 8) % 4000) + 1);
    }
    return durations;
}

void BM_TimedGrantsOurs(benchmark::State& state) {
    const std::vector<int32_t> durations = Durations();
    Common::ExternalFlagGranterConfig config;
    config.FlagName = "boost";
    for (auto _ : state) {
        // Every iteration needs a fresh world, since the grants are used up by the end; building
        // it is kept out of the timing. Its destruction at the end of the loop body is timed, here
        // and in the reference.
        state.PauseTiming();
        SimulationWorld world;
        std::vector<std::unique_ptr<Object>> parts;
        auto owned = std::make_unique<Common::ExternalFlagGranter>(&config);
        // Kept before ownership moves into the entity; the pointer stays good for as long as the
        // entity holds the component.
        Common::ExternalFlagGranter* granter = owned.get();
        parts.push_back(std::move(owned));
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        int source = 0;
        state.ResumeTiming();
        for (int32_t d : durations) granter->Grant(*e, &source, d, 0);
        // Runs a little past 4000, the longest duration, so that even the last grants come to
        // their end inside the loop. The frame number is set before each Tick so that the granter
        // works with the new frame.
        for (int32_t frame = 1; frame <= 4002; ++frame) {
            world.SetFrameNumber(frame);
            granter->Tick(*e);
        }
        benchmark::DoNotOptimize(granter->TimedGrants().size());
    }
    state.SetItemsProcessed(state.iterations() * GrantCount);
}

void BM_TimedGrantsReference(benchmark::State& state) {
    const std::vector<int32_t> durations = Durations();
    for (auto _ : state) {
        state.PauseTiming();
        SimulationWorld world;
        auto e = world.CreateEntityInWorld("unit", std::vector<std::unique_ptr<Object>>{});
        // A multimap is needed because expiries repeat: 10000 grants share at most 4000 different
        // values. The key is the duration itself, as if every grant were made at frame 0.
        std::multimap<int32_t, int32_t> grants;
        state.ResumeTiming();
        for (int32_t d : durations) grants.emplace(d, e->GrantFlag("boost"));
        for (int32_t frame = 1; frame <= 4002; ++frame) {
            // The range up to here holds the expiries below the current frame. A grant with key 5
            // survives frame 5 and goes at frame 6, and one with key 4000 goes at frame 4001.
            auto end = grants.lower_bound(frame);
            for (auto it = grants.begin(); it != end; ++it)
                if (e->HasFlagToken(it->second)) e->RevokeFlag(it->second);
            // Erased only after the loop has revoked the flags, because erasing would invalidate
            // the iterators it walks with.
            grants.erase(grants.begin(), end);
        }
        benchmark::DoNotOptimize(grants.size());
    }
    state.SetItemsProcessed(state.iterations() * GrantCount);
}

BENCHMARK(BM_FlagChurnOurs)->Name("ConditionalFlags.Churn/Ours");
BENCHMARK(BM_FlagChurnReference)->Name("ConditionalFlags.Churn/Reference");
BENCHMARK(BM_TimedGrantsOurs)->Name("ConditionalFlags.TimedGrants/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimedGrantsReference)->Name("ConditionalFlags.TimedGrants/Reference")->Unit(benchmark::kMillisecond);

} // namespace ConditionalFlagsBench
