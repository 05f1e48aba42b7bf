// 10^4 entities with five registered animations each: every sprite body
// ticked (animation steps, change checks) and its screen rectangles walked
// through the body's lazy sequence, against the same steps and checks
// collected eagerly into a vector per entity, the floor of the lazy walk.

#if __has_include("TestSupport/Graphics/CountedSequences.h") && __has_include("TestSupport/Graphics/TestFrames.h")

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

#include "BenchWorld.h"
#include "ShownBenchWorld.h"
#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace SpriteBodyBenchDetail {

using namespace Veltor;
using Veltor::Common::SpriteBody;
using Veltor::Common::SpriteBodyConfig;

constexpr int32_t Entities = 10000;
// With 10,000 entities this makes 50,000 animations, the number of items counted per iteration.
constexpr int32_t AnimationsEach = 5;

// Minimal position component: the benchmark writes the public field directly and CenterPosition
// returns it. Location stays at the default cell whatever the field holds.
class Spot final : public Object, public PositionSource {
public:
    static const TypeInfo& StaticType() {
        // The description is made once, on the first call, and names PositionSource as an
        // interface of the type in addition to the class itself.
        static const TypeInfo& info = TypeInfo::Describe<Spot>("SpriteBodyBenchSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return {}; }
    Int3Position CenterPosition() const override { return at; }
    Int3Position at{};
};

struct SpriteBodyBench : VeltorBench::ShownBenchWorld {
    SpriteBodyBench()
        : ShownBenchWorld(
              {{"unit", EntityDescriptor::FromConfigs("unit", {std::make_shared<VeltorBench::BenchConfig<Spot>>(),
                                                               std::make_shared<SpriteBodyConfig>()})}},
              "unit:\n    idle:\n        Length: 8\n") {
        const GridMap& map = *presenter->World().Map();
        for (int32_t i = 0; i < Entities; ++i) {
            std::shared_ptr<SimEntity> entity = presenter->World().CreateEntity(true, "unit", TypeIndexedSet{});
            // Spreads the entities without random numbers, with X and Y between 1024 and 61,023.
            // For i = 200, X is 1024 + 77,800 % 60,000 = 18,824 and Y is 1024 + 42,200 = 43,224.
            entity->Get<Spot>().at = Int3Position(1024 + (i * 389) % 60000, 1024 + (i * 211) % 60000, 0);
            SpriteBody& body = entity->Get<SpriteBody>();
            for (int32_t a = 0; a < AnimationsEach; ++a) {
                // Each animation is allocated on its own, so its address stays the same while the
                // vector grows. The references passed on below would dangle if the vector held the
                // objects directly.
                animations.push_back(std::make_unique<SpriteAnimation>(map, *sequences, "unit"));
                animations.back()->PlayRepeating("idle");
                // The offset ignores the position and uses the animation's number as Z, so the
                // five animations of an entity differ in their offsets, from 0 to 4. Neither
                // callable depends on anything that changes between ticks.
                placed.push_back(std::make_unique<OffsetAnimation>(
                    *animations.back(), [a](Int3Position) { return Int3Offset(0, 0, a); }, [] { return false; }));
                // Animations are appended entity by entity, so those of entity i occupy places i *
                // 5 to i * 5 + 4. The eager loop relies on this order when it walks the list with
                // a single counter.
                body.AddAnimation(*placed.back());
            }
            entities.push_back(std::move(entity));
        }
    }
    // Disposes while the vectors below are still filled, since members are destroyed after the
    // destructor body has finished.
    ~SpriteBodyBench() { Dispose(); }

    // Members are destroyed in reverse order: entities first, then the placed animations, then the
    // animations those were built on. Keep this declaration order.
    std::vector<std::unique_ptr<SpriteAnimation>> animations;
    std::vector<std::unique_ptr<OffsetAnimation>> placed;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

void BM_SpriteBodies(benchmark::State& state) {
    SpriteBodyBench bench;
    int64_t sum = 0;
    for (auto _ : state) {
        for (const std::shared_ptr<SimEntity>& entity : bench.entities) {
            SpriteBody& body = entity->Get<SpriteBody>();
            body.Tick(*entity);
            // The rectangles are consumed straight from the returned sequence, without being
            // stored. Adding up the widths gives the walk a result that is used after the loop.
            for (IntRect r : body.ScreenBounds(*entity, *bench.presenter)) sum += r.Width;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Entities * AnimationsEach);
}

// The same animation steps, change checks and rectangles, collected into a
// vector per entity.
void BM_EagerBodies(benchmark::State& state) {
    SpriteBodyBench bench;
    // What the change check remembers about one animation. The starting values are false, zero and
    // null, so a visible animation counts as changed in the first pass; later passes compare with
    // the pass before.
    struct Seen {
        bool Visible = false;
        Int3Offset Offset{};
        const void* Sequence = nullptr;
    };
    std::vector<Seen> seen(bench.placed.size());
    int64_t sum = 0;
    // Lives outside the loops so that clearing it keeps its capacity, and later entities can reuse
    // the memory instead of allocating again.
    std::vector<IntRect> rects;
    for (auto _ : state) {
        // Runs on across entities and restarts with each pass. Animation 2 of entity 3 is found at
        // 3 * 5 + 2 = 17 in both placed and seen.
        std::size_t k = 0;
        for (const std::shared_ptr<SimEntity>& entity : bench.entities) {
            bool changed = false;
            rects.clear();
            for (int32_t a = 0; a < AnimationsEach; ++a, ++k) {
                const OffsetAnimation& p = *bench.placed[k];
                p.Animation().Tick();
                // Taken after the tick, so it shows the stepped state. The sequence is kept as a
                // bare address for comparison and is not owned.
                Seen now{p.IsVisible(), p.Offset()(entity->CenterPosition()), p.Animation().CurrentSequence().get()};
                // Once one difference is found, the remaining comparisons for this entity are
                // skipped. The new state is still stored for every animation, otherwise an old
                // difference would show up again in the next pass.
                changed = changed || now.Visible != seen[k].Visible || now.Offset != seen[k].Offset ||
                          now.Sequence != seen[k].Sequence;
                seen[k] = now;
                if (now.Visible) rects.push_back(p.ScreenBounds(*entity, *bench.presenter));
            }
            // Raised at most once per entity and pass, however many of its animations changed.
            if (changed) bench.presenter->World().EntityUpdated().Raise(*entity);
            for (IntRect r : rects) sum += r.Width;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Entities * AnimationsEach);
}

BENCHMARK(BM_SpriteBodies)->Name("SpriteBody.TickAndBounds.TenThousand/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EagerBodies)->Name("SpriteBody.TickAndBounds.TenThousand/Reference")->Unit(benchmark::kMillisecond);

} // namespace SpriteBodyBenchDetail

#endif
