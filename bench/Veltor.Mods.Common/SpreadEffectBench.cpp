// 10^4 drifting sprites ticked and drawn for 100 ticks in a shown world
// (each tick: the world's effect walk, the turn steps from the local
// generator, the animation step, the move and the index update; then every
// effect's draw items), against a plain loop that moves the same entries
// by fixed velocities and makes the same index updates, the floor of any
// effect that moves and stays findable on screen.

#if __has_include("TestSupport/Graphics/CountedSequences.h") && __has_include("TestSupport/Graphics/TestFrames.h")

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Effects/EffectScreenIndex.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Mods.Common/Effects/SpreadEffect.h"

#include "ShownBenchWorld.h"
#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace SpreadEffectBench {

using namespace Veltor;
using Veltor::Common::SpreadEffect;

constexpr int32_t Effects = 10000;
constexpr int32_t Ticks = 100;

struct SpreadBench : VeltorBench::ShownBenchWorld {
    SpreadBench()
        : ShownBenchWorld({{"thing", EntityDescriptor::FromConfigs("thing", {})}},
                          "fx:\n    drift:\n        Length: 8\n") {
        source = World().CreateEntity(true, "thing", TypeIndexedSet{});
    }
    ~SpreadBench() {
        World().RemoveEffectsWhere([](const WorldEffect&) { return true; });
    }

    // Effects that live longer than any run, spread over the map.
    void Populate() {
        const std::vector<std::string> names{"drift"};
        const std::vector<int32_t> lifetime{1 << 30};
        for (int32_t i = 0; i < Effects; ++i) {
            Int3Position at(1024 + (i * 389) % 60000, 1024 + (i * 211) % 60000, 0);
            World().AddEffect(std::make_unique<SpreadEffect>(*source, *sequences, "fx", names, "", false, lifetime,
                                                             std::vector<WorldLength>{WorldLength(8), WorldLength(24)},
                                                             std::vector<WorldLength>{WorldLength(0), WorldLength(4)},
                                                             12, 7, at, TurnAngle(i % 1024), true));
        }
    }

    std::shared_ptr<SimEntity> source;
};

void BM_SpreadEffects(benchmark::State& state) {
    SpreadBench bench;
    bench.Populate();
    int64_t items = 0;
    for (auto _ : state) {
        for (int32_t t = 0; t < Ticks; ++t) {
            bench.World().Tick();
            for (const std::unique_ptr<WorldEffect>& effect : bench.World().Effects())
                items += static_cast<int64_t>(effect->Renderables(*bench.presenter).size());
        }
    }
    benchmark::DoNotOptimize(items);
    state.SetItemsProcessed(state.iterations() * Effects * Ticks);
}

// The same entries moved by fixed velocities, with the same index updates.
void BM_PlainMoveLoop(benchmark::State& state) {
    SpreadBench bench;
    bench.Populate();
    struct Entry {
        const WorldEffect* Effect;
        Int3Position Position;
        Int3Offset Velocity;
        const SpriteFrame* Sprite;
    };
    std::vector<Entry> entries;
    for (const std::unique_ptr<WorldEffect>& effect : bench.World().Effects()) {
        const auto& spread = static_cast<const SpreadEffect&>(*effect);
        entries.push_back(
            {effect.get(), spread.Position(), Int3Offset(16, 8, 2), spread.Animation().CurrentSprite().get()});
    }
    EffectScreenIndex& index = *bench.World().EffectIndex();
    for (auto _ : state) {
        for (int32_t t = 0; t < Ticks; ++t)
            for (Entry& e : entries) {
                e.Position = e.Position + e.Velocity;
                index.UpdateEffect(*e.Effect, e.Position, e.Sprite);
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Effects * Ticks);
}

BENCHMARK(BM_SpreadEffects)->Name("SpreadEffects.TenThousand.HundredTicks/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMoveLoop)->Name("SpreadEffects.TenThousand.HundredTicks/Reference")->Unit(benchmark::kMillisecond);

} // namespace SpreadEffectBench

#endif
