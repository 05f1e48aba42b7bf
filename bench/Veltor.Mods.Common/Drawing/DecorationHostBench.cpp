// 2000 selected entities, each with its status bars and six decorations
// (three pins, a row of five ammunition pips, a text and its group's number
// badge): the decoration host's lazy walk (box, bars, decorations, each from
// its own sequence) collected per entity, against the same renderables built
// and collected eagerly into a vector per entity, the floor of the lazy walk.

#if __has_include("TestSupport/Worlds/DescriptorMapContent.h") &&                                                      \
                  __has_include("TestSupport/Worlds/MapFixtures.h") &&                                                 \
                                __has_include("TestSupport/Graphics/CountedSequences.h") &&                            \
                                              __has_include("TestSupport/Graphics/TestFrames.h")

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/DrawItems/EntityBarsItem.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/ScreenTextItem.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AmmoPipsDecoration.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberBadge.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/TextDecoration.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityBarsSubject.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "BenchWorld.h"
#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DecorationHostBench {

using namespace Veltor;
using namespace Veltor::Common;

// Times two ways of gathering what is drawn over a crowd of units. HostBench fills in the configs,
// registers the "world" and "unit" descriptors, then creates, selects and numbers the entities.
// BM_HostWalk drains the host's RenderAll into a reused list. BM_EagerCollect asks the same host
// for rectangles and anchors but makes the items itself, reading positions and margins from the
// config objects the units were made from, so a layout change in HostBench reaches both. Each adds
// up its item counts.
constexpr int32_t Entities = 2000;
// HostBench names pins[0] to pins[2] one by one, so a smaller value would index past the vector
// and a larger one would leave the extra pins out of the unit.
constexpr int32_t DecorationsEach = 3;
constexpr int32_t PipsEach = 5;
// Three rounds in a pool of five give three full pips and two empty ones.
constexpr int32_t RoundsEach = 3;

class Spot final : public Object, public PositionSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("DecorationHostBenchSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Stays at the default cell wherever the unit stands; only the centre position is varied.
    PackedCell Location() const override { return {}; }
    Int3Position CenterPosition() const override { return at; }
    Int3Position at{};
};

// A decoration that marks its point with a small box.
class PinConfig final : public DecorationComponentConfig {
public:
    // Defined after Pin, because making one needs the complete class while Pin's constructor in
    // turn takes this config.
    std::unique_ptr<Object> Create(EntityInitContext& init) const override;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PinConfig>("DecorationHostBenchPinConfig").Base<DecorationComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Pin final : public DecorationComponent {
public:
    Pin(const SimEntity& entity, const PinConfig& config) : DecorationComponent(entity, config) {}
    // Static, so the eager loop can make the very same item without going through a Pin component.
    static RenderablePtr At(Int2Pair point) {
        return std::make_shared<const BoxBracketsItem>(Int3Position(), IntRect(point.X, point.Y, 4, 4),
                                                       ArgbColor(0xFFFFFFFFu));
    }
    // The point is a by-value parameter, so the coroutine keeps its own copy while suspended; the
    // entity and renderer are references and must outlive the walk.
    Generator<RenderablePtr> RenderAt(const SimEntity&, WorldRenderer&, Int2Pair point) override { co_yield At(point); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Pin>("DecorationHostBenchPin").Base<DecorationComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

std::unique_ptr<Object> PinConfig::Create(EntityInitContext& init) const {
    return std::make_unique<Pin>(init.Entity(), *this);
}

// Every text is as wide as it has letters, seven pixels each.
class WidthFace final : public TextFace {
public:
    // "unit" measures 28 by 11. The length counts bytes, which equals letters for the plain ASCII
    // text used here.
    Int2Pair Measure(std::string_view text) const override { return {7 * static_cast<int32_t>(text.size()), 11}; }
    // Left empty because the benchmarks collect items and never draw them.
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
};

// The sprite sequences the markers draw with, on the world entity.
class SequenceSource final : public Object, public ImpactSpriteSequences {
public:
    // Takes a reference but keeps a pointer, so the cache has to outlive the world entity that
    // carries this part.
    explicit SequenceSource(const SequenceCache& cache) : cache_(&cache) {}
    const SequenceCache& Sequences() const override { return *cache_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SequenceSource>("DecorationHostBenchSequences").Interface<ImpactSpriteSequences>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SequenceCache* cache_;
};

// A part made by a function.
class MadeConfig final : public ComponentConfig {
public:
    using Make = std::function<std::unique_ptr<Object>(EntityInitContext&)>;
    // The function receives the init context, so it can reach the entity being built, and it may
    // capture objects of the benchmark. An empty function would throw when Create calls it.
    explicit MadeConfig(Make make) : make_(std::move(make)) {}
    std::unique_ptr<Object> Create(EntityInitContext& init) const override { return make_(init); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<MadeConfig>("DecorationHostBenchMadeConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Make make_;
};

struct Target final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

struct HostBench {
    // Configs are filled in first, then the sequence cache, the descriptor table, the lookup, the
    // map content and the world. Entities come last, since creating one runs the factories
    // registered here.
    HostBench() {
        bounds->Bounds = {1024, 1024};
        for (int32_t d = 0; d < DecorationsEach; ++d) pins.push_back(std::make_shared<PinConfig>());
        // The first pin keeps its default position and the other two get their own, so the pins
        // need separate anchors.
        pins[1]->Position = std::string(DecorationHost::TopRight);
        pins[2]->Position = std::string(DecorationHost::Top);
        // Both values come from the constants that the eager loop uses to choose its pips, so the
        // two stay in agreement.
        pool->RoundCapacity = PipsEach;
        pool->StartingRounds = RoundsEach;
        ammo->Position = std::string(DecorationHost::BottomLeft);
        text->Text = "unit";
        sprites.sequenceLoader = &loader;
        sprites.sequenceFiles = {"sequences.yaml"};
        // The names must match those the eager loop looks up. The "groups" sequence has ten frames
        // because entities are spread over the numbers 0 to 9.
        sprites.files.Set("sequences.yaml", "pips:\n"
                                            "    pip-empty:\n        Length: 1\n"
                                            "    pip-full:\n        Length: 1\n"
                                            "    groups:\n        Length: 10\n");
        sequences = std::make_unique<SequenceCache>(sprites.Files(), sprites, nullptr, nullptr);
        table.Add("world", EntityDescriptor::FromConfigs(
                               "world", {std::make_shared<VeltorBench::BenchConfig<SelectionSet>>(), groups,
                                         std::make_shared<MadeConfig>([this](EntityInitContext&) {
                                             // Dereferences the cache when the world entity is
                                             // made, so the cache must be created before the
                                             // world, as it is above.
                                             return std::make_unique<SequenceSource>(*sequences);
                                         })}));
        table.Add("unit",
                  EntityDescriptor::FromConfigs(
                      "unit", {std::make_shared<VeltorBench::BenchConfig<Spot>>(), bounds, host, pins[0], pins[1],
                               pins[2], pool, ammo, std::make_shared<MadeConfig>([this](EntityInitContext& init) {
                                   // Made through a function in order to hand the decoration the
                                   // benchmark's own text face, by address; face must therefore
                                   // outlive the units.
                                   return std::make_unique<TextDecoration>(init.Entity(), *text, &face);
                               }),
                               badge}));
        // Built once both descriptors are in the table.
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        // The renderer takes ownership of the world, which is reached through presenter->World()
        // from here on.
        presenter = std::make_unique<WorldRenderer>(
            std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 64, 64, "0,0,64,64"), nullptr,
                                              WorldKind::Match),
            target, viewSettings, graphics);
        SimulationWorld& world = presenter->World();
        // Both services come from the "world" descriptor above; removing either config there
        // breaks these lookups.
        SelectionSet& selection = world.WorldEntity()->Get<SelectionSet>();
        ControlGroups& numbering = world.WorldEntity()->Get<ControlGroups>();
        for (int32_t i = 0; i < Entities; ++i) {
            std::shared_ptr<SimEntity> entity = world.CreateEntity(true, "unit", TypeIndexedSet{});
            // Spreads the units over 1024 to 61023 on each axis. Unit 1 stands at (1413, 1235);
            // for unit 155 the x product 60295 wraps to 295, giving (1319, 33729). The largest
            // product, 1999 * 389 = 777611, fits easily in 32 bits.
            entity->Get<Spot>().at = Int3Position(1024 + (i * 389) % 60000, 1024 + (i * 211) % 60000, 0);
            selection.Add(*entity);
            // Puts 200 units in each of ten groups. The eager loop picks its badge frame with the
            // same i % 10, so the two must change together.
            numbering.AddToGroup(*entity, i % 10);
            // Stored at the same index as the entity it describes, which the eager loop relies on.
            // Moving the shared pointer below does not move the entity itself.
            subjects.push_back(std::make_unique<EntityBarsSubject>(*entity));
            entities.push_back(std::move(entity));
        }
    }
    // Disposes of the world while the face, cache and settings its parts refer to still exist.
    ~HostBench() { presenter->Dispose(); }

    // These configs are shared: the descriptors hold them for the units and the eager loop reads
    // them for its layout. The initialisers run before the constructor body, which changes them in
    // place.
    std::shared_ptr<InteractionBoundsConfig> bounds = std::make_shared<InteractionBoundsConfig>();
    std::shared_ptr<BoundsDecorationHostConfig> host = std::make_shared<BoundsDecorationHostConfig>();
    std::vector<std::shared_ptr<PinConfig>> pins;
    std::shared_ptr<AmmoPoolConfig> pool = std::make_shared<AmmoPoolConfig>();
    std::shared_ptr<AmmoPipsDecorationConfig> ammo = std::make_shared<AmmoPipsDecorationConfig>();
    std::shared_ptr<TextDecorationConfig> text = std::make_shared<TextDecorationConfig>();
    std::shared_ptr<NumberBadgeConfig> badge = std::make_shared<NumberBadgeConfig>();
    std::shared_ptr<ControlGroupsConfig> groups = std::make_shared<ControlGroupsConfig>();
    // Declared ahead of the presenter, like the sequences below, so that it is destroyed after it.
    WidthFace face;
    Veltor::Testing::TestGraphicsContent sprites;
    Veltor::Testing::CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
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
            // Drops the previous unit's items, so releasing them is part of the measured time here
            // and in the eager loop alike.
            collected.clear();
            BoundsDecorationHost& host = entity->Get<BoundsDecorationHost>();
            // Binds to the yielded pointer and moves it out, which saves a reference count update
            // for each item.
            for (RenderablePtr& item : host.RenderAll(*entity, *bench.presenter)) collected.push_back(std::move(item));
            sum += static_cast<int64_t>(collected.size());
        }
    }
    benchmark::DoNotOptimize(sum);
    // The rate is per unit, not per item collected.
    state.SetItemsProcessed(state.iterations() * Entities);
}

// The same box, bars, pins, ammunition pips, text and badge, each measured
// and placed as the host does, built straight into a vector per entity.
void BM_EagerCollect(benchmark::State& state) {
    HostBench bench;
    RenderableList collected;
    int64_t sum = 0;
    const Viewport& viewport = bench.presenter->Viewport();
    // Sprites are looked up once, before the timed loop, so sequence lookups add nothing to the
    // reference.
    const std::shared_ptr<const SpriteFrame> full =
        bench.sequences->GetSequence("pips", "pip-full")->GetSprite(0, TurnAngle::Zero);
    const std::shared_ptr<const SpriteFrame> empty =
        bench.sequences->GetSequence("pips", "pip-empty")->GetSprite(0, TurnAngle::Zero);
    // One frame per group number, held in order so that the number itself is the index.
    std::vector<std::shared_ptr<const SpriteFrame>> numbers;
    for (int32_t n = 0; n < 10; ++n)
        numbers.push_back(bench.sequences->GetSequence("pips", "groups")->GetSprite(n, TurnAngle::Zero));
    for (auto _ : state) {
        for (std::size_t i = 0; i < bench.entities.size(); ++i) {
            const SimEntity& entity = *bench.entities[i];
            collected.clear();
            // Serves for geometry alone in this loop: the rectangle and the anchor points. No
            // decoration is walked.
            const BoundsDecorationHost& host = entity.Get<BoundsDecorationHost>();
            const IntRect rect = host.DecorationRect(entity, *bench.presenter);
            // Items are added in the order of the host's walk: box, bars, then the decorations.
            collected.push_back(std::make_shared<const BoxBracketsItem>(entity, rect, ArgbColor(0xFFFFFFFFu)));
            collected.push_back(std::make_shared<const EntityBarsItem>(*bench.subjects[i], rect, true, true));
            for (const std::shared_ptr<PinConfig>& pin : bench.pins) {
                const Int2Pair anchor = host.AnchorPoint(entity, *bench.presenter, pin->Position);
                // The anchor is converted to screen coordinates first and the margin added
                // afterwards, so the conversion does not scale the margin.
                collected.push_back(Pin::At(viewport.WorldToScreenScaled(anchor) +
                                            DecorationHost::DecorationMarginOffset(pin->Position, pin->Margin)));
            }
            // The same anchor and margin sum as for the pins, shared by the pips, text and badge.
            // It captures the current unit by reference and must not be kept beyond this pass.
            const auto origin = [&](const std::string& position, Int2Pair margin) {
                return viewport.WorldToScreenScaled(host.AnchorPoint(entity, *bench.presenter, position)) +
                       DecorationHost::DecorationMarginOffset(position, margin);
            };
            // The pips: full while their share of the rounds is filled.
            Int2Pair corner = PipRow::CentredCorner(origin(bench.ammo->Position, bench.ammo->Margin), *full);
            for (int32_t pip = 0; pip < PipsEach; ++pip) {
                // Compares pip / count with rounds / capacity by cross-multiplying, which avoids
                // integer division. The left side runs 0, 5, 10, 15, 20 against 15, so pips 0 to 2
                // are full and 3 and 4 are empty. The reference binds to one of the two pointers
                // without copying it.
                const auto& sprite = pip * PipsEach < PipsEach * RoundsEach ? full : empty;
                collected.push_back(std::make_shared<const ScreenSpriteRenderable>(
                    sprite, entity.CenterPosition(), corner, 0, std::nullopt, 1.0f, 1.0f, 0.0f));
                // Each pip starts four pixels right of the last, so the fifth lies 16 from the
                // first.
                corner += Int2Pair(4, 0);
            }
            // Moves back by half the text's size to centre it on the point. The literal must equal
            // the text set in HostBench, or the centring no longer fits what is shown.
            const Int2Pair text = origin(bench.text->Position, bench.text->Margin) - bench.face.Measure("unit") / 2;
            // Text is dereferenced here, which requires the value that HostBench gives it.
            collected.push_back(std::make_shared<const ScreenTextItem>(&bench.face, FixedTextColours::Default(),
                                                                       entity.CenterPosition(), text, 0,
                                                                       bench.text->Colour, *bench.text->Text));
            // Matches the group the unit was added to in HostBench.
            const std::shared_ptr<const SpriteFrame>& number = numbers[i % 10];
            // Centred by the size of its own frame, since the corner is worked out from the number
            // being shown.
            collected.push_back(std::make_shared<const ScreenSpriteRenderable>(
                number, entity.CenterPosition(),
                PipRow::CentredCorner(origin(bench.badge->Position, bench.badge->Margin), *number), 0, std::nullopt,
                1.0f, 1.0f, 0.0f));
            // Each unit yields 12 items: box, bars, three pins, five pips, text and badge. A pass
            // over 2000 units therefore adds 24000.
            sum += static_cast<int64_t>(collected.size());
        }
    }
    // Keeps the compiler from discarding the sum and the work that leads to it.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Entities);
}

BENCHMARK(BM_HostWalk)->Name("DecorationHost.RenderAll.TwoThousand/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EagerCollect)->Name("DecorationHost.RenderAll.TwoThousand/Reference")->Unit(benchmark::kMillisecond);

} // namespace DecorationHostBench

#endif
