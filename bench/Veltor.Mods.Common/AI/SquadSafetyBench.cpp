// How air squads judge the danger around a point: the safety question
// around one point, and the shuffled grid scan for a safe square with an
// enemy, on a 128 x 128 map holding 500 entities (mostly anti-air). Ours
// asks the world's circle query; the reference answers the same circles
// from a Boost.Geometry R-tree of the entities' centres, kept in the same
// order, and draws from a generator seeded like the world's, so both must
// give the same answers.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/AI/Squads/AirSquadState.h"
#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"

#include "Veltor.Mods.Common/AI/BotSquadWorld.h"
#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace SquadSafetyBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<int64_t, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Value = std::pair<Point, size_t>;

constexpr int32_t Size = 128;
constexpr int32_t EntityCount = 500;
constexpr int32_t Seed = 23;

// The middle of a cell in world units, 1024 to a cell: cell 60 gives 60 * 1024 + 512 = 61952.
Int3Position CentreOf(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

// Handed to the world's constructor, so the kinds exist before the scene places its first entity.
// Of the three, "flak" alone is armed, and its weapon accepts nothing but "Air" targets; "target"
// gives a squad something to attack that adds no weapon.
void DescribeKinds(RulesWorld& w) {
    w.mapSize = Size;
    w.bounds = "0,0,128,128";
    auto antiAir = HittingWeapon(3);
    antiAir->validTargets = TargetTypeSet{"Air"};
    AddArmedKind(w, "flak", CentreOf(0, 0), {MountOf(antiAir), std::make_shared<FireAtConfig>()});
    AddArmedKind(w, "target", CentreOf(0, 0), {});
    AddArmedKind(w, "plane", CentreOf(0, 0), {});
}

struct SafetyScene {
    SafetyScene() : world(DescribeKinds) {
        // The planes come first because NewSquad fills a squad from this list. They belong to the
        // participant opposing the owner of the ground entities below.
        for (int32_t i = 0; i < 4; ++i) {
            SimEntity* plane = world.W().Described("plane", world.W().enemy);
            plane->Get<Spot>().at = CentreOf(60 + i, 60);
            planes.push_back(plane);
        }
        squad = NewSquad();
        MtRandom random(17);
        for (int32_t i = 0; i < EntityCount; ++i) {
            // One in five is unarmed: 100 "target" and 400 "flak". Positions are drawn
            // independently, so several entities may share a cell.
            SimEntity* e = world.W().Described(i % 5 == 0 ? "target" : "flak", world.W().viewer);
            e->Get<Spot>().at = CentreOf(random.Next(Size), random.Next(Size));
        }
        // The index's order is the circle query's order.
        std::vector<Value> values;
        for (SimEntity* e : world.W().index->Entities) {
            const Int3Position p = e->CenterPosition();
            // The size is read before the push, so each value carries the slot its entity is about
            // to take in entities.
            values.emplace_back(Point(p.X, p.Y), entities.size());
            entities.push_back(e);
        }
        tree = bgi::rtree<Value, bgi::quadratic<16>>(values);
    }

    // Answers the circle query in two steps: the tree yields what lies in the square around the
    // circle, then the exact distance test drops the corners. With a radius of 10 cells r is
    // 10240, and an entity 8 cells off on both axes is in the square but not the circle, as 2 *
    // 8192^2 = 134217728 exceeds 10240^2 = 104857600. The squares need 64 bits.
    std::vector<SimEntity*> ReferenceNear(Int3Position centre) {
        const int64_t r = int64_t{world.manager.Config.DangerScanRadius} * 1024;
        // The buffer is a member so that its capacity survives from one query to the next.
        found.clear();
        tree.query(bgi::intersects(Box(Point(centre.X - r, centre.Y - r), Point(centre.X + r, centre.Y + r))),
                   std::back_inserter(found));
        std::vector<size_t> kept;
        for (const Value& v : found) {
            const int64_t dx = bg::get<0>(v.first) - centre.X, dy = bg::get<1>(v.first) - centre.Y;
            if (dx * dx + dy * dy <= r * r) kept.push_back(v.second);
        }
        // The tree returns hits in its own order. Sorting by slot restores the index's order,
        // without which the same random draw would pick a different enemy.
        std::sort(kept.begin(), kept.end());
        std::vector<SimEntity*> units;
        for (size_t i : kept)
            if (AiTargeting::IsValidEnemyTarget(world.manager.Context, entities[i])) units.push_back(entities[i]);
        return units;
    }

    AirSquadState::SafeAnswer ReferenceSafe(Int3Position centre, MtRandom& random) {
        const std::vector<SimEntity*> units = ReferenceNear(centre);
        if (units.empty()) return {true, nullptr};
        // The squad must outnumber the threats by more than two to one. Four planes accept one
        // threat (4 > 2) but refuse two (4 > 4 is false). A number is drawn on this branch alone,
        // so refused and empty circles leave the generator untouched.
        if (squad->MemberCount() > 2 * AirSquadState::CountAirThreats(*squad, units))
            return {true, units[static_cast<size_t>(random.Next(static_cast<int32_t>(units.size())))]};
        return {false, nullptr};
    }

    AirSquadState::SafeCell ReferenceScan(MtRandom& random) {
        const int32_t d = world.manager.Config.DangerScanRadius;
        const GridMap& map = *world.bot.World().Map();
        // Rounded up so that a partial square at the edge counts: with d = 10, 128 cells make 13
        // columns. The radius is a divisor here and must be positive.
        const int32_t columns = (map.Width() + d - 1) / d, rows = (map.Height() + d - 1) / d;
        std::vector<int32_t> squares(static_cast<size_t>(columns * rows));
        for (size_t i = 0; i < squares.size(); ++i) squares[i] = static_cast<int32_t>(i);
        for (int32_t i : ShuffleSequence(std::move(squares), random)) {
            // Squares are numbered row by row and judged at their middle. With d = 10 and 13
            // columns, square 15 is column 2, row 1, hence map coordinate (25, 15).
            const PackedCell cell = MapCoord((i % columns) * d + d / 2, (i / columns) * d + d / 2).ToCell(map);
            const AirSquadState::SafeAnswer answer = ReferenceSafe(map.CellCentre(cell), random);
            // A safe square without an enemy is passed over; if no square qualifies, the default
            // SafeCell is returned.
            if (answer.Safe && answer.Enemy != nullptr) return {cell, answer.Enemy};
        }
        return {};
    }

    // A squad takes the world's generator as it stands when it is made, so
    // reseeding (which replaces the generator) needs a new squad.
    std::unique_ptr<BotSquad> NewSquad() {
        std::unique_ptr<BotSquad> made = world.Squad(SquadKind::Raid);
        for (SimEntity* plane : planes) made->AddMember(*plane);
        return made;
    }

    // Every call starts from the same seed and so repeats the same scan. It replaces the squad, so
    // references to the previous one must not be kept; the reseeding and the new squad are part of
    // the measured time.
    AirSquadState::SafeCell OursScan() {
        squad.reset();
        world.bot.World().SeedLocalRandom(Seed);
        squad = NewSquad();
        return AirSquadState::FindSafeCell(*squad, true);
    }

    // Declared first and therefore destroyed last, after the squad built from it.
    BotSquadWorld world;
    std::vector<SimEntity*> planes;
    std::unique_ptr<BotSquad> squad;
    std::vector<SimEntity*> entities;
    bgi::rtree<Value, bgi::quadratic<16>> tree;
    std::vector<Value> found;
};

SafetyScene& TheScene() {
    static SafetyScene scene;
    // Runs once, on the first call from whichever benchmark comes first, and aborts the program on
    // a mismatch, so no timing is reported for differing answers.
    static const bool agreed = [] {
        MtRandom random(Seed);
        const AirSquadState::SafeCell ours = scene.OursScan();
        const AirSquadState::SafeCell reference = scene.ReferenceScan(random);
        if (ours.Cell != reference.Cell || ours.Enemy != reference.Enemy) std::abort();
        for (int32_t y = 4; y < Size; y += 20)
            for (int32_t x = 4; x < Size; x += 20) {
                MtRandom unused(1);
                // Compares the verdict only, at 49 points: the two sides draw from different
                // generators here, so their enemies may differ.
                if (AirSquadState::IsSafeNear(*scene.squad, CentreOf(x, y)).Safe !=
                    scene.ReferenceSafe(CentreOf(x, y), unused).Safe)
                    std::abort();
            }
        return true;
    }();
    (void)agreed;
    return scene;
}

void BM_SquadSafeCellScanOurs(benchmark::State& state) {
    SafetyScene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.OursScan());
}

void BM_SquadSafeCellScanReference(benchmark::State& state) {
    SafetyScene& s = TheScene();
    for (auto _ : state) {
        // A fresh generator per iteration matches the reseeding in OursScan, keeping the shuffle
        // and the number of squares visited the same.
        MtRandom random(Seed);
        benchmark::DoNotOptimize(s.ReferenceScan(random));
    }
}

void BM_SquadSafeNearOurs(benchmark::State& state) {
    SafetyScene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(AirSquadState::IsSafeNear(*s.squad, CentreOf(64, 64)));
}

void BM_SquadSafeNearReference(benchmark::State& state) {
    SafetyScene& s = TheScene();
    // Made once, outside the loop: the draws move on between iterations, which can change the
    // enemy picked but not the circle examined.
    MtRandom random(Seed);
    for (auto _ : state) benchmark::DoNotOptimize(s.ReferenceSafe(CentreOf(64, 64), random));
}

BENCHMARK(BM_SquadSafeCellScanOurs)->Name("SquadSafety.GridScan/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SquadSafeCellScanReference)->Name("SquadSafety.GridScan/Reference")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SquadSafeNearOurs)->Name("SquadSafety.SafeNear/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SquadSafeNearReference)->Name("SquadSafety.SafeNear/Reference")->Unit(benchmark::kMicrosecond);

} // namespace SquadSafetyBench
