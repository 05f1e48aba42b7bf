// Distances from the edge of the four hit shapes: ours (integer, in the
// shape's frame) against Boost.Geometry's cartesian distance to the same
// outline in doubles (the circle as a point, the capsule as a segment, each
// less the radius; the rectangle as a box; the polygon as a polygon), on
// the same 10^6 points in the slab. Both must agree to within two units
// (see Tolerance).

#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/Geometry/HitShapePolygon.h"
#include "Veltor.Mods.Common/Geometry/HitShapeRectangle.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace HitShapeDistanceBench {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Segment = bg::model::segment<Point>;
using Box = bg::model::box<Point>;
using Ring = bg::model::polygon<Point>;

using namespace Veltor;
using namespace Veltor::Common;

constexpr int PointsPerShape = 250000;

struct Shapes {
    Shapes() : capsule(Int2Pair(-600, -200), Int2Pair(700, 300), WorldLength(150)) {
        circle.Radius = WorldLength(426);
        circle.Initialize();
        capsule.Initialize();
        rectangle.TopLeft = Int2Pair(-512, -300);
        rectangle.BottomRight = Int2Pair(512, 300);
        rectangle.Initialize();
        polygon.Points = {{-500, -400}, {600, -300}, {700, 200}, {0, 600}, {-600, 300}};
        polygon.Initialize();
        std::mt19937 random(11);
        for (int i = 0; i < PointsPerShape; ++i)
            points.emplace_back(static_cast<int32_t>(random() % 4001) - 2000,
                                static_cast<int32_t>(random() % 4001) - 2000, 0);
        bg::append(ring.outer(), Point(-500, -400));
        bg::append(ring.outer(), Point(-600, 300));
        bg::append(ring.outer(), Point(0, 600));
        bg::append(ring.outer(), Point(700, 200));
        bg::append(ring.outer(), Point(600, -300));
        bg::append(ring.outer(), Point(-500, -400));
    }
    HitShapeCircle circle;
    HitShapeCapsule capsule;
    HitShapeRectangle rectangle;
    HitShapePolygon polygon;
    std::vector<Int3Position> points;
    Ring ring;
    Segment segment{Point(-600, -200), Point(700, 300)};
    Box box{Point(-512, -300), Point(512, 300)};
};

const Shapes& TheShapes() {
    static const Shapes shapes;
    return shapes;
}

int64_t Ours(const Shapes& s) {
    int64_t sum = 0;
    const IntRotation none;
    const Int3Position origin;
    for (const Int3Position& p : s.points) sum += s.circle.DistanceFromEdge(p, origin, none);
    for (const Int3Position& p : s.points) sum += s.capsule.DistanceFromEdge(p, origin, none);
    for (const Int3Position& p : s.points) sum += s.rectangle.DistanceFromEdge(p, origin, none);
    for (const Int3Position& p : s.points) sum += s.polygon.DistanceFromEdge(p, origin, none);
    return sum;
}

double Reference(const Shapes& s, std::vector<double>* each = nullptr) {
    double sum = 0;
    auto add = [&](double d) {
        sum += d;
        if (each) each->push_back(d);
    };
    const Point centre(0, 0);
    for (const Int3Position& p : s.points) add(std::max(bg::distance(Point(p.X, p.Y), centre) - 426.0, 0.0));
    for (const Int3Position& p : s.points) add(std::max(bg::distance(Point(p.X, p.Y), s.segment) - 150.0, 0.0));
    for (const Int3Position& p : s.points) add(bg::distance(Point(p.X, p.Y), s.box));
    for (const Int3Position& p : s.points) add(bg::distance(Point(p.X, p.Y), s.ring));
    return sum;
}

// The capsule and the polygon find the foot of the perpendicular in
// integers, truncating (the capsule in 1/1024 of its segment), and lengths
// are whole units: against exact doubles that leaves up to two units.
constexpr double Tolerance = 2.0;

// The points where the two differ by more than the tolerance.
int64_t Disagreements(const Shapes& s) {
    std::vector<double> reference;
    Reference(s, &reference);
    const IntRotation none;
    const Int3Position origin;
    const HitShape* shapes[] = {&s.circle, &s.capsule, &s.rectangle, &s.polygon};
    int64_t bad = 0;
    std::size_t k = 0;
    int index = 0;
    for (const HitShape* shape : shapes) {
        double worst = 0;
        Int3Position at;
        for (const Int3Position& p : s.points) {
            double d = std::abs(shape->DistanceFromEdge(p, origin, none) - reference[k++]);
            if (d > worst) worst = d, at = p;
            if (d > Tolerance) ++bad;
        }
        if (worst > Tolerance)
            std::fprintf(stderr, "hit shape %d: off by %.2f at (%d, %d)\n", index, worst, at.X, at.Y);
        ++index;
    }
    return bad;
}

void BM_Ours(benchmark::State& state) {
    const Shapes& s = TheShapes();
    if (Disagreements(s) != 0) {
        state.SkipWithError("the hit shapes and Boost.Geometry disagree by more than two units");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Ours(s));
    state.SetItemsProcessed(state.iterations() * 4 * PointsPerShape);
}
BENCHMARK(BM_Ours)->Name("HitShapeDistance/Ours")->Unit(benchmark::kMillisecond);

void BM_Reference(benchmark::State& state) {
    const Shapes& s = TheShapes();
    for (auto _ : state) benchmark::DoNotOptimize(Reference(s));
    state.SetItemsProcessed(state.iterations() * 4 * PointsPerShape);
}
BENCHMARK(BM_Reference)->Name("HitShapeDistance/Reference")->Unit(benchmark::kMillisecond);

} // namespace HitShapeDistanceBench
