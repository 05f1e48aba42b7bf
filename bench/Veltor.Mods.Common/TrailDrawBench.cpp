// A frame of 1000 contrails of 64 points: the trail items' segments (the
// running averages, widths and colours they draw with), against a plain
// loop over the same rings that computes the same values, the floor of any
// trail drawing.

#include "Veltor.Game/Primitives/ColorLerp.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"

#include "TestSupport/Graphics/PlainDrawView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace TrailDrawBench {

using namespace Veltor;
using Veltor::Common::TrailDrawItem;

// Compares two ways to compute the segments of the same trails. TrailSet pushes each generated
// position both into a trail item and into a plain vector, so the two sides work from equal
// points, and Set() builds it once for both benchmarks. BM_TrailSegments asks the items for their
// segments, while BM_PlainTrailLoop works them out from the vectors, walking from the newest point
// to the oldest.
constexpr int32_t Trails = 1000;
constexpr int32_t Points = 64;
constexpr ArgbColor Start{0xFFFFFFFFu};
constexpr ArgbColor End{0x00808080u};

struct TrailSet {
    TrailSet() {
        for (int32_t t = 0; t < Trails; ++t) {
            // The 6 and 1 are the widths at the newest and oldest end, the same two that the plain
            // loop blends between.
            auto trail = std::make_shared<TrailDrawItem>(world, nullptr, Start, false, End, false, 6, 1, Points, 0, 0);
            std::vector<Int3Position> ring;
            for (int32_t i = 0; i < Points; ++i) {
                Int3Position p(t * 37 + i * 91, t * 11 + i * 53, (i * 7) % 40);
                trail->Push(p);
                ring.push_back(p);
            }
            trails.push_back(std::move(trail));
            rings.push_back(std::move(ring));
        }
    }
    // Declared before the trails that are built on it, so it is destroyed after them.
    SimulationWorld world;
    std::vector<std::shared_ptr<TrailDrawItem>> trails;
    std::vector<std::vector<Int3Position>> rings;
    Testing::PlainDrawView view{{}, 1.0f};
};

TrailSet& Set() {
    static TrailSet set;
    return set;
}

void BM_TrailSegments(benchmark::State& state) {
    TrailSet& set = Set();
    for (auto _ : state)
        for (const auto& trail : set.trails) benchmark::DoNotOptimize(trail->Segments(set.view));
}
BENCHMARK(BM_TrailSegments)->Name("TrailDraw.ThousandTrails/Ours")->Unit(benchmark::kMicrosecond);

// The same values from rings in push order (newest last), with no ring
// wrapping, no fog test and no owner colours.
void BM_PlainTrailLoop(benchmark::State& state) {
    // Set() is called ahead of the timed loop, which keeps the building of the trails out of the
    // measurement.
    TrailSet& set = Set();
    std::vector<TrailDrawItem::Segment> out;
    for (auto _ : state)
        for (const auto& ring : set.rings) {
            // Clearing keeps the capacity, so the vector grows during the first ring and is reused
            // for the others.
            out.clear();
            const int32_t n = Points;
            const int32_t newest = n - 1;
            // The first segment starts at the newest point itself, unaveraged, and in the plain
            // start colour.
            Int3Position prev = ring[newest];
            ArgbColor prevColour = Start;
            for (int32_t i = 1; i < n; ++i) {
                ArgbColor colour = LerpColor(Start, End, static_cast<float>(i) / static_cast<float>(n - 1));
                // The average takes up to four points towards the old end. With 64 points, i = 60
                // still has four, while 61, 62 and 63 have three, two and one, so the index below
                // never drops under 0.
                int32_t m = std::min(4, n - i);
                int64_t x = 0, y = 0, z = 0;
                for (int32_t k = 0; k < m; ++k) {
                    const Int3Position& p = ring[newest - i - k];
                    x += p.X;
                    y += p.Y;
                    z += p.Z;
                }
                Int3Position q(static_cast<int32_t>(x / m), static_cast<int32_t>(y / m), static_cast<int32_t>(z / m));
                // Runs from 0 at the first segment to 1 at the last: i = 1 gives width 6, i = 32
                // gives 31 / 62 = 0.5 and width 3.5, and i = 63 gives width 1. It needs more than
                // two points, or the divisor is zero.
                float f = static_cast<float>(i - 1) / static_cast<float>(n - 2);
                float width = (1 - f) * 6.0f + f * 1.0f;
                out.push_back({set.view.ScreenPositionWithDepth(prev), set.view.ScreenPositionWithDepth(q), width,
                               prevColour, colour});
                prev = q;
                prevColour = colour;
            }
            benchmark::DoNotOptimize(out.data());
        }
}
BENCHMARK(BM_PlainTrailLoop)->Name("TrailDraw.ThousandTrails/Reference")->Unit(benchmark::kMicrosecond);

} // namespace TrailDrawBench
