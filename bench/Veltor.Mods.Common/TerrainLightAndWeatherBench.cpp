// The terrain light: ColourAt at 1 000 000 positions of a 128 x 128 map
// lit by 1 000 sources (ranges of one to eight cells), through the bin
// index, against a walk over every source and against a Boost.Geometry
// R-tree point query over the sources' squares; all three give the same
// colours (checked before timing). The walk over every source reads one
// position in a hundred (it would take a minute for all of them), so the
// three compare by their time per lookup. And a frame of the falling particle
// layer (10 000 particles, moved, wrapped and drawn as squares into a drawer
// that only counts) against a plain loop of the same arithmetic over the
// same particles.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/FallingParticleLayer.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace TerrainLightAndWeatherBench {

using namespace Veltor;
using Veltor::Common::AreaSource;
using Veltor::Common::AreaSourceRegistry;
using Veltor::Common::AreaSourceRegistryConfig;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoostPoint = bg::model::point<int32_t, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostTree = bgi::rtree<std::pair<BoostBox, int32_t>, bgi::quadratic<16>>;

// Times two pieces of per-frame drawing work against plainer ways of doing the same sums. The
// light cases share one LightBench, which is built on first use and has its three lookup methods
// compared at sampled points before any of them is timed. The weather cases each build a
// WeatherBench of their own, because every frame moves the particles. Each case adds its results
// into a sum given to DoNotOptimize, so that the work cannot be dropped as unused.
constexpr int32_t Edge = 128;

struct LightBench {
    LightBench() {
        config.LevelPerHeightStep = 0.1f;
        config.AmbientTint = Float3Vector(0.9f, 0.95f, 1.0f);
        table.Add("world", EntityDescriptor::FromConfigs("world", {}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Testing::DescriptorMapContent>(*descriptors, "MaximumTerrainHeight: 8\n");
        Testing::CellData cells;
        // The remainder gives heights of 0 to 8, within the maximum of 8 set above; cell (1, 1)
        // gets 10 % 9 = 1.
        cells.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u * 7 + v * 3) % 9); };
        map = Testing::LoadTestMap(*content, Edge, Edge, "1,1,126,126", cells);
        registry = std::make_unique<AreaSourceRegistry>(&config, map.get());

        // The fixed seed repeats the same scene on each run of a build. Sources and points draw
        // from this one generator in turn, so changing the number of sources also changes every
        // point.
        std::mt19937 random(17);
        std::uniform_int_distribution<int32_t> position(0, Edge * 1024 - 1), range(1024, 8192);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 1000; ++i)
            registry->Add({position(random), position(random), 0}, WorldLength(range(random)), unit(random),
                          Float3Vector(unit(random), unit(random), unit(random)));
        std::vector<std::pair<BoostBox, int32_t>> boxes;
        for (const AreaSource& s : registry->Sources()) {
            // The far corner is X + Width and Y + Height, which lies just outside the rectangle,
            // while a Boost box includes its border. RtreeColourAt makes up for the difference.
            const IntRect b = s.Bounds();
            boxes.emplace_back(BoostBox(BoostPoint(b.X, b.Y), BoostPoint(b.X + b.Width, b.Y + b.Height)), s.Id);
        }
        tree = BoostTree(boxes.begin(), boxes.end());
        for (int i = 0; i < 1000000; ++i) points.push_back({position(random), position(random), 0});
    }

    // The registry's sum, with the sources an R-tree finds for the point, in
    // id order as the index walks them.
    Float3Vector RtreeColourAt(Int3Position p, std::vector<std::pair<BoostBox, int32_t>>& hits) const {
        // Level and colour are gathered separately and multiplied once at the end, so a source's
        // level also brightens the ambient tint and the colours of the other sources.
        Float3Vector colour = config.AmbientTint;
        const MapCoord coord = map->CellOfPosition(p).ToMapCoord(*map);
        if (!map->Heights().Contains(coord)) return colour;
        float level = config.AmbientLevel + config.LevelPerHeightStep * static_cast<float>(map->Heights()[coord]);
        hits.clear();
        // The query box has no size: both corners are the point itself. The caller's vector is
        // cleared and refilled, which keeps its memory from one lookup to the next.
        tree.query(bgi::intersects(BoostBox(BoostPoint(p.X, p.Y), BoostPoint(p.X, p.Y))), std::back_inserter(hits));
        // Float addition depends on order, and the results are compared with ==, so the hits are
        // put in id order before they are summed.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [box, id] : hits) {
            // Drops hits that only touch the excluded right or bottom edge: a box from 0 to 100
            // covers 0 to 99.
            if (p.X >= bg::get<bg::max_corner, 0>(box) || p.Y >= bg::get<bg::max_corner, 1>(box)) continue;
            const AreaSource& s = *registry->Find(id);
            const int32_t distance = (s.Centre - p).Length();
            // The tree finds squares, but the light is round, so a point near a corner of the
            // square can still be out of reach.
            if (distance > s.Range.Length) continue;
            // Falls from 1 at the centre to 0 at the full range: with a range of 4096 and a
            // distance of 1024 it is 3072 / 4096 = 0.75. Ranges here start at 1024, so the divisor
            // is not zero.
            const float factor = static_cast<float>(s.Range.Length - distance) / static_cast<float>(s.Range.Length);
            level += factor * s.Value;
            colour += s.VectorValue * factor;
        }
        return colour * level;
    }

    // Members are destroyed in reverse order, so the registry goes before the map and the config
    // it was given pointers to. Keep it declared after both.
    AreaSourceRegistryConfig config;
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    std::unique_ptr<GridMap> map;
    std::unique_ptr<AreaSourceRegistry> registry;
    BoostTree tree;
    std::vector<Int3Position> points;
};

// Built once (the registry points into it, so it stays where it is made).
LightBench& Lights() {
    static const std::unique_ptr<LightBench> bench = [] {
        auto b = std::make_unique<LightBench>();
        std::vector<std::pair<BoostBox, int32_t>> hits;
        // A step of 997 samples 1004 of the million points, which keeps the slow scan short. A
        // single mismatch ends the program, so no times are reported for methods that disagree.
        for (std::size_t i = 0; i < b->points.size(); i += 997) {
            const Float3Vector ours = b->registry->ColourAt(b->points[i]);
            if (!(ours == b->registry->ColourAtScanningAll(b->points[i])) ||
                !(ours == b->RtreeColourAt(b->points[i], hits))) {
                std::fprintf(stderr, "The light benchmarks disagree at point %zu.\n", i);
                std::abort();
            }
        }
        return b;
    }();
    return *bench;
}

// Takes 10 000 of the million points. It should divide the number of points evenly, because the
// lookups are counted by a division that rounds down while the loop would round up.
constexpr int32_t ScanStride = 100;

void CountLookups(benchmark::State& state, std::size_t lookups) {
    // Nanoseconds per lookup: the time over lookups x 1e-9 per iteration.
    state.counters["ns_per_lookup"] =
        benchmark::Counter(static_cast<double>(lookups) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LightIndexed(benchmark::State& state) {
    // Fetched before the loop, so building and checking the scene stays out of the measured time.
    LightBench& b = Lights();
    for (auto _ : state) {
        float sum = 0;
        for (const Int3Position& p : b.points) sum += b.registry->ColourAt(p).X;
        benchmark::DoNotOptimize(sum);
    }
    CountLookups(state, b.points.size());
}
BENCHMARK(BM_LightIndexed)->Name("TerrainLight.ColourAt/Ours")->Unit(benchmark::kMillisecond);

void BM_LightScan(benchmark::State& state) {
    LightBench& b = Lights();
    for (auto _ : state) {
        float sum = 0;
        for (std::size_t i = 0; i < b.points.size(); i += ScanStride)
            sum += b.registry->ColourAtScanningAll(b.points[i]).X;
        benchmark::DoNotOptimize(sum);
    }
    CountLookups(state, b.points.size() / ScanStride);
}
BENCHMARK(BM_LightScan)->Name("TerrainLight.ColourAt/Reference.Scan")->Unit(benchmark::kMillisecond);

void BM_LightRtree(benchmark::State& state) {
    LightBench& b = Lights();
    // Declared outside the loop so that its memory is reused and the tree is not charged for an
    // allocation on each lookup.
    std::vector<std::pair<BoostBox, int32_t>> hits;
    for (auto _ : state) {
        float sum = 0;
        for (const Int3Position& p : b.points) sum += b.RtreeColourAt(p, hits).X;
        benchmark::DoNotOptimize(sum);
    }
    CountLookups(state, b.points.size());
}
BENCHMARK(BM_LightRtree)->Name("TerrainLight.ColourAt/Reference.Rtree")->Unit(benchmark::kMillisecond);

// Weather ------------------------------------------------------------------

class CountingDrawer final : public Common::ColourDrawer {
public:
    void DrawLine(Float3Vector, Float3Vector, float, ArgbColor) override { ++calls; }
    void DrawGradientLine(Float3Vector, Float3Vector, float, ArgbColor, ArgbColor) override { ++calls; }
    void FillQuad(Float3Vector, Float3Vector, Float3Vector, Float3Vector, ArgbColor) override { ++calls; }
    // Adding up the x of the first corner makes the computed positions count towards a result, as
    // the plain loop does with its own sum.
    void FillRect(Float3Vector a, Float3Vector, ArgbColor) override {
        ++calls;
        sum += a.X;
    }
    void DrawRect(Float3Vector, Float3Vector, float, ArgbColor) override { ++calls; }
    void DrawPolyline(std::span<const Float3Vector>, float, ArgbColor, bool) override { ++calls; }
    void DrawPolygon(std::span<const Float3Vector>, float, ArgbColor) override { ++calls; }
    int64_t calls = 0;
    float sum = 0;
};

struct WeatherBench {
    WeatherBench() {
        table.Add("world", EntityDescriptor::FromConfigs("world", {}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Testing::DescriptorMapContent>(*descriptors);
        world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 16, 16, "1,1,14,14"), nullptr,
                                                  WorldKind::Match);
        // Seeded before the layer is made, so that whatever the layer draws from this generator
        // repeats from run to run.
        world->SeedLocalRandom(3);
        layer = std::make_unique<Common::FallingParticleLayer>(&config, *world);
        // The plain loop repeats this view size as its width and height, and both cases report 10
        // 000 items by a literal; change them together.
        layer->ResizeToView({5000, 2500}, 1.0f); // 10 000 particles
        layer->Tick(*world->WorldEntity());
    }
    Common::FallingParticleLayerConfig config;
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
    std::unique_ptr<Common::FallingParticleLayer> layer;
};

void BM_WeatherRender(benchmark::State& state) {
    WeatherBench b;
    CountingDrawer drawer;
    Common::FallingParticleLayer::Frame frame;
    // The middle of the 5000 x 2500 view, which puts its top left corner at (0, 0), where the
    // plain loop has it.
    frame.ViewCentre = {2500, 1250};
    for (auto _ : state) {
        frame.NowMilliseconds += 40;
        b.layer->Render(frame, drawer);
    }
    benchmark::DoNotOptimize(drawer.sum);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WeatherRender)->Name("FallingParticles.Render/Ours");

void BM_WeatherPlainLoop(benchmark::State& state) {
    WeatherBench b;
    // Works on a copy, so the loop starts from the particles of a freshly built layer and leaves
    // the layer itself alone.
    std::vector<Common::FallingParticle> particles(b.layer->Particles().begin(), b.layer->Particles().end());
    const float wind = b.layer->Wind();
    const int32_t left = 0, top = 0, width = 5000, height = 2500;
    float sum = 0;
    for (auto _ : state) {
        for (Common::FallingParticle& p : particles) {
            p.X += p.SwaySpeed + p.Drift + wind;
            p.Y += p.FallSpeed;
            const int32_t direction = p.SwayDirection;
            if (p.SwaySpeed > p.SwayLimit || p.SwaySpeed < -p.SwayLimit) p.SwayDirection = -direction;
            p.SwaySpeed += p.SwayStep * static_cast<float>(direction);
            // The cast cuts towards zero, so an X of -0.4 becomes 0 and still counts as inside;
            // wrapping on the left starts at -1.
            const auto x = static_cast<int32_t>(p.X);
            const auto y = static_cast<int32_t>(p.Y);
            if (x < left || x >= left + width || y < top || y >= top + height) {
                // fmod keeps the sign, hence the correction below: 5003 becomes 3, while -2 stays
                // -2 and then becomes 4998. The result is an offset from left, which equals the
                // position because left is 0. An axis that was still inside keeps its value.
                p.X = std::fmod(p.X - left, static_cast<float>(width));
                if (p.X < 0) p.X += static_cast<float>(width);
                p.Y = std::fmod(p.Y - top, static_cast<float>(height));
                if (p.Y < 0) p.Y += static_cast<float>(height);
            }
            sum += p.X;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WeatherPlainLoop)->Name("FallingParticles.Render/Reference");

} // namespace TerrainLightAndWeatherBench
