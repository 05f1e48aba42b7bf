// A participant's live set of its entities of two kinds over 10 000
// entities, with 1 % of them replaced every tick: the tracker follows the
// world's added and removed notices, the reference rebuilds the set by a
// scan of every entity each tick. Both must hold the same entities.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Helpers/LiveFilteredSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace NamedEntityTrackerBench {

constexpr int EntityCount = 10000;
// 100 entities per tick.
constexpr int ChurnPerTick = EntityCount / 100;
// Both the tracker and Scan take their kinds from here, which the final comparison depends on.
const std::vector<std::string> TrackedKinds = {"tank", "jeep"};

// Holds the world and a parallel list of its entities. The constructor and Churn are the places
// that add or remove, and both keep the list in step, so Scan can walk the list instead of the
// world.
class ChurningWorld {
public:
    ChurningWorld() {
        for (const char* kind : {"tank", "jeep", "rock"})
            table_.Add(kind, Veltor::EntityDescriptor::FromConfigs(kind, {}));
        rules_ = std::make_unique<Veltor::ReadOnlyLookup>(table_);
        // The world gets a bare pointer to the lookup, and it needs the lookup before the first
        // entity is created by kind name.
        world_.UseEntityDescriptors(rules_.get());
        std::vector<std::unique_ptr<Veltor::ParticipantObject>> all;
        for (const char* name : {"mine", "theirs"}) {
            Veltor::ParticipantSetup setup;
            setup.InternalName = name;
            all.push_back(std::make_unique<Veltor::ParticipantObject>(world_, setup));
        }
        // Taken before the vector is moved away. Moving the owning pointers leaves the objects
        // where they are, so these stay valid.
        mine_ = all[0].get();
        theirs_ = all[1].get();
        world_.SetParticipants(std::move(all), mine_);
        for (int i = 0; i < EntityCount; ++i) Spawn();
    }
    Veltor::SimulationWorld& World() noexcept { return world_; }
    const Veltor::ParticipantObject* Mine() const noexcept { return mine_; }

    // Replaces ChurnPerTick entities picked by a fixed sequence.
    void Churn() {
        for (int i = 0; i < ChurnPerTick; ++i) {
            // The unsigned product wraps at 32 bits by design. From the start value 7 the first
            // result is 3429651764; shifted by 8 it is 13397077, and modulo 10000 entities it
            // picks index 7077. The shift drops the low bits, which repeat quickly in such a
            // generator.
            next_ = next_ * 1103515245u + 12345u;
            const std::size_t at = (next_ >> 8) % live_.size();
            world_.RemoveEntity(*live_[at]);
            // The last entry fills the hole, so removal does not shift the list. RemoveEntity must
            // come first, because this assignment gives up the list's hold on the entity.
            live_[at] = live_.back();
            live_.pop_back();
            Spawn();
        }
    }
    // The reference: every entity of the world tested each time.
    std::set<const Veltor::SimEntity*> Scan() const {
        std::set<const Veltor::SimEntity*> found;
        // Rebuilt at each call, so it is part of the reference's time.
        const std::set<std::string> names(TrackedKinds.begin(), TrackedKinds.end());
        for (const auto& e : live_)
            if (e->Owner() == mine_ && Veltor::Common::IsNamedKind(*e, names)) found.insert(e.get());
        return found;
    }

private:
    void Spawn() {
        static const char* kinds[] = {"tank", "jeep", "rock"};
        Veltor::TypeIndexedSet inits;
        // Owners alternate and kinds go round in threes, so the pattern repeats every six spawns.
        // Numbers 0 (tank) and 4 (jeep) of each six are tracked ones of mine_, which makes 3333 of
        // the first 10000.
        Veltor::ParticipantObject* owner = (spawned_ % 2 == 0) ? mine_ : theirs_;
        auto init = std::make_shared<Veltor::OwnerInit>(*owner);
        init->Initialize(*owner);
        inits.Add(init);
        live_.push_back(world_.CreateEntityInWorld(kinds[spawned_ % 3], inits));
        ++spawned_;
    }

    // The table and the lookup are declared before the world so that they are destroyed after it.
    Veltor::ReadOnlyLookup::Table table_;
    std::unique_ptr<Veltor::ReadOnlyLookup> rules_;
    Veltor::SimulationWorld world_;
    Veltor::ParticipantObject* mine_ = nullptr;
    Veltor::ParticipantObject* theirs_ = nullptr;
    std::vector<std::shared_ptr<Veltor::SimEntity>> live_;
    uint32_t next_ = 7;
    int spawned_ = 0;
};

void NamedEntityTracker_Ours(benchmark::State& state) {
    ChurningWorld world;
    // Created after the world is filled, so it must also take in entities that were there before
    // it.
    Veltor::Common::OwnedKindSet tracker(world.World(), TrackedKinds, world.Mine());
    for (auto _ : state) {
        world.Churn();
        benchmark::DoNotOptimize(tracker.Items().size());
    }
    // Copied into a set ordered by pointer, so the comparison ignores the order in which the
    // tracker keeps its items. It runs after the timed loop.
    const std::set<const Veltor::SimEntity*> tracked(tracker.Items().begin(), tracker.Items().end());
    if (tracked != world.Scan()) state.SkipWithError("The tracker's set differs from a scan of the world.");
    tracker.Dispose();
}

void NamedEntityTracker_Reference(benchmark::State& state) {
    ChurningWorld world;
    for (auto _ : state) {
        // The same churn is timed in both benchmarks, so their ratio understates the difference
        // between tracking and scanning.
        world.Churn();
        benchmark::DoNotOptimize(world.Scan().size());
    }
}

BENCHMARK(NamedEntityTracker_Ours)->Name("NamedEntityTracker/Ours");
BENCHMARK(NamedEntityTracker_Reference)->Name("NamedEntityTracker/Reference");

} // namespace NamedEntityTrackerBench
