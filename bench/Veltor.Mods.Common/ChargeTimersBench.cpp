// The charge timers of 8 participants, 30 timers each, 4 sources per timer
// (960 entities, each with one ability). ChargeTimers/Ours ticks every
// participant's manager once per iteration; ChargeTimers/Reference does the
// same decrements over a flat array of timers, each with the enabled and
// paused states of its four sources. The charges are long enough that
// every timer decrements throughout.
//
// Both ours report "allocs", the heap allocations per iteration (the goal
// is none): ChargeTimers/Ours for the ticks, ChargeTimersOf for a walk of
// TimersOf over every entity.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/PlainAbility.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ChargeTimersBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int ParticipantCount = 8;
constexpr int TimerCount = 30;
constexpr int SourceCount = 4;

class ChargeScene {
public:
    ChargeScene() {
        ReadOnlyLookup::Table table;
        for (int i = 0; i < TimerCount; ++i) {
            auto config = std::make_shared<Veltor::Common::Testing::PlainAbilityConfig>();
            config->CommandName = "Ability" + std::to_string(i);
            config->ChargeTicks = ChargedAbilityConfig::MaxChargeTicks;
            config->EvaluateDefaultConditions();
            const std::string name = "caster" + std::to_string(i);
            table.Set(name, EntityDescriptor::FromConfigs(name, {config}));
        }
        descriptors_ = std::make_unique<ReadOnlyLookup>(table);
        world_.UseEntityDescriptors(descriptors_.get());
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int p = 0; p < ParticipantCount; ++p) {
            ParticipantSetup setup;
            setup.InternalName = "Multi" + std::to_string(p);
            setup.OwnMask = uint64_t{1} << p;
            all.push_back(std::make_unique<ParticipantObject>(world_, setup));
        }
        std::vector<ParticipantObject*> participants;
        for (auto& p : all) participants.push_back(p.get());
        world_.SetParticipants(std::move(all), participants.front());
        for (ParticipantObject* participant : participants) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<ChargeTimerManager>(world_));
            SimEntity& own = participant->BuildParticipantEntity(std::move(parts));
            managers_.push_back(&own.Get<ChargeTimerManager>());
            owners_.push_back(&own);
        }
        for (ParticipantObject* participant : participants)
            for (int i = 0; i < TimerCount; ++i)
                for (int s = 0; s < SourceCount; ++s) {
                    TypeIndexedSet inits;
                    inits.Add(std::make_shared<OwnerInit>(*participant));
                    entities_.push_back(world_.CreateEntity(true, "caster" + std::to_string(i), inits));
                }
    }

    void Tick() {
        for (std::size_t i = 0; i < managers_.size(); ++i) managers_[i]->Tick(*owners_[i]);
    }
    // Each entity asks its own participant's manager.
    int64_t WalkTimersOf() {
        int64_t found = 0;
        for (std::size_t i = 0; i < entities_.size(); ++i) {
            const ChargeTimerManager& manager = *managers_[i / (TimerCount * SourceCount)];
            for (const ChargeTimer& timer : manager.TimersOf(*entities_[i])) found += timer.Remaining() & 1;
        }
        return found;
    }
    int32_t FirstRemaining() const { return managers_.front()->Timers().At(0).second->Remaining(); }

private:
    std::unique_ptr<ReadOnlyLookup> descriptors_; // outlives the world
    SimulationWorld world_;
    std::vector<ChargeTimerManager*> managers_;
    std::vector<SimEntity*> owners_;
    std::vector<std::shared_ptr<SimEntity>> entities_;
};

void ChargeTimersOurs(benchmark::State& state) {
    ChargeScene scene;
    int64_t allocated = 0;
    for (auto _ : state) {
        const int64_t before = VeltorBench::AllocationsSoFar();
        scene.Tick();
        allocated += VeltorBench::AllocationsSoFar() - before;
    }
    benchmark::DoNotOptimize(scene.FirstRemaining());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ChargeTimersOurs)->Name("ChargeTimers/Ours");

// The same per-tick work over plain data: every timer with its sources'
// states, the reset while every source is disabled, the hold while every
// one is paused, and the clamped decrement.
struct FlatTimer {
    std::array<bool, SourceCount> Disabled{};
    std::array<bool, SourceCount> Paused{};
    int32_t ChargeTicks = ChargedAbilityConfig::MaxChargeTicks;
    int32_t Remaining = ChargedAbilityConfig::MaxChargeTicks * 100;
    bool Active = false;
    bool HasEnabledSource = false;
};

void ChargeTimersReference(benchmark::State& state) {
    std::vector<FlatTimer> timers(ParticipantCount * TimerCount);
    for (auto _ : state) {
        for (FlatTimer& t : timers) {
            t.HasEnabledSource = std::any_of(t.Disabled.begin(), t.Disabled.end(), [](bool d) { return !d; });
            if (!t.HasEnabledSource) t.Remaining = t.ChargeTicks * 100;
            if (!t.HasEnabledSource) {
                t.Active = false;
                continue;
            }
            t.Active = std::any_of(t.Paused.begin(), t.Paused.end(), [](bool p) { return !p; });
            if (!t.Active) continue;
            if (t.Remaining >= 1) t.Remaining = std::clamp(t.Remaining - 100, 0, t.ChargeTicks * 100);
        }
        benchmark::DoNotOptimize(timers.data());
    }
}
BENCHMARK(ChargeTimersReference)->Name("ChargeTimers/Reference");

void ChargeTimersOf(benchmark::State& state) {
    ChargeScene scene;
    int64_t allocated = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const int64_t before = VeltorBench::AllocationsSoFar();
        found += scene.WalkTimersOf();
        allocated += VeltorBench::AllocationsSoFar() - before;
    }
    benchmark::DoNotOptimize(found);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ChargeTimersOf);

} // namespace ChargeTimersBench
