// The world's cell map on a 256 x 256 map with 20 000 entities in random
// cells and slots, against a std::unordered_multimap of (cell, entry):
// 10 000 occupancy queries (any entity in a slot, a free slot) per
// iteration, and 10 000 removals with re-adds; and 1 000 box queries of
// 8 x 8 cells over the bins against a scan of every entity. Both sides must
// give the same answers (checked before timing).

#include "Veltor.Game/Primitives/MtRandom.h"

#include "Veltor.Mods.Common/Movement/CellMapFixtures.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Veltor::Common::Testing::CellMapWorld;

constexpr int32_t Size = 256, Entities = 20000, Queries = 10000, Boxes = 1000;

struct Entry {
    SimEntity* entity;
    CellSlot slot;
};

// The multimap stand-in: the same entries, newest first within a cell.
struct Reference {
    std::unordered_multimap<int32_t, Entry> entries;
    // True if some entry of the cell conflicts with slot. Asking for 0 or 254 matches every entry,
    // and an entry in 0 matches every question: an entry in slot 3 answers to 0, 3 and 254 but not
    // to 2. The order of entries within a cell does not matter.
    bool AnyAtSlot(PackedCell cell, CellSlot slot) const {
        auto [a, b] = entries.equal_range(cell.Bits());
        for (auto it = a; it != b; ++it)
            if (slot == 254 || slot == 0 || it->second.slot == slot || it->second.slot == 0) return true;
        return false;
    }
    // An empty cell gives the preferred slot, or defaultSlot when preferred is 254. Otherwise the
    // preferred slot wins if free, then the lowest free one from 1 to slotCount - 1; 255 means
    // none. With entries in 1 and 2, preferred 254 and a slotCount above 3, the result is 3.
    CellSlot FreeSlot(PackedCell cell, CellSlot preferred, int32_t slotCount, CellSlot defaultSlot) const {
        auto [a, b] = entries.equal_range(cell.Bits());
        if (a == b) return preferred == 254 ? defaultSlot : preferred;
        if (preferred != 254 && !AnyAtSlot(cell, preferred)) return preferred;
        for (int32_t i = 1; i < slotCount; ++i)
            if (i != preferred && !AnyAtSlot(cell, static_cast<CellSlot>(i))) return static_cast<CellSlot>(i);
        return 255;
    }
    void Remove(PackedCell cell, const SimEntity* e) {
        auto [a, b] = entries.equal_range(cell.Bits());
        // erase invalidates the iterator it is given, so the loop goes on from the one it returns.
        for (auto it = a; it != b;) it = it->second.entity == e ? entries.erase(it) : std::next(it);
    }
};

// Fills the cell map and the multimap with the same entities, then draws the queries, movers and
// boxes that both sides share. The seed is fixed, so runs of one build measure the same data.
struct Setup {
    Setup() : world(Size, Size) {
        MtRandom random(4242);
        for (int32_t i = 0; i < Entities; ++i) {
            const PackedCell cell(random.Next(Size), random.Next(Size));
            const auto slot = static_cast<CellSlot>(random.Next(1, 6));
            // Puts the entity in the middle of its cell, 1024 units wide: cell 3 gives 3 * 1024 +
            // 512 = 3584.
            SimEntity& e = world.Place({{cell, slot}}, Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0));
            placed.emplace_back(&e, cell);
            occupiers.push_back(&CellMapWorld::OccupantOf(e));
            reference.entries.emplace(cell.Bits(), Entry{&e, slot});
        }
        world.cells->Tick();
        for (int32_t i = 0; i < Queries; ++i) {
            queries.emplace_back(PackedCell(random.Next(Size), random.Next(Size)), static_cast<CellSlot>(random.Next(1, 6)));
            movers.push_back(random.Next(Entities));
        }
        for (int32_t i = 0; i < Boxes; ++i) {
            // Boxes start on cell borders and span 8 * 1024 = 8192 units, while entities are
            // placed at cell centres, so none lies on an edge and inclusive or exclusive bounds
            // count alike. The 64 cells of a box, out of 65 536, hold about 20 of the 20 000
            // entities.
            const int32_t x = random.Next(Size - 8) * 1024, y = random.Next(Size - 8) * 1024;
            boxes.emplace_back(Int3Position(x, y, 0), Int3Position(x + 8 * 1024, y + 8 * 1024, 0));
        }
    }
    // Folds both answers to each query into one sum, which Shared compares with that of
    // ReferenceQueries, so the two must add up the same things.
    int64_t OursQueries() const {
        int64_t found = 0;
        for (const auto& [cell, slot] : queries) {
            found += world.cells->AnyEntityAtSlot(cell, slot, true) ? 1 : 0;
            found += world.cells->FreeSlot(cell, WorldCellMap::AnySlot, true);
        }
        return found;
    }
    int64_t ReferenceQueries() const {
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
    // Tests each entity against each box: 1 000 x 20 000 = 20 million tests a call.
    int64_t ReferenceBoxes() const {
        int64_t found = 0;
        for (const auto& [a, b] : boxes)
            for (const auto& [e, cell] : placed) {
                const Int3Position p = e->CenterPosition();
                if (e->InWorld() && p.X >= a.X && p.X <= b.X && p.Y >= a.Y && p.Y <= b.Y) ++found;
            }
        return found;
    }

    // Declared first and so destroyed last: placed, occupiers and reference hold plain pointers to
    // its entities and their occupiers.
    CellMapWorld world;
    std::vector<std::pair<SimEntity*, PackedCell>> placed;
    std::vector<const CellOccupier*> occupiers;
    Reference reference;
    std::vector<std::pair<PackedCell, CellSlot>> queries;
    std::vector<int32_t> movers;
    std::vector<std::pair<Int3Position, Int3Position>> boxes;
};

Setup& Shared() {
    static Setup setup;
    // Runs once, on the first call, before any benchmark has changed the setup; the benchmarks
    // that remove and re-add write to the same object this comparison reads. abort also stops
    // builds in which an assert would vanish.
    static const bool same = [] {
        if (setup.OursQueries() != setup.ReferenceQueries() || setup.OursBoxes() != setup.ReferenceBoxes()) std::abort();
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
            // The re-add follows its removal at once, so a mover drawn twice is present again by
            // its second turn.
            s.world.cells->RemoveOccupant(e, occupier);
            s.world.cells->AddOccupant(e, occupier);
        }
}
BENCHMARK(BM_CellMapRemoveAdd)->Name("CellMap.RemoveAdd/Ours");

void BM_MultimapRemoveAdd(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state)
        for (int32_t i : s.movers) {
            // The cell noted at placement is still the right key, since no benchmark here moves an
            // entity to another cell.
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

} // namespace
