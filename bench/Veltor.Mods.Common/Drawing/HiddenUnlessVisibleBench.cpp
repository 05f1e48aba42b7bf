// The render filter of 10 000 entities that are drawn only where the viewer
// sees, over a 64x64 map whose left half is in sight: each entity's
// HiddenUnlessVisible answer for the viewer. The reference asks the
// viewer's visibility layer about each entity's cell in a plain loop and
// must count the same shown entities, so the ratio shows what the
// component's stance test and place lookup add.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessVisible.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace HiddenUnlessVisibleBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t EntityCount = 10000;
constexpr int32_t MapCells = 64;

struct FilterScene {
    FilterScene() {
        w.mapSize = MapCells;
        w.bounds = "1,1,62,62";
        w.Start();
        map_ = w.World().Map();
        std::vector<MapCoord> half;
        for (int32_t y = 0; y < MapCells; ++y)
            for (int32_t x = 0; x < MapCells / 2; ++x) half.push_back(PackedCell(x, y, 0).ToMapCoord(*w.World().Map()));
        w.visibility->AddSource(this, VisionSourceKind::Vision, half);
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        for (int32_t i = 0; i < EntityCount; ++i) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<HiddenUnlessVisible>(config));
            Int3Position at(1024 + (i * 7919) % (61 * 1024), 1024 + (i * 104729) % (61 * 1024), 0);
            SimEntity* e = w.Unit(w.enemy, at, std::move(parts));
            units.push_back(e);
            filters.push_back(&e->Get<HiddenUnlessVisible>());
        }
    }

    int32_t Ours() const {
        int32_t shown = 0;
        for (std::size_t i = 0; i < units.size(); ++i) shown += filters[i]->IsShownTo(*units[i], w.viewer) ? 1 : 0;
        return shown;
    }
    int32_t Reference() const {
        int32_t shown = 0;
        const GridMap& map = *map_;
        for (const SimEntity* e : units) shown += w.visibility->IsVisible(e->Location().ToMapCoord(map)) ? 1 : 0;
        return shown;
    }

    HiddenUnlessVisibleConfig config;
    RulesWorld w;
    std::vector<SimEntity*> units;
    std::vector<const HiddenUnlessVisible*> filters;
    const GridMap* map_ = nullptr;
};

void FilterOurs(benchmark::State& state) {
    FilterScene scene;
    if (scene.Ours() != scene.Reference() || scene.Ours() == 0 || scene.Ours() == EntityCount) {
        state.SkipWithError("the filter and the plain loop disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.Ours());
}
BENCHMARK(FilterOurs)->Name("HiddenUnlessVisibleFilter/Ours")->Unit(benchmark::kMicrosecond);

void FilterReference(benchmark::State& state) {
    FilterScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Reference());
}
BENCHMARK(FilterReference)->Name("HiddenUnlessVisibleFilter/Reference")->Unit(benchmark::kMicrosecond);

} // namespace HiddenUnlessVisibleBench
