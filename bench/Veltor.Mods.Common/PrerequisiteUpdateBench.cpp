// The prerequisite registry of one participant: 400 providers of 40 names,
// 150 watched entries of three marked names each; one Update, then a burst
// of 100 arrivals of providers, each of which re-evaluates every entry at
// once. The reference counts the same names in a std::unordered_map with a
// plain loop over the same providers and evaluates the same entries, so the
// ratio is the cost of gathering through the world's registry.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace PrerequisiteUpdateBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int ProviderCount = 400;
constexpr int EntryCount = 150;
constexpr int ArrivalCount = 100;
constexpr int NameCount = 40;

// Wraps at NameCount, so 41 gives "type1".
std::string TypeName(int i) { return "type" + std::to_string(i % NameCount); }

// Entry 0 gets "type0", "!type3" and "~type1". The lists repeat every 40 entries, so the 150
// entries share 40 different ones.
std::vector<std::string> EntryNames(int i) {
    return {TypeName(i), "!" + TypeName(i * 7 + 3), "~" + TypeName(i * 13 + 41)};
}

// Adds every kind of notice to one number, which gives both benchmarks a result to hand to
// DoNotOptimize.
struct Counter final : EntryRegistryListener {
    int64_t Heard = 0;
    void SwitchOn(const std::string&) override { ++Heard; }
    void SwitchOff(const std::string&) override { ++Heard; }
    void Hidden(const std::string&) override { ++Heard; }
    void Shown(const std::string&) override { ++Heard; }
};

void BM_PrerequisiteOurs(benchmark::State& state) {
    ReadOnlyLookup::Table table;
    // Twice as many types as names offered, so that arrivals change the counts.
    for (int i = 0; i < 2 * NameCount; ++i) {
        auto source = std::make_shared<PrerequisiteSourceConfig>();
        source->Name = TypeName(i);
        const std::string name = "provider" + std::to_string(i);
        // Providers 40 apart offer the same name: "provider0" and "provider40" both give "type0".
        table.Set(name, EntityDescriptor::FromConfigs(name, {source}));
    }
    ReadOnlyLookup descriptors(table);
    SimulationWorld world;
    world.UseEntityDescriptors(&descriptors);
    std::vector<std::unique_ptr<ParticipantObject>> all;
    ParticipantSetup setup;
    setup.OwnMask = 1;
    all.push_back(std::make_unique<ParticipantObject>(world, setup));
    // Taken before the vector is moved into the world, which leaves the object itself in place.
    ParticipantObject* owner = all[0].get();
    world.SetParticipants(std::move(all), owner);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<PrerequisiteRegistry>(world));
    // The registry was moved into the participant's entity together with the parts, so it is
    // fetched back by type.
    PrerequisiteRegistry& registry = owner->BuildParticipantEntity(std::move(parts)).Get<PrerequisiteRegistry>();
    auto make = [&](int i, bool addToWorld) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        return world.CreateEntity(addToWorld, "provider" + std::to_string(i % (2 * NameCount)), inits);
    };
    std::vector<std::shared_ptr<SimEntity>> kept;
    // 400 providers over 80 types make five of each type, and so ten for each name.
    for (int i = 0; i < ProviderCount; ++i) kept.push_back(make(i, true));
    // Built once, so that only their arrival is timed.
    std::vector<std::shared_ptr<SimEntity>> arrivals;
    // The index steps by 3 and wraps at 80, so arrival 27 is "provider2". The reference uses the
    // same formula, and the two must stay alike.
    for (int i = 0; i < ArrivalCount; ++i) arrivals.push_back(make(i * 3 + 1, false));
    Counter counter;
    for (int i = 0; i < EntryCount; ++i) registry.Add("entry" + std::to_string(i), EntryNames(i), 0, counter);
    for (auto _ : state) {
        registry.Update();
        for (auto& e : arrivals) world.AddEntity(*e);
        state.PauseTiming();
        // Takes the arrivals out again off the clock, so each iteration starts from the same 400
        // providers.
        for (auto& e : arrivals) world.RemoveEntity(*e);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(counter.Heard);
}

// Remembers the last result of an entry, so that a notice is counted only when a flag changes.
struct PlainEntry {
    std::string Key;
    std::vector<std::string> Names;
    bool Available = false;
    bool Hidden = false;
};

// Drops each '~' first, so a '!' is recognised in "!type3" as well as in "~!type3". With type3
// owned, "!type3" compares true with true and is not met. Testing for the key is enough, because
// the map is rebuilt with counts of at least one.
bool PlainMet(const std::string& name, const std::unordered_map<std::string, int>& owned) {
    std::string plain;
    for (char c : name)
        if (c != '~') plain += c;
    const bool negate = !plain.empty() && plain[0] == '!';
    std::erase(plain, '!');
    return owned.contains(plain) != negate;
}

void BM_PrerequisiteReference(benchmark::State& state) {
    std::vector<std::string> offered;
    for (int i = 0; i < ProviderCount; ++i) offered.push_back(TypeName(i % (2 * NameCount)));
    std::vector<PlainEntry> entries;
    for (int i = 0; i < EntryCount; ++i) entries.push_back({"entry" + std::to_string(i), EntryNames(i)});
    Counter counter;
    // Recounts everything from scratch. The 400 providers already cover all 40 names, so the "!"
    // name of every entry fails and no flag changes; the time goes into counting and evaluating,
    // not into notices.
    auto update = [&] {
        std::unordered_map<std::string, int> owned;
        for (const std::string& name : offered) owned[name] += 1;
        for (PlainEntry& e : entries) {
            bool met = true;
            bool hidden = false;
            for (const std::string& n : e.Names) {
                // Evaluated for all three names even after one has failed, since a later '~' name
                // can still hide the entry.
                const bool m = PlainMet(n, owned);
                met = met && m;
                hidden = hidden || (n[0] == '~' && !m);
            }
            if (met != e.Available) counter.SwitchOn(e.Key);
            if (hidden != e.Hidden) counter.Hidden(e.Key);
            e.Available = met;
            e.Hidden = hidden;
        }
    };
    for (auto _ : state) {
        update();
        for (int i = 0; i < ArrivalCount; ++i) {
            offered.push_back(TypeName((i * 3 + 1) % (2 * NameCount)));
            // Once per arrival, to match a registry that reacts to each one. With the update
            // before the burst that makes 101 passes over 450 names, or 45450 checks per
            // iteration.
            update();
        }
        state.PauseTiming();
        // Cuts off the arrivals and keeps the original 400. The vector keeps its capacity, so
        // later iterations append without reallocating.
        offered.resize(ProviderCount);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(counter.Heard);
}

BENCHMARK(BM_PrerequisiteOurs)->Name("PrerequisiteUpdate/Ours");
BENCHMARK(BM_PrerequisiteReference)->Name("PrerequisiteUpdate/Reference");

} // namespace PrerequisiteUpdateBench
