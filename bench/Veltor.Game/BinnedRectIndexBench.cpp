// The binned rectangle index against Boost.Geometry's R-tree: 10 000
// rectangles of 4 to 100 pixels in a 10 000 x 10 000 plane (bins of 250),
// then 1 000 point queries or 1 000 box queries of 300 x 300. And a mixed
// run on a 4096 x 4096 plane with bins of 128: 10 000 rectangles, then
// 10 000 moves, each followed by 10 box queries of 256 x 256 (100 000 in
// all); both sides must find the same items (checked before timing).

#include "Veltor.Game/Primitives/BinnedRectIndex.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace BinnedRectIndexBench {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoostPoint = bg::model::point<int32_t, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostTree = bgi::rtree<std::pair<BoostBox, int32_t>, bgi::quadratic<16>>;

// Mixed runs use MixedPlane instead; this size serves the point and box queries on their own.
constexpr int32_t Plane = 10000;

struct Inputs {
    std::vector<Veltor::IntRect> rects;
    std::vector<Veltor::Int2Pair> points;
    std::vector<Veltor::IntRect> boxes;
};

// Built on the first call and kept for the rest of the process. OurIndex and BoostIndex call it
// before any timed loop starts, so generating the inputs is not measured, and both sides read the
// very same rectangles, points and boxes.
const Inputs& TheInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937 random(11);
        // The upper bounds keep every shape inside the plane: a rectangle starts at 9899 at most
        // and is at most 100 wide, so its far edge is at most 9999; a query box starts at 9699 at
        // most and ends at 9999.
        std::uniform_int_distribution<int32_t> position(0, Plane - 101), size(4, 100), corner(0, Plane - 301);
        for (int i = 0; i < 10000; ++i)
            in.rects.emplace_back(position(random), position(random), size(random), size(random));
        for (int i = 0; i < 1000; ++i) in.points.emplace_back(position(random), position(random));
        for (int i = 0; i < 1000; ++i) in.boxes.emplace_back(corner(random), corner(random), 300, 300);
        return in;
    }();
    return inputs;
}

// The far corner is the exclusive edge X + Width, but Boost treats a box as closed. A rectangle at
// X 10 with Width 5 becomes 10 to 15, and a query touching 15 counts as a hit. BM_RtreeAt and
// RunRtree drop such hits afterwards.
BoostBox ToBoost(const Veltor::IntRect& r) {
    return BoostBox(BoostPoint(r.X, r.Y), BoostPoint(r.X + r.Width, r.Y + r.Height));
}

// The item stored is the rectangle's position in the input list. BoostIndex uses the same
// numbering, so sums of items mean the same thing on both sides.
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
    // Building from a range lets Boost pack the tree in one go, which gives a better tree than
    // inserting the values one at a time.
    return BoostTree(values.begin(), values.end());
}

void BM_BinsAt(benchmark::State& state) {
    auto index = OurIndex();
    for (auto _ : state) {
        // Adding up the items forces each result to be read, and DoNotOptimize on the sum keeps
        // the compiler from removing the queries.
        int64_t found = 0;
        for (Veltor::Int2Pair p : TheInputs().points)
            for (int32_t item : index.At(p)) found += item;
        benchmark::DoNotOptimize(found);
    }
    // One item is one query. The 1000 repeats the number of points made in TheInputs and has to
    // change with it.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BinsAt)->Name("BinnedRectIndex.At/Ours");

void BM_RtreeAt(benchmark::State& state) {
    BoostTree tree = BoostIndex();
    std::vector<std::pair<BoostBox, int32_t>> hits;
    for (auto _ : state) {
        int64_t found = 0;
        for (Veltor::Int2Pair p : TheInputs().points) {
            // Clearing keeps the capacity, so the vector stops allocating once it has held the
            // largest result.
            hits.clear();
            // Half-open like ours: the point must lie strictly before the far edges.
            BoostBox probe(BoostPoint(p.X, p.Y), BoostPoint(p.X, p.Y));
            tree.query(bgi::intersects(probe), std::back_inserter(hits));
            // The near edges stay inclusive and only the far ones are tested. For a box from 10 to
            // 15, a point at X 10 counts, while one at X 15 is returned by the tree and rejected
            // here because 15 < 15 is false.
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
            tree.query(bgi::intersects(ToBoost(box)), std::back_inserter(hits));
            for (const auto& hit : hits) found += hit.second;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RtreeInBox)->Name("BinnedRectIndex.InBox/Reference");

// A multiple of the bin size: 4096 / 128 gives 32 bins along each side.
constexpr int32_t MixedPlane = 4096;
constexpr int MixedMoves = 10000;
constexpr int QueriesPerMove = 10;

// The boxes lie in one flat list, QueriesPerMove for each move in turn. The queries after move m
// start at m * QueriesPerMove, so query 4 after move 3 is boxes[34].
struct MixedInputs {
    std::vector<Veltor::IntRect> rects;
    std::vector<std::pair<int32_t, Veltor::IntRect>> moves;
    std::vector<Veltor::IntRect> boxes;
};

const MixedInputs& TheMixedInputs() {
    static const MixedInputs inputs = [] {
        MixedInputs in;
        std::mt19937 random(23);
        // A rectangle ends at 3995 + 100 = 4095 at most and a query box at 3839 + 256 = 4095, both
        // inside the plane. The item range has to match the 10000 rectangles made below, since a
        // move uses it as an index.
        std::uniform_int_distribution<int32_t> position(0, MixedPlane - 101), size(4, 100), corner(0, MixedPlane - 257),
            item(0, 9999);
        for (int i = 0; i < 10000; ++i)
            in.rects.emplace_back(position(random), position(random), size(random), size(random));
        for (int i = 0; i < MixedMoves; ++i) {
            // The same item can be drawn more than once, so a later move starts from wherever the
            // earlier one left it, not from the first rectangle.
            in.moves.emplace_back(item(random),
                                  Veltor::IntRect(position(random), position(random), size(random), size(random)));
            for (int q = 0; q < QueriesPerMove; ++q) in.boxes.emplace_back(corner(random), corner(random), 256, 256);
        }
        return in;
    }();
    return inputs;
}

// The sum and count of the items each query finds, over the whole run.
struct Found {
    int64_t Sum = 0;
    int64_t Count = 0;
    // Both fields are compared because a sum alone can hide a difference: items 1 and 2 add up to
    // the same as item 3 alone, but the counts are 2 and 1.
    bool operator==(const Found&) const = default;
};

// The index is built anew on each call, as moves change it. The timed mixed runs therefore include
// adding the 10000 rectangles, here and in RunRtree alike.
Found RunOurs() {
    const MixedInputs& in = TheMixedInputs();
    Veltor::SpatialBinIndex<int32_t> index(MixedPlane, MixedPlane, 128);
    for (int32_t i = 0; i < static_cast<int32_t>(in.rects.size()); ++i) index.Add(i, in.rects[static_cast<size_t>(i)]);
    Found found;
    for (int m = 0; m < MixedMoves; ++m) {
        // The move comes before its queries, so they see the new rectangle; RunRtree keeps the
        // same order, without which the results could not be compared.
        index.Update(in.moves[static_cast<size_t>(m)].first, in.moves[static_cast<size_t>(m)].second);
        for (int q = 0; q < QueriesPerMove; ++q)
            for (int32_t item : index.ItemsInBox(in.boxes[static_cast<size_t>(m * QueriesPerMove + q)])) {
                found.Sum += item;
                ++found.Count;
            }
    }
    return found;
}

Found RunRtree() {
    const MixedInputs& in = TheMixedInputs();
    std::vector<std::pair<BoostBox, int32_t>> values;
    // A private copy of where each item is now. The shared inputs are const and must stay as they
    // were for the next run.
    std::vector<Veltor::IntRect> current = in.rects;
    for (int32_t i = 0; i < static_cast<int32_t>(in.rects.size()); ++i)
        values.emplace_back(ToBoost(in.rects[static_cast<size_t>(i)]), i);
    BoostTree tree(values.begin(), values.end());
    std::vector<std::pair<BoostBox, int32_t>> hits;
    Found found;
    for (int m = 0; m < MixedMoves; ++m) {
        const auto& [item, rect] = in.moves[static_cast<size_t>(m)];
        // The tree removes by value, so the pair must hold exactly the box that was inserted last.
        // The old rectangle is read here before the next line overwrites it; with the two swapped,
        // the old entry would stay in the tree.
        tree.remove(std::make_pair(ToBoost(current[static_cast<size_t>(item)]), item));
        current[static_cast<size_t>(item)] = rect;
        tree.insert(std::make_pair(ToBoost(rect), item));
        for (int q = 0; q < QueriesPerMove; ++q) {
            const Veltor::IntRect& box = in.boxes[static_cast<size_t>(m * QueriesPerMove + q)];
            hits.clear();
            tree.query(bgi::intersects(ToBoost(box)), std::back_inserter(hits));
            // The R-tree's boxes are closed; ours overlap strictly.
            for (const auto& [hit, value] : hits)
                if (current[static_cast<size_t>(value)].IntersectsWith(box)) {
                    found.Sum += value;
                    ++found.Count;
                }
        }
    }
    return found;
}

// Both sides run in full once, on the first call, and the answer is kept for the other benchmark.
// This also builds the mixed inputs before any timing.
bool SameResults() {
    static const bool same = RunOurs() == RunRtree();
    return same;
}

void BM_BinsMixed(benchmark::State& state) {
    if (!SameResults()) {
        state.SkipWithError("the bin index and the R-tree found different items");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(RunOurs());
    // Moves and queries both count as items: 10000 * 11 = 110000 for each run. The initial adds
    // are timed but not counted.
    state.SetItemsProcessed(state.iterations() * MixedMoves * (QueriesPerMove + 1));
}
BENCHMARK(BM_BinsMixed)->Name("BinnedRectIndex.Mixed/Ours")->Unit(benchmark::kMillisecond);

void BM_RtreeMixed(benchmark::State& state) {
    if (!SameResults()) {
        state.SkipWithError("the bin index and the R-tree found different items");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(RunRtree());
    state.SetItemsProcessed(state.iterations() * MixedMoves * (QueriesPerMove + 1));
}
BENCHMARK(BM_RtreeMixed)->Name("BinnedRectIndex.Mixed/Reference")->Unit(benchmark::kMillisecond);

} // namespace BinnedRectIndexBench
