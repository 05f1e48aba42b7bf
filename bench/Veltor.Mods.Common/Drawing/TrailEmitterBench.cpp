// 2000 moving entities over 100 ticks, each leaving a trail sprite on every
// tick: the trail emitters ticked by the world, against a plain loop over
// the entities that makes the same tests (moved, interval, cell on the map,
// next offset) and queues the same end-of-frame spawns, the floor of the
// component's tick. Both worlds tick their (spot) entities alike; neither
// shows sprites, so the spawns are queued and run but make no effect.

#if __has_include("TestSupport/Graphics/CountedSequences.h") && __has_include("TestSupport/Graphics/TestFrames.h")

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/TrailEmitter.h"
#include "Veltor.Mods.Common/Effects/AnimationSpawnTask.h"

#include "BenchWorld.h"
#include "ShownBenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace TrailEmitterBenchDetail {

using namespace Veltor;
using Veltor::Common::AnimationSpawnSettings;
using Veltor::Common::TrailEmitterConfig;

constexpr int32_t Entities = 2000;
// One iteration runs 100 ticks over 2000 entities, so it counts as 200,000 items.
constexpr int32_t Ticks = 100;

class Spot final : public Object, public PositionSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("TrailBenchSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Derives the cell from the position by dropping the low ten bits, which makes a cell 1024
    // units wide: X = 2500 lies in cell column 2.
    PackedCell Location() const override { return PackedCell(at.X >> 10, at.Y >> 10, 0); }
    Int3Position CenterPosition() const override { return at; }
    Int3Position at{};
};

struct TrailBench : VeltorBench::ShownBenchWorld {
    explicit TrailBench(bool withTrails)
        : ShownBenchWorld({{"unit", EntityDescriptor::FromConfigs("unit", Configs(withTrails))}},
                          "fx:\n    puff:\n        Length: 3\n") {
        for (int32_t i = 0; i < Entities; ++i) {
            std::shared_ptr<SimEntity> entity = World().CreateEntity(true, "unit", TypeIndexedSet{});
            // X starts between 1024 and 51,023 and Y between 1024 and 61,023. The narrower X range
            // leaves room on the side towards which Move pushes the entities.
            entity->Get<Spot>().at = Int3Position(1024 + (i * 389) % 50000, 1024 + (i * 211) % 60000, 0);
            // A borrowed pointer into the entity, which stays alive through the shared pointer
            // stored next. It spares Move and the plain loop a component look-up per entity.
            spots.push_back(&entity->Get<Spot>());
            entities.push_back(std::move(entity));
        }
    }
    ~TrailBench() { Dispose(); }

    // Static because its result is needed for the base class constructor, before any member of
    // this object exists.
    static std::vector<std::shared_ptr<ComponentConfig>> Configs(bool withTrails) {
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<VeltorBench::BenchConfig<Spot>>()};
        // Without trails the entities carry just the position component, so the plain loop can do
        // the trail work itself without it being done twice.
        if (withTrails) {
            auto trail = std::make_shared<TrailEmitterConfig>();
            trail->Image = "fx";
            trail->Sequences = {"puff"};
            // Two offsets, matching the modulus 2 with which the plain loop steps its index. Both
            // places have to change together.
            trail->Offsets = {Int3Offset(0, 0, 0), Int3Offset(64, 0, 0)};
            configs.push_back(trail);
        }
        return configs;
    }
    void Move() {
        // Moves every entity by 8 units, so crossing a 1024-unit cell takes 128 ticks. Positions
        // are not reset between iterations; each iteration adds 800 to X.
        for (Spot* spot : spots) spot->at.X += 8;
    }

    std::vector<Spot*> spots;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

void BM_TrailEmitters(benchmark::State& state) {
    TrailBench bench(true);
    for (auto _ : state) {
        for (int32_t t = 0; t < Ticks; ++t) {
            // Moving comes before the tick, so the emitters find a new position in each tick.
            bench.Move();
            bench.World().Tick();
        }
    }
    state.SetItemsProcessed(state.iterations() * Entities * Ticks);
}

// The trail's state per entity, stepped by hand.
void BM_PlainTrailLoop(benchmark::State& state) {
    TrailBench bench(false);
    struct Trail {
        Int3Position Last;
        int32_t Counter = 0;
        int32_t OffsetIndex = 0;
    };
    std::vector<Trail> trails(Entities);
    // Starts from the current positions, so the first Move already makes every entity differ from
    // its last recorded place.
    for (int32_t i = 0; i < Entities; ++i) trails[i].Last = bench.spots[i]->at;
    // Built once before timing starts and passed to every spawn, so setting up the strings is not
    // measured per entity.
    AnimationSpawnSettings settings;
    settings.Image = "fx";
    settings.Sequences = {"puff"};
    const GridMap& map = *bench.World().Map();
    for (auto _ : state) {
        for (int32_t t = 0; t < Ticks; ++t) {
            bench.Move();
            for (int32_t i = 0; i < Entities; ++i) {
                Trail& trail = trails[i];
                const Int3Position centre = bench.spots[i]->at;
                // The counter advances just for entities that have moved, because the second test
                // is skipped otherwise. It goes from 0 to 1, which is not below zero, so a moved
                // entity passes at once: an interval of zero.
                if (centre == trail.Last || ++trail.Counter < 0) continue;
                const PackedCell cell = map.CellOfPosition(centre);
                // Off the map the state stays as it is: the last position is not updated and the
                // counter is not reset.
                if (!map.Contains(cell)) continue;
                // Steps before use, so the index runs 1, 0, 1 and so on.
                trail.OffsetIndex = (trail.OffsetIndex + 1) % 2;
                // The spawn is placed at the centre of the cell, not at the entity's exact
                // position. It is queued here, ahead of the world tick that closes this round.
                bench.World().AddFrameEndTask(Common::SpawnAnimationTask(settings, map.CellCentre(cell),
                                                                         TurnAngle::Zero, nullptr, &ProcessRandom()));
                trail.Last = centre;
                trail.Counter = 0;
            }
            // Called once per round, after all entities have been stepped, just as in the emitter
            // benchmark.
            bench.World().Tick();
        }
    }
    state.SetItemsProcessed(state.iterations() * Entities * Ticks);
}

BENCHMARK(BM_TrailEmitters)->Name("TrailEmitter.Tick.TwoThousandMoving/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTrailLoop)->Name("TrailEmitter.Tick.TwoThousandMoving/Reference")->Unit(benchmark::kMillisecond);

} // namespace TrailEmitterBenchDetail

#endif
