// The world's cell map on a 256 x 256 map with 20 000 entities in random
// cells and slots, against a std::unordered_multimap of (cell, entry):
// 10 000 occupancy queries (any entity in a slot, a free slot) per
// iteration, and 10 000 removals with re-adds; and 1 000 box queries of
// 8 x 8 cells over the bins against a scan of every entity; and ticks of
// 10 000 bin moves with 500 radius triggers watching, against a scan of
// every entity for every trigger with the same enter and exit callbacks.
// Both sides must give the same answers (checked before timing).

#include "Veltor.Game/Primitives/MtRandom.h"

#include "Veltor.Mods.Common/Movement/CellMapFixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace CellMapBench {

using namespace Veltor;
using namespace Veltor::Common;
using Veltor::Common::Testing::CellMapWorld;

// World coordinates are 1024 units to a cell. Queries also sets how many indices Setup draws for
// the remove-and-add runs.
constexpr int32_t Size = 256, Entities = 20000, Queries = 10000, Boxes = 1000;

struct Entry {
    SimEntity* entity;
    CellSlot slot;
};

// The multimap stand-in: the same entries, newest first within a cell.
struct Reference {
    // Keyed by the cell's bits, so equal_range reaches the entries of one cell without touching
    // the rest.
    std::unordered_multimap<int32_t, Entry> entries;
    // Asking for 254 or 0 matches any entry, and an entry at slot 0 matches any slot asked for.
    // With a lone entry at slot 3, asking for 3, 0 or 254 gives true and asking for 2 gives false.
    // An empty cell gives false.
    bool AnyAtSlot(PackedCell cell, CellSlot slot) const {
        auto [a, b] = entries.equal_range(cell.Bits());
        for (auto it = a; it != b; ++it)
            if (slot == 254 || slot == 0 || it->second.slot == slot || it->second.slot == 0) return true;
        return false;
    }
    CellSlot FreeSlot(PackedCell cell, CellSlot preferred, int32_t slotCount, CellSlot defaultSlot) const {
        auto [a, b] = entries.equal_range(cell.Bits());
        if (a == b) return preferred == 254 ? defaultSlot : preferred;
        if (preferred != 254 && !AnyAtSlot(cell, preferred)) return preferred;
        // Counts from 1 because AnyAtSlot reports slot 0 as taken in any cell that has an entry.
        // With entries at 1 and 2, no preference and six slots, the result is 3. An entry at slot
        // 0 blocks every candidate, which ends in 255.
        for (int32_t i = 1; i < slotCount; ++i)
            if (i != preferred && !AnyAtSlot(cell, static_cast<CellSlot>(i))) return static_cast<CellSlot>(i);
        return 255;
    }
    void Remove(PackedCell cell, const SimEntity* e) {
        auto [a, b] = entries.equal_range(cell.Bits());
        // Drops every entry of the entity in this cell. Erasing invalidates the current iterator,
        // so the walk goes on from the one erase returns; the end of the range stays valid.
        for (auto it = a; it != b;) it = it->second.entity == e ? entries.erase(it) : std::next(it);
    }
};

struct Setup {
    Setup() : world(Size, Size) {
        MtRandom random(4242);
        for (int32_t i = 0; i < Entities; ++i) {
            const PackedCell cell(random.Next(Size), random.Next(Size));
            const auto slot = static_cast<CellSlot>(random.Next(1, 6));
            // The entity stands in the middle of its cell: cell 3 gives 3 * 1024 + 512 = 3584.
            SimEntity& e = world.Place({{cell, slot}}, Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0));
            // placed and occupiers grow together, so one index from movers names the same entity
            // in both.
            placed.emplace_back(&e, cell);
            occupiers.push_back(&CellMapWorld::OccupantOf(e));
            reference.entries.emplace(cell.Bits(), Entry{&e, slot});
        }
        // New entities reach the bins on the cell map's tick, so this has to come before any box
        // query.
        world.cells->Tick();
        for (int32_t i = 0; i < Queries; ++i) {
            queries.emplace_back(PackedCell(random.Next(Size), random.Next(Size)),
                                 static_cast<CellSlot>(random.Next(1, 6)));
            movers.push_back(random.Next(Entities));
        }
        for (int32_t i = 0; i < Boxes; ++i) {
            // The low corner is drawn below Size - 8 so that the box stays on the map: the
            // highest, 247, ends at cell border 255, short of 256.
            const int32_t x = random.Next(Size - 8) * 1024, y = random.Next(Size - 8) * 1024;
            boxes.emplace_back(Int3Position(x, y, 0), Int3Position(x + 8 * 1024, y + 8 * 1024, 0));
        }
    }
    // Adds hits and the chosen slot numbers into one total, so a different choice of free slot
    // normally shows up in the comparison, not only a missed entity.
    int64_t OursQueries() const {
        int64_t found = 0;
        for (const auto& [cell, slot] : queries) {
            found += world.cells->AnyEntityAtSlot(cell, slot, true) ? 1 : 0;
            found += world.cells->FreeSlot(cell, WorldCellMap::AnySlot, true);
        }
        return found;
    }
    int64_t ReferenceQueries() const {
        // The slot count and default come from the map's own shape, so that the reference chooses
        // among the map's slots.
        const int32_t slots = static_cast<int32_t>(world.world->Map()->Shape().SlotOffsets().size());
        const CellSlot defaultSlot = world.world->Map()->Shape().DefaultSlot();
        int64_t found = 0;
        for (const auto& [cell, slot] : queries) {
            found += reference.AnyAtSlot(cell, slot) ? 1 : 0;
            found += reference.FreeSlot(cell, 254, slots, defaultSlot);
        }
        return found;
    }
    int64_t OursBoxes() const {
        int64_t found = 0;
        for (const auto& [a, b] : boxes) found += static_cast<int64_t>(world.cells->EntitiesInBox(a, b).size());
        return found;
    }
    int64_t ReferenceBoxes() const {
        int64_t found = 0;
        for (const auto& [a, b] : boxes)
            for (const auto& [e, cell] : placed) {
                const Int3Position p = e->CenterPosition();
                // The bounds are inclusive, but no entity lies on one: box edges are multiples of
                // 1024 and centres sit 512 past them.
                if (e->InWorld() && p.X >= a.X && p.X <= b.X && p.Y >= a.Y && p.Y <= b.Y) ++found;
            }
        return found;
    }

    CellMapWorld world;
    std::vector<std::pair<SimEntity*, PackedCell>> placed;
    // Looked up once while building, so the timed removals and adds don't pay for finding the
    // occupier.
    std::vector<const CellOccupier*> occupiers;
    Reference reference;
    std::vector<std::pair<PackedCell, CellSlot>> queries;
    std::vector<int32_t> movers;
    std::vector<std::pair<Int3Position, Int3Position>> boxes;
};

// Built on the first call and kept for later benchmarks. The two sides are compared once, before
// any remove-and-add run changes the entries, and a mismatch aborts the program.
Setup& Shared() {
    static Setup setup;
    static const bool same = [] {
        if (setup.OursQueries() != setup.ReferenceQueries() || setup.OursBoxes() != setup.ReferenceBoxes())
            std::abort();
        return true;
    }();
    (void)same;
    return setup;
}

void BM_CellMapQueries(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(s.OursQueries());
}
BENCHMARK(BM_CellMapQueries)->Name("CellMap.Queries/Ours");

void BM_MultimapQueries(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(s.ReferenceQueries());
}
BENCHMARK(BM_MultimapQueries)->Name("CellMap.Queries/Reference");

void BM_CellMapRemoveAdd(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state)
        for (int32_t i : s.movers) {
            SimEntity& e = *s.placed[static_cast<std::size_t>(i)].first;
            const CellOccupier& occupier = *s.occupiers[static_cast<std::size_t>(i)];
            // Each removal is followed at once by its add, so an index drawn twice is still
            // present the second time.
            s.world.cells->RemoveOccupant(e, occupier);
            s.world.cells->AddOccupant(e, occupier);
        }
}
BENCHMARK(BM_CellMapRemoveAdd)->Name("CellMap.RemoveAdd/Ours");

void BM_MultimapRemoveAdd(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state)
        for (int32_t i : s.movers) {
            auto& [e, cell] = s.placed[static_cast<std::size_t>(i)];
            s.reference.Remove(cell, e);
            s.reference.entries.emplace(cell.Bits(), Entry{e, 1});
        }
}
BENCHMARK(BM_MultimapRemoveAdd)->Name("CellMap.RemoveAdd/Reference");

void BM_CellMapBoxes(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(s.OursBoxes());
}
BENCHMARK(BM_CellMapBoxes)->Name("CellMap.Boxes/Ours");

void BM_ScanBoxes(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(s.ReferenceBoxes());
}
BENCHMARK(BM_ScanBoxes)->Name("CellMap.Boxes/Reference")->Unit(benchmark::kMillisecond);

// The range is in world units: 4096 / 1024 = 4 cells.
constexpr int32_t Triggers = 500, Moves = 10000, TriggerRange = 4096;

// Entities that swap between two centres at every tick, watched by radius
// triggers that count what they are told.
struct TriggerSetup {
    TriggerSetup() : world(Size, Size) {
        MtRandom random(777);
        const auto anywhere = [&] { return Int3Position(random.Next(Size * 1024), random.Next(Size * 1024), 0); };
        for (int32_t i = 0; i < Entities; ++i) {
            // The first centre is where the entity is placed, and both side arrays start at 0 to
            // match it.
            const Int3Position a = anywhere();
            SimEntity& e = world.Place({}, a);
            entities.push_back(&e);
            centres.push_back({a, anywhere()});
        }
        for (int32_t i = 0; i < Triggers; ++i) {
            const Int3Position at = anywhere();
            // The callbacks hold this, so the setup must not move once built; SharedTriggers keeps
            // it in a static.
            world.cells->AddRadiusTrigger(
                at, TriggerRange, 0, [this](SimEntity&) { ++entered; }, [this](SimEntity&) { ++exited; });
            watched.push_back(at);
        }
        for (int32_t i = 0; i < Moves; ++i) movers.push_back(random.Next(Entities));
        // Each mover must appear once, since Flip would toggle a repeated index back: 0 ^ 1 ^ 1 =
        // 0. Sorting comes first because unique only drops adjacent repeats, and fewer than Moves
        // may remain.
        std::sort(movers.begin(), movers.end());
        movers.erase(std::unique(movers.begin(), movers.end()), movers.end());
        // Both sides take in the starting positions here, and the counters are then cleared so
        // that only later moves count. The seen sets need their size before ReferenceEvaluate
        // indexes them.
        world.cells->Tick();
        reference.seen.resize(Triggers);
        ReferenceEvaluate();
        entered = exited = 0;
        referenceEntered = referenceExited = 0;
    }
    // Every mover goes to its other centre; then the pass.
    void Flip(std::vector<int32_t>& side) {
        for (int32_t i : movers) side[static_cast<std::size_t>(i)] ^= 1;
    }
    void OursTick() {
        Flip(oursSide);
        for (int32_t i : movers) {
            SimEntity& e = *entities[static_cast<std::size_t>(i)];
            // The new centre is written before the move is queued, and the tick comes after all
            // movers are queued.
            CellMapWorld::OccupantOf(e).centre =
                centres[static_cast<std::size_t>(i)][oursSide[static_cast<std::size_t>(i)]];
            world.cells->QueueBinMove(e);
        }
        world.cells->Tick();
    }
    void ReferenceTick() {
        Flip(referenceSide);
        ReferenceEvaluate();
    }
    // Rebuilds the set of entities inside each trigger and compares it with the last one: those
    // only in the new set entered, those only in the old one exited.
    void ReferenceEvaluate() {
        for (int32_t t = 0; t < Triggers; ++t) {
            const Int3Position c = watched[static_cast<std::size_t>(t)];
            std::set<int32_t> now;
            for (int32_t i = 0; i < Entities; ++i) {
                // Read from the stored centres, not the entity, whose own centre follows oursSide.
                const Int3Position p = centres[static_cast<std::size_t>(i)][referenceSide[static_cast<std::size_t>(i)]];
                // Squared in 64 bits, as a gap of 200 000 units squares to 40 000 000 000. The
                // test is strict: an entity exactly 4096 units away is outside.
                const int64_t dx = int64_t{p.X} - c.X, dy = int64_t{p.Y} - c.Y;
                if (dx * dx + dy * dy < int64_t{TriggerRange} * TriggerRange) now.insert(i);
            }
            std::set<int32_t>& before = reference.seen[static_cast<std::size_t>(t)];
            for (int32_t i : now)
                if (!before.contains(i)) ++referenceEntered;
            for (int32_t i : before)
                if (!now.contains(i)) ++referenceExited;
            before = std::move(now);
        }
    }

    CellMapWorld world;
    std::vector<SimEntity*> entities;
    std::vector<std::array<Int3Position, 2>> centres;
    // Each side keeps its own positions, so the two benchmarks may run different numbers of ticks
    // without disturbing each other.
    std::vector<int32_t> oursSide = std::vector<int32_t>(Entities, 0);
    std::vector<int32_t> referenceSide = std::vector<int32_t>(Entities, 0);
    std::vector<Int3Position> watched;
    std::vector<int32_t> movers;
    struct {
        // For each trigger, the indices of the entities inside it at the last evaluation.
        std::vector<std::set<int32_t>> seen;
    } reference;
    int64_t entered = 0, exited = 0, referenceEntered = 0, referenceExited = 0;
};

TriggerSetup& SharedTriggers() {
    static TriggerSetup setup;
    static const bool same = [] {
        // The counters run on through the benchmarks, so they are compared only here, after
        // exactly one tick of each side. A tick in which nothing enters also aborts, as it would
        // prove nothing.
        setup.OursTick();
        setup.ReferenceTick();
        if (setup.entered != setup.referenceEntered || setup.exited != setup.referenceExited || setup.entered == 0)
            std::abort();
        return true;
    }();
    (void)same;
    return setup;
}

void BM_CellMapTriggerTicks(benchmark::State& state) {
    TriggerSetup& s = SharedTriggers();
    // Movers alternate between two centres, so two ticks bring the world's positions back and the
    // work doesn't drift with the iteration count.
    for (auto _ : state) s.OursTick();
}
BENCHMARK(BM_CellMapTriggerTicks)->Name("CellMap.TriggerTicks/Ours")->Unit(benchmark::kMillisecond);

void BM_ScanTriggerTicks(benchmark::State& state) {
    TriggerSetup& s = SharedTriggers();
    // One tick costs 500 * 20 000 = 10 million distance tests, besides the set work.
    for (auto _ : state) s.ReferenceTick();
}
BENCHMARK(BM_ScanTriggerTicks)->Name("CellMap.TriggerTicks/Reference")->Unit(benchmark::kMillisecond);

} // namespace CellMapBench
