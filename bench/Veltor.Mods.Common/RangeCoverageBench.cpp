// One tick of 1000 range-covering entities that each move 40 units: the
// coverage component's move check, which refreshes an entity's cells only
// when it left its anchor cell or went farther than the move threshold,
// against refreshing every entity every tick (what the check saves).

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Visibility/RangeCoverageComponent.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace RangeCoverageBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t EntityCount = 1000;

class CoverageConfig final : public RangeCoverageComponentConfig {};

// Counts the cells it is handed, as a derived component would use them.
class CellCounter final : public RangeCoverageComponent {
public:
    explicit CellCounter(const RangeCoverageComponentConfig* config) : RangeCoverageComponent(config) {}
    int64_t handed = 0;

protected:
    void RemoveFromParticipant(SimEntity&, ParticipantObject&) override {}
    void AddToParticipant(SimEntity&, ParticipantObject&, const std::vector<PackedCell>& cells) override {
        handed += static_cast<int64_t>(cells.size());
    }
};

struct CoverageScene {
    CoverageScene() {
        config.Range = WorldLength(3 * 1024);
        w.mapSize = 64;
        w.bounds = "1,1,62,62";
        w.Start();
        for (int32_t i = 0; i < EntityCount; ++i) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<CellCounter>(&config));
            const Int3Position at(2048 + (i * 7919) % (58 * 1024), 2048 + (i * 104729) % (58 * 1024), 0);
            SimEntity* e = w.Unit(w.viewer, at, std::move(parts));
            units.push_back(e);
            spots.push_back(&e->Get<Spot>());
            counters.push_back(&e->Get<CellCounter>());
        }
    }
    // Every entity a step along X, wrapping inside the playable area.
    void Move() {
        for (Spot* spot : spots) {
            spot->at.X += 40;
            if (spot->at.X > 60 * 1024) spot->at.X = 2048;
        }
    }

    RulesWorld w;
    CoverageConfig config;
    std::vector<SimEntity*> units;
    std::vector<Spot*> spots;
    std::vector<CellCounter*> counters;
};

void BM_CoverageCheckMoved(benchmark::State& state) {
    CoverageScene scene;
    for (auto _ : state) {
        scene.Move();
        for (size_t i = 0; i < scene.units.size(); ++i) scene.counters[i]->CheckMoved(*scene.units[i]);
    }
    benchmark::DoNotOptimize(scene.counters[0]->handed);
    state.SetItemsProcessed(state.iterations() * EntityCount);
}
BENCHMARK(BM_CoverageCheckMoved)->Name("RangeCoverageComponent.CheckMoved/Ours");

void BM_CoverageRefreshEveryTick(benchmark::State& state) {
    CoverageScene scene;
    for (auto _ : state) {
        scene.Move();
        for (size_t i = 0; i < scene.units.size(); ++i) scene.counters[i]->Refresh(*scene.units[i]);
    }
    benchmark::DoNotOptimize(scene.counters[0]->handed);
    state.SetItemsProcessed(state.iterations() * EntityCount);
}
BENCHMARK(BM_CoverageRefreshEveryTick)->Name("RangeCoverageComponent.CheckMoved/Reference");

} // namespace RangeCoverageBench
