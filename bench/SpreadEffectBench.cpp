// 10^4 drifting sprites ticked and drawn for 100 ticks in a shown world
// (each tick: the world's effect walk, the turn steps from the local
// generator, the animation step, the move and the index update; then every
// effect's draw items), against a plain loop that moves the same entries
// by fixed velocities and makes the same index updates, the floor of any
// effect that moves and stays findable on screen.

#if __has_include("TestSupport/CountedSequences.h") && __has_include("TestSupport/TestFrames.h")

#include "Veltor.Game/Graphics/SequenceCache.h"
#include "Veltor.Game/Graphics/SpriteFrame.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/EffectScreenIndex.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Mods.Common/Rendering/SpreadEffect.h"

#include "TestSupport/CountedSequences.h"
#include "TestSupport/DescriptorMapContent.h"
#include "TestSupport/MapFixtures.h"
#include "TestSupport/TestFrames.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Veltor::Common::SpreadEffect;

// Both benchmarks use these two counts, so an iteration covers 10000 * 100 = 1000000 effect ticks
// on either side.
constexpr int32_t Effects = 10000;
constexpr int32_t Ticks = 100;

struct WindowTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// The world both benchmarks start from. Each makes its own, so effects moved by one never reach
// the other.
struct SpreadBench {
    SpreadBench() {
        table.Add("world", EntityDescriptor::FromConfigs("world", {}));
        table.Add("thing", EntityDescriptor::FromConfigs("thing", {}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Testing::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        auto world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 64, 64, "0,0,64,64"), nullptr,
                                                       WorldKind::Match);
        presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewSettings, graphics);
        // The loader is a member of the same object, so the pointer holds for as long as the files
        // do.
        files.sequenceLoader = &loader;
        files.sequenceFiles = {"sequences.yaml"};
        files.files.Set("sequences.yaml", "fx:\n    drift:\n        Length: 8\n");
        sequences = std::make_unique<SequenceCache>(files.Files(), files, nullptr, nullptr);
        // The entity every effect is created with; it must exist before Populate, which
        // dereferences it.
        source = presenter->World().CreateEntity(true, "thing", TypeIndexedSet{});
    }
    ~SpreadBench() {
        // The effects were built from the source entity and the sequence cache, both declared
        // after the presenter and so destroyed before it. Removing the effects first leaves none
        // in the world when those members go.
        presenter->World().RemoveEffectsWhere([](const WorldEffect&) { return true; });
        presenter->Dispose();
    }

    SimulationWorld& World() { return presenter->World(); }

    // Effects that live longer than any run, spread over the map.
    void Populate() {
        const std::vector<std::string> names{"drift"};
        const std::vector<int32_t> lifetime{1 << 30};
        for (int32_t i = 0; i < Effects; ++i) {
            // Neither factor shares a divisor with 60000, so no X or Y repeats among the effects,
            // and both stay within 1024 to 61023. Effect 200 lies at 1024 + 77800 % 60000 = 18824
            // and 1024 + 42200 % 60000 = 43224.
            Int3Position at(1024 + (i * 389) % 60000, 1024 + (i * 211) % 60000, 0);
            // The world takes ownership of the effect, while the source and the cache are passed
            // as references to this object's members. The angle steps through 0 to 1023 and starts
            // over, so the effects do not all begin in one direction.
            World().AddEffect(std::make_unique<SpreadEffect>(
                *source, *sequences, "fx", names, "", false, lifetime, std::vector<WorldLength>{WorldLength(8), WorldLength(24)},
                std::vector<WorldLength>{WorldLength(0), WorldLength(4)}, 12, 7, at, TurnAngle(i % 1024), true));
        }
    }

    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    WindowTarget target;
    ViewSizeDefaults viewSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> presenter;
    Testing::TestGraphicsContent files;
    Testing::CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    std::shared_ptr<SimEntity> source;
};

void BM_SpreadEffects(benchmark::State& state) {
    SpreadBench bench;
    // Populated once, before timing; the effects carry their state from one iteration into the
    // next.
    bench.Populate();
    // Adding up the draw item counts gives the rendering calls a result that is used after the
    // loop, so they cannot be dropped as dead work.
    int64_t items = 0;
    for (auto _ : state) {
        for (int32_t t = 0; t < Ticks; ++t) {
            // The tick comes first, so the draw items are those of the state just reached.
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
        // Not owned: the world keeps the effects, and as this benchmark never ticks it, the
        // pointers stay good throughout.
        const WorldEffect* Effect;
        Int3Position Position;
        Int3Offset Velocity;
        const SpriteFrame* Sprite;
    };
    std::vector<Entry> entries;
    for (const std::unique_ptr<WorldEffect>& effect : bench.World().Effects()) {
        // An unchecked cast, which relies on the world holding no effects but those Populate
        // added.
        const auto& spread = static_cast<const SpreadEffect&>(*effect);
        // The sprite is read once and handed over on every update, as no tick advances the
        // animation here.
        entries.push_back({effect.get(), spread.Position(), Int3Offset(16, 8, 2),
                           spread.Animation().CurrentSprite().get()});
    }
    // Dereferenced without a test, so this needs a world that has an effect index.
    EffectScreenIndex& index = *bench.World().EffectIndex();
    for (auto _ : state) {
        for (int32_t t = 0; t < Ticks; ++t)
            for (Entry& e : entries) {
                // Positions are not reset between iterations; one iteration of 100 ticks moves an
                // entry by 1600, 800 and 200.
                e.Position = e.Position + e.Velocity;
                index.UpdateEffect(*e.Effect, e.Position, e.Sprite);
            }
        // Makes the compiler treat the written positions and index as observed, so the stores are
        // not optimised away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Effects * Ticks);
}

} // namespace

// The names differ only after the slash, which marks the two sides of one comparison.
BENCHMARK(BM_SpreadEffects)->Name("SpreadEffects.TenThousand.HundredTicks/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMoveLoop)->Name("SpreadEffects.TenThousand.HundredTicks/Reference")->Unit(benchmark::kMillisecond);

#endif
