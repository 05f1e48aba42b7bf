// Per-move cost of the terrain flag: 2000 entities on a 64x64 map whose
// eastern half is rock, each stepping one cell east (wrapping) per
// iteration and checking its terrain, the flag held on rock. The reference
// reads the same terrain names and raises the same flags on plain data, so
// the ratio is the overhead of the component.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Mods.Common/Flags/TerrainTypeFlag.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TerrainFlagBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

// Measures what it costs to keep a terrain-dependent flag up to date, once through the component
// and once through a hand-written loop. Each case builds its own TerrainScene, then on every
// iteration writes new places straight into the entities' Spot parts and reacts to the terrain
// found there. Both take their places from the same function, so the entities walk the same paths.
// The scene keeps raw pointers to entities and parts made through its world, so these must not be
// used after the scene is gone.
constexpr int EntityCount = 2000;

struct TerrainScene {
    TerrainScene() {
        w.mapSize = 64;
        w.bounds = "1,1,62,62";
        w.cells.tileOf = [](int32_t u, int32_t) { return u >= 32 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); };
        w.Start();
        config.FlagName = "rocky";
        config.TerrainTypes = {"Rock"};
        for (int i = 0; i < EntityCount; ++i) {
            std::vector<std::unique_ptr<Object>> parts;
            auto flag = std::make_unique<TerrainTypeFlag>(config, std::vector<std::string>{});
            // The pointer is taken before the move, which hands over ownership but leaves the part
            // at the same address.
            flags.push_back(flag.get());
            parts.push_back(std::move(flag));
            SimEntity* e = w.Unit(w.viewer, At(i, 0), std::move(parts));
            units.push_back(e);
            spots.push_back(&e->Get<Spot>());
        }
    }
    // Unit i's place after `step` steps east.
    static Int3Position At(int i, int step) {
        // The remainder keeps x within 1 to 62, the span of the bounds. Unit 0 starts at x = 1,
        // reaches the rock at step 31 (x = 32) and is back at x = 1 at step 62.
        const int32_t x = 1 + (i * 7 + step) % 62;
        const int32_t y = 1 + (i * 13) % 62;
        // A cell is 1024 units wide and 512 is its middle, so cell 1 gives 1536.
        return Int3Position(x * 1024 + 512, y * 1024 + 512, 0);
    }

    RulesWorld w;
    TerrainTypeFlagConfig config;
    std::vector<SimEntity*> units;
    std::vector<Spot*> spots;
    std::vector<TerrainTypeFlag*> flags;
};

void BM_TerrainFlagOurs(benchmark::State& state) {
    TerrainScene scene;
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < EntityCount; ++i) {
            scene.spots[static_cast<std::size_t>(i)]->at = TerrainScene::At(i, step);
            // The place has to be written before this call: both cells passed are the same default
            // value, so they say nothing about the move.
            scene.flags[static_cast<std::size_t>(i)]->PositionChanged(*scene.units[static_cast<std::size_t>(i)],
                                                                      PackedCell(), PackedCell());
        }
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}
BENCHMARK(BM_TerrainFlagOurs)->Name("TerrainFlagMove/Ours")->Unit(benchmark::kMicrosecond);

void BM_TerrainFlagReference(benchmark::State& state) {
    TerrainScene scene;
    const GridMap& map = *scene.w.World().Map();
    const MapTileSet& tiles = map.Rules()->TileSet();
    struct Plain {
        std::string last;
        // Below zero means that no flag is held.
        int32_t token = -1;
    };
    std::vector<Plain> plain(EntityCount);
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < EntityCount; ++i) {
            const auto n = static_cast<std::size_t>(i);
            scene.spots[n]->at = TerrainScene::At(i, step);
            SimEntity& e = *scene.units[n];
            const PackedCell cell = e.Location();
            if (!map.Contains(cell)) continue;
            std::string name(tiles.TerrainTypeName(map.TerrainTypeIndexOfCell(cell)));
            // A unit that stays on its terrain stops here. It gets past this line twice in 62
            // steps, on entering the rock and on wrapping back to x = 1.
            if (name == plain[n].last) continue;
            if (scene.config.TerrainTypes.contains(name)) {
                if (plain[n].token < 0) plain[n].token = e.GrantFlag("plain-rocky");
            } else if (plain[n].token >= 0) {
                e.RevokeFlag(plain[n].token);
                plain[n].token = -1;
            }
            plain[n].last = std::move(name);
        }
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}
BENCHMARK(BM_TerrainFlagReference)->Name("TerrainFlagMove/Reference")->Unit(benchmark::kMicrosecond);

} // namespace TerrainFlagBench
