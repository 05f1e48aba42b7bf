// Where the base builder puts a finished building on a 128 x 128 map on
// which 300 one-cell structures stand around the base: FindSite over the
// ring toward a target (ordered by distance to it, footprint and variant
// checks), against a plain scan of every map cell tested in the same order
// (the floor of any such search). Both must find the same cell.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"

#include "Veltor.Mods.Common/AI/BaseBuilderWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace AiBuildSiteBench {

using namespace Veltor;
using namespace Veltor::Common;
namespace T = Veltor::Common::Testing;

constexpr int32_t Edge = 128;
constexpr int32_t Standing = 300;
const PackedCell Centre(64, 64);
const PackedCell Target(100, 64);

struct SiteBench {
    SiteBench()
        : world({}, [](T::QueueWorld& q) {
              q.w.mapSize = Edge;
              q.w.bounds = "1,1,126,126";
              T::BuildingType(q, "post", {T::PlacementWorld::Footprint()});
          }) {
        // Packed between the base and the target, so that the search runs
        // through them.
        MtRandom random(5);
        int32_t placed = 0;
        while (placed < Standing) {
            const PackedCell at(random.Next(70, 104), random.Next(56, 73));
            if (!CanPlaceFootprint(World(), at, nullptr, Footprint(), nullptr)) continue;
            T::PlaceAt(world, "post", at, world.q.w.ally);
            ++placed;
        }
        post = &world.q.Descriptor("post");
        for (int32_t y = 0; y < Edge; ++y)
            for (int32_t x = 0; x < Edge; ++x) ordered.push_back(PackedCell(x, y));
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](PackedCell a, PackedCell b) { return Squared(a) < Squared(b); });
    }
    static int64_t Squared(PackedCell a) {
        const int64_t dx = a.X() - Target.X(), dy = a.Y() - Target.Y();
        return dx * dx + dy * dy;
    }
    SimulationWorld& World() { return world.q.w.World(); }
    const FootprintComponentConfig& Footprint() {
        return world.q.Descriptor("post").GetConfig<FootprintComponentConfig>();
    }

    std::optional<PackedCell> Ours() {
        const std::optional<AiBuildSite> site = world.Builder().FindSite(*post, Centre, Target, 2, 60, false);
        return site.has_value() ? std::optional<PackedCell>(site->Cell) : std::nullopt;
    }
    std::optional<PackedCell> Reference() {
        const FootprintComponentConfig& footprint = post->GetConfig<FootprintComponentConfig>();
        for (PackedCell cell : ordered)
            if (CanPlaceFootprint(World(), cell, post, footprint, nullptr)) return cell;
        return std::nullopt;
    }

    T::BuilderWorld world;
    const EntityDescriptor* post = nullptr;
    std::vector<PackedCell> ordered;
};

SiteBench& Bench() {
    static SiteBench bench;
    return bench;
}

void BM_BuildSiteOurs(benchmark::State& state) {
    SiteBench& bench = Bench();
    // Cells equally far from the target may come in another order.
    const std::optional<PackedCell> ours = bench.Ours(), reference = bench.Reference();
    if (!ours || !reference || SiteBench::Squared(*ours) != SiteBench::Squared(*reference))
        state.SkipWithError("the two searches found cells at different distances");
    for (auto _ : state) benchmark::DoNotOptimize(bench.Ours());
}
BENCHMARK(BM_BuildSiteOurs)->Name("AiBuildSite/Ours")->Unit(benchmark::kMicrosecond);

void BM_BuildSiteReference(benchmark::State& state) {
    SiteBench& bench = Bench();
    for (auto _ : state) benchmark::DoNotOptimize(bench.Reference());
}
BENCHMARK(BM_BuildSiteReference)->Name("AiBuildSite/Reference")->Unit(benchmark::kMicrosecond);

} // namespace AiBuildSiteBench
