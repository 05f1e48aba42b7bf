// The binned rectangle index against Boost.Geometry's R-tree: 10 000
// rectangles of 4 to 100 pixels in a 10 000 x 10 000 plane (bins of 250),
// then 1 000 point queries or 1 000 box queries of 300 x 300.

#include "Veltor.Game/Primitives/BinnedRectIndex.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoostPoint = bg::model::point<int32_t, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostTree = bgi::rtree<std::pair<BoostBox, int32_t>, bgi::quadratic<16>>;

constexpr int32_t Plane = 10000;

struct Inputs {
    std::vector<Veltor::IntRect> rects;
    std::vector<Veltor::Int2Pair> points;
    std::vector<Veltor::IntRect> boxes;
};

const Inputs& TheInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937 random(11);
        // Both bounds are inclusive. A rectangle starts at 9899 at most and is up to 100 wide, so
        // its far edge is at most 9999, inside the plane; query boxes start at 9699 at most and
        // also end by 9999. With a mean side of 52, a point lies in about 0.27 rectangles, so many
        // point queries find nothing, while a box meets about 12.
        std::uniform_int_distribution<int32_t> position(0, Plane - 101), size(4, 100), corner(0, Plane - 301);
        for (int i = 0; i < 10000; ++i) in.rects.emplace_back(position(random), position(random), size(random), size(random));
        for (int i = 0; i < 1000; ++i) in.points.emplace_back(position(random), position(random));
        for (int i = 0; i < 1000; ++i) in.boxes.emplace_back(corner(random), corner(random), 300, 300);
        return in;
    }();
    return inputs;
}

// Turns origin and size into two corners: X 10 and Width 4 become 10 and 14. Boost counts the far
// corner as part of the box, which BM_RtreeAt has to correct for.
BoostBox ToBoost(const Veltor::IntRect& r) {
    return BoostBox(BoostPoint(r.X, r.Y), BoostPoint(r.X + r.Width, r.Y + r.Height));
}

// Items are positions in rects, the same numbers BoostIndex stores, so the sums of both sides are
// built from the same values.
Veltor::BinnedRectIndex<int32_t> OurIndex() {
    Veltor::BinnedRectIndex<int32_t> index(Plane, Plane, 250);
    const Inputs& in = TheInputs();
    for (int32_t i = 0; i < static_cast<int32_t>(in.rects.size()); ++i) index.Add(i, in.rects[static_cast<size_t>(i)]);
    return index;
}

BoostTree BoostIndex() {
    std::vector<std::pair<BoostBox, int32_t>> values;
    const Inputs& in = TheInputs();
    for (int32_t i = 0; i < static_cast<int32_t>(in.rects.size()); ++i)
        values.emplace_back(ToBoost(in.rects[static_cast<size_t>(i)]), i);
    // The range constructor bulk-loads the tree by packing instead of inserting the values one by
    // one.
    return BoostTree(values.begin(), values.end());
}

void BM_BinsAt(benchmark::State& state) {
    // Built before the loop, and with it the shared inputs on their first use, so neither is
    // timed.
    auto index = OurIndex();
    for (auto _ : state) {
        int64_t found = 0;
        for (Veltor::Int2Pair p : TheInputs().points)
            for (int32_t item : index.At(p)) found += item;
        benchmark::DoNotOptimize(found);
    }
    // The 1000 is the number of points in TheInputs and must change with it; it makes the reported
    // rate count single queries.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BinsAt)->Name("BinnedRectIndex.At/Ours");

void BM_RtreeAt(benchmark::State& state) {
    BoostTree tree = BoostIndex();
    std::vector<std::pair<BoostBox, int32_t>> hits;
    for (auto _ : state) {
        int64_t found = 0;
        for (Veltor::Int2Pair p : TheInputs().points) {
            hits.clear();
            // Half-open like ours: the point must lie strictly before the far edges.
            BoostBox probe(BoostPoint(p.X, p.Y), BoostPoint(p.X, p.Y));
            // intersects also returns boxes whose far edge the point only touches, such as x 14 on
            // a box from 10 to 14; the loop below drops those.
            tree.query(bgi::intersects(probe), std::back_inserter(hits));
            for (const auto& [box, item] : hits)
                if (p.X < bg::get<bg::max_corner, 0>(box) && p.Y < bg::get<bg::max_corner, 1>(box)) found += item;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RtreeAt)->Name("BinnedRectIndex.At/Reference");

void BM_BinsInBox(benchmark::State& state) {
    auto index = OurIndex();
    for (auto _ : state) {
        int64_t found = 0;
        for (const Veltor::IntRect& box : TheInputs().boxes)
            for (int32_t item : index.InBox(box)) found += item;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BinsInBox)->Name("BinnedRectIndex.InBox/Ours");

void BM_RtreeInBox(benchmark::State& state) {
    BoostTree tree = BoostIndex();
    std::vector<std::pair<BoostBox, int32_t>> hits;
    for (auto _ : state) {
        int64_t found = 0;
        for (const Veltor::IntRect& box : TheInputs().boxes) {
            hits.clear();
            // The query box is converted inside the timed loop, so that small cost counts towards
            // the reference.
            tree.query(bgi::intersects(ToBoost(box)), std::back_inserter(hits));
            for (const auto& hit : hits) found += hit.second;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RtreeInBox)->Name("BinnedRectIndex.InBox/Reference");

} // namespace
