// 2000 selected entities, each with its status bars and three decorations:
// the decoration host's lazy walk (box, bars, decorations, each from its own
// sequence) collected per entity, against the same renderables built and
// collected eagerly into a vector per entity, the floor of the lazy walk.

#if __has_include("TestSupport/DescriptorMapContent.h") && __has_include("TestSupport/MapFixtures.h")

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Game/Simulation/PositionSource.h"
#include "Veltor.Game/Simulation/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/TypeIndexedSet.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/EntityBarsItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityBarsSubject.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "BenchWorld.h"
#include "TestSupport/DescriptorMapContent.h"
#include "TestSupport/MapFixtures.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace DecorationHostBench {

using namespace Veltor;
using namespace Veltor::Common;

// Each run sets up this many entities once, ahead of its timed loop, and both benchmarks visit all
// of them in every iteration.
constexpr int32_t Entities = 2000;
// HostBench sets pins[1] and pins[2] by index and lists the three pins one by one in the unit's
// descriptor, while BM_EagerCollect loops over the whole vector. A change here needs a matching
// change there: with 2, index 2 would run past the end; with 4, the eager side would draw a pin
// that the entities do not have.
constexpr int32_t DecorationsEach = 3;

// The position component of the units. It holds a bare point that HostBench writes straight into
// at; Location answers a default cell wherever that point lies.
class Spot final : public Object, public PositionSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("DecorationHostBenchSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return {}; }
    Int3Position CenterPosition() const override { return at; }
    Int3Position at{};
};

// A decoration that marks its point with a small box.
class PinConfig final : public DecorationComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& init) const override;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PinConfig>("DecorationHostBenchPinConfig").Base<DecorationComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Makes its one renderable through the static At, so that BM_EagerCollect can build the same item
// without a component or a coroutine.
class Pin final : public DecorationComponent {
public:
    Pin(const SimEntity& entity, const PinConfig& config) : DecorationComponent(entity, config) {}
    static RenderablePtr At(Int2Pair point) {
        return std::make_shared<const BoxBracketsItem>(Int3Position(), IntRect(point.X, point.Y, 4, 4),
                                                       ArgbColor(0xFFFFFFFFu));
    }
    // point comes by value, so the coroutine's frame keeps its own copy while the generator is
    // suspended.
    Generator<RenderablePtr> RenderAt(const SimEntity&, WorldRenderer&, Int2Pair point) override { co_yield At(point); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Pin>("DecorationHostBenchPin").Base<DecorationComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Defined down here because make_unique needs the complete Pin, whose constructor in turn takes a
// PinConfig.
std::unique_ptr<Object> PinConfig::Create(EntityInitContext& init) const {
    return std::make_unique<Pin>(init.Entity(), *this);
}

struct Target final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// Each run builds its own world, outside the timed loop. The member initialisers have already made
// the bounds and host configs when the constructor body runs. presenter is declared after the
// target and settings it is built with, and so is destroyed before them.
struct HostBench {
    HostBench() {
        bounds->Bounds = {1024, 1024};
        for (int32_t d = 0; d < DecorationsEach; ++d) pins.push_back(std::make_shared<PinConfig>());
        pins[1]->Position = std::string(DecorationHost::TopRight);
        pins[2]->Position = std::string(DecorationHost::Top);
        // WorldEntity()->Get<SelectionSet>() further down relies on this entry. Both entries go in
        // before the lookup is made from the table, and the map content is made from the lookup in
        // turn.
        table.Add("world",
                  EntityDescriptor::FromConfigs("world", {std::make_shared<VeltorBench::BenchConfig<SelectionSet>>()}));
        table.Add("unit", EntityDescriptor::FromConfigs("unit", {std::make_shared<VeltorBench::BenchConfig<Spot>>(),
                                                                 bounds, host, pins[0], pins[1], pins[2]}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        presenter = std::make_unique<WorldRenderer>(
            std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 64, 64, "0,0,64,64"), nullptr,
                                              WorldKind::Match),
            target, viewSettings, graphics);
        SimulationWorld& world = presenter->World();
        SelectionSet& selection = world.WorldEntity()->Get<SelectionSet>();
        for (int32_t i = 0; i < Entities; ++i) {
            std::shared_ptr<SimEntity> entity = world.CreateEntity(true, "unit", TypeIndexedSet{});
            // CreateEntity was given an empty set, so the position is written here. Entity 200
            // gets x = 1024 + 77800 % 60000 = 18824 and y = 1024 + 42200 = 43224. Since 389 shares
            // no factor with 60000, no two of the 2000 have the same x; the largest product, 1999
            // * 389 = 777611, is far inside int32_t.
            entity->Get<Spot>().at = Int3Position(1024 + (i * 389) % 60000, 1024 + (i * 211) % 60000, 0);
            selection.Add(*entity);
            // Pushed in step with entities, so subjects[i] belongs to entities[i]. BM_EagerCollect
            // pairs them by that index and does not pay for making subjects in its loop.
            subjects.push_back(std::make_unique<EntityBarsSubject>(*entity));
            entities.push_back(std::move(entity));
        }
    }
    // Runs while all members are still alive, before the vectors and the presenter itself go.
    ~HostBench() { presenter->Dispose(); }

    std::shared_ptr<InteractionBoundsConfig> bounds = std::make_shared<InteractionBoundsConfig>();
    std::shared_ptr<BoundsDecorationHostConfig> host = std::make_shared<BoundsDecorationHostConfig>();
    std::vector<std::shared_ptr<PinConfig>> pins;
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    Target target;
    ViewSizeDefaults viewSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> presenter;
    std::vector<std::unique_ptr<EntityBarsSubject>> subjects;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

void BM_HostWalk(benchmark::State& state) {
    HostBench bench;
    RenderableList collected;
    int64_t sum = 0;
    for (auto _ : state) {
        for (const std::shared_ptr<SimEntity>& entity : bench.entities) {
            // clear keeps the capacity, so the list itself soon stops allocating and its growth
            // does not weigh on the timing.
            collected.clear();
            BoundsDecorationHost& host = entity->Get<BoundsDecorationHost>();
            // The walk advances one renderable at a time. push_back copies the shared pointer, so
            // the item stays alive once the sequence has moved on.
            for (const RenderablePtr& item : host.RenderAll(*entity, *bench.presenter)) collected.push_back(item);
            sum += static_cast<int64_t>(collected.size());
        }
    }
    benchmark::DoNotOptimize(sum);
    // Items are entities, not renderables: 10 iterations count as 20000.
    state.SetItemsProcessed(state.iterations() * Entities);
}

// The same box, bars and pins, each measured and placed as the host does,
// built straight into a vector per entity.
void BM_EagerCollect(benchmark::State& state) {
    HostBench bench;
    RenderableList collected;
    int64_t sum = 0;
    const Viewport& viewport = bench.presenter->Viewport();
    for (auto _ : state) {
        for (std::size_t i = 0; i < bench.entities.size(); ++i) {
            const SimEntity& entity = *bench.entities[i];
            collected.clear();
            const BoundsDecorationHost& host = entity.Get<BoundsDecorationHost>();
            const IntRect rect = host.DecorationRect(entity, *bench.presenter);
            collected.push_back(std::make_shared<const BoxBracketsItem>(entity, rect, ArgbColor(0xFFFFFFFFu)));
            collected.push_back(std::make_shared<const EntityBarsItem>(*bench.subjects[i], rect, true, true));
            for (const std::shared_ptr<PinConfig>& pin : bench.pins) {
                const Int2Pair anchor = host.AnchorPoint(entity, *bench.presenter, pin->Position);
                // The anchor is converted to scaled screen coordinates first and the margin added
                // afterwards, so the conversion does not touch the margin.
                collected.push_back(Pin::At(viewport.WorldToScreenScaled(anchor) +
                                            DecorationHost::DecorationMarginOffset(pin->Position, pin->Margin)));
            }
            // Box, bars and three pins make 5 per entity, 10000 per iteration.
            sum += static_cast<int64_t>(collected.size());
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Entities);
}

BENCHMARK(BM_HostWalk)->Name("DecorationHost.RenderAll.TwoThousand/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EagerCollect)->Name("DecorationHost.RenderAll.TwoThousand/Reference")->Unit(benchmark::kMillisecond);

} // namespace DecorationHostBench

#endif
