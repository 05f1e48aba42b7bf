// Bytes as a program of operations on the world's cell map (occupants in
// cells and slots, bin moves, ticks, cell-set and radius triggers), checked
// against a brute-force model: the same occupants in the same order, the
// same slot answers, the same box query results and the same entry and
// exit reports in the same order.

#include "Veltor.Game/Map/GridMap.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Movement/CellMapFixtures.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Veltor::Common::Testing::CellMapWorld;
using Veltor::Common::Testing::Occupant;

// Reads, placements and model bounds share these two, so the model's idea of "inside" stays that
// of the 12 x 12 world built below.
constexpr int32_t Size = 12, EntityCount = 6;

struct ModelEntry {
    int32_t entity;
    CellSlot slot;
};

// The radius flag tells which fields count: the cells for a cell-set trigger, or position, range
// and vertical for a radius one. An entry's index in Model::triggers is its id, so a removed
// trigger is only flagged; erasing it would shift every later id.
struct ModelTrigger {
    bool radius = false;
    bool removed = false;
    std::vector<PackedCell> cells;
    Int3Position position;
    int32_t range = 0, vertical = 0;
    std::vector<int32_t> seen; // in the order first seen at the last evaluation
};

// Slot 0 on either side, or 254 in the query, matches whatever the other side holds; otherwise the
// slots must be equal. An entry in slot 3 answers queries for 3, 0 and 254 but not 4, while an
// entry in slot 0 answers all of them.
bool Matches(CellSlot entry, CellSlot queried) {
    return queried == 254 || queried == 0 || entry == queried || entry == 0;
}

struct Model {
    std::map<int32_t, std::vector<ModelEntry>> cells; // newest first
    std::vector<ModelTrigger> triggers;
    int32_t slotCount = 0;
    CellSlot defaultSlot = 0;

    bool Inside(PackedCell c) const { return c.X() >= 0 && c.Y() >= 0 && c.X() < Size && c.Y() < Size; }
    // A cell never filed yields the shared empty list, so a query adds no key to the map.
    const std::vector<ModelEntry>& At(PackedCell c) const {
        static const std::vector<ModelEntry> none;
        auto it = cells.find(c.Bits());
        return it == cells.end() ? none : it->second;
    }
    bool Taken(PackedCell c, CellSlot s) const {
        for (const ModelEntry& e : At(c))
            if (Matches(e.slot, s)) return true;
        return false;
    }
    // Answers 255 when nothing is free. With one entry in slot 1 and slot 1 preferred, the loop
    // passes over 1 and gives 2, if the shape has that many slots; an entry in slot 0 takes every
    // slot, so the answer is 255.
    CellSlot FreeSlot(PackedCell c, CellSlot preferred) const {
        // Nothing is filed off the map, so any wish is granted there, and 254 (no preference)
        // becomes slot 1.
        if (!Inside(c)) return preferred == 254 ? 1 : preferred;
        if (preferred != 254 && !Taken(c, preferred)) return preferred;
        // Only a query with 254 gets this far on an empty cell, as any other preferred slot was
        // free and already returned.
        if (At(c).empty()) return defaultSlot;
        for (int32_t i = 1; i < slotCount; ++i)
            if (i != preferred && !Taken(c, static_cast<CellSlot>(i))) return static_cast<CellSlot>(i);
        return 255;
    }
};

struct Reader : Veltor::Fuzzing::ByteReader {
    // Coordinates run from -1 to 12, one cell past each edge, so off-map cells are filed and
    // queried too.
    PackedCell Cell() { return PackedCell(Byte() % (Size + 2) - 1, Byte() % (Size + 2) - 1); }
    CellSlot Slot() { return static_cast<CellSlot>(Byte() % 7); }
    // X and Y run from -1024 to 15296, past both sides of the 12 cells of 1024 units; the height
    // is 0, 300, 600 or 900.
    Int3Position Position() { return Int3Position(Byte() * 64 - 1024, Byte() * 64 - 1024, Byte() % 4 * 300); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Reader in{{data, size}};
    CellMapWorld w(Size, Size);
    WorldCellMap& map = *w.cells;
    Model model;
    model.slotCount = static_cast<int32_t>(w.world->Map()->Shape().SlotOffsets().size());
    model.defaultSlot = w.world->Map()->Shape().DefaultSlot();
    std::vector<SimEntity*> entities;
    // Guards remove(), which is to run only for an entity that is on the map at the moment.
    std::vector<bool> filed(EntityCount, false);
    for (int32_t i = 0; i < EntityCount; ++i) {
        SimEntity& e = w.Place({}, Int3Position(0, 0, 0));
        entities.push_back(&e);
    }
    // Gives the entity's position in the list, the number the model knows it by, so reports from
    // the map and the model can be compared as text.
    auto indexOf = [&](const SimEntity& e) {
        return static_cast<int32_t>(std::find(entities.begin(), entities.end(), &e) - entities.begin());
    };
    // "+2" means entity 2 entered and "-2" that it left. Comparing the two lists whole checks the
    // order as well as the content.
    std::vector<std::string> reported, expected;
    auto onEnter = [&](SimEntity& e) { reported.push_back("+" + std::to_string(indexOf(e))); };
    auto onExit = [&](SimEntity& e) { reported.push_back("-" + std::to_string(indexOf(e))); };
    // The bins as the model sees them: the centres taken at the last tick and
    // the entities of each bin in the order they came.
    std::vector<Int3Position> binned(EntityCount);
    std::vector<bool> inBins(EntityCount, false);
    // Placing the entities queued their first bin moves.
    std::vector<int32_t> pending; // in the order first queued
    for (int32_t i = 0; i < EntityCount; ++i) pending.push_back(i);
    const int32_t columns = map.BinColumns(), rows = map.BinRows(), binCells = map.BinCells();
    std::vector<std::vector<int32_t>> bins(static_cast<std::size_t>(columns * rows));
    // Centres off the map land in the edge bins: x = -1024 gives column 0. Filing and the radius
    // search share this clamp, so such centres are still found.
    auto binColumn = [&](int32_t x) { return std::clamp(x / 1024 / binCells, 0, columns - 1); };
    auto binRow = [&](int32_t y) { return std::clamp(y / 1024 / binCells, 0, rows - 1); };

    // Reads the cells still held by the occupant, so it must run before they are replaced. All of
    // the entity's entries in a cell go at once, whatever their slots, which also covers two pairs
    // on one cell.
    auto remove = [&](int32_t i) {
        Occupant& o = CellMapWorld::OccupantOf(*entities[static_cast<std::size_t>(i)]);
        map.RemoveOccupant(*entities[static_cast<std::size_t>(i)], o);
        for (const auto& [cell, slot] : o.cells)
            if (model.Inside(cell))
                std::erase_if(model.cells[cell.Bits()], [&](const ModelEntry& m) { return m.entity == i; });
        filed[static_cast<std::size_t>(i)] = false;
    };
    // Collects who is in the trigger now, each entity once, and reports the difference from the
    // last evaluation: entries first, then exits. With 0, 1 seen before and 2, 1 now, it expects
    // "+2", "-0".
    auto evaluate = [&](ModelTrigger& t, bool releasing) {
        std::vector<int32_t> now;
        if (!releasing) {
            if (t.radius) {
                // Bins are walked row by row, and each bin in order of arrival; this walk fixes
                // the order of the expected entries.
                for (int32_t r = binRow(t.position.Y - t.range); r <= binRow(t.position.Y + t.range); ++r)
                    for (int32_t c = binColumn(t.position.X - t.range); c <= binColumn(t.position.X + t.range); ++c)
                        for (int32_t k : bins[static_cast<std::size_t>(r * columns + c)]) {
                            const Int3Position p = binned[static_cast<std::size_t>(k)];
                            const int64_t dx = int64_t{p.X} - t.position.X, dy = int64_t{p.Y} - t.position.Y;
                            // The edge is outside: with range 1600, a centre 960 and 1280 away
                            // lies at exactly 1600 and is skipped. A range of 0 therefore holds
                            // nobody.
                            if (dx * dx + dy * dy >= int64_t{t.range} * t.range) continue;
                            const int64_t h = w.world->Map()->HeightAboveTerrain(p);
                            // A limit of 0 means no limit on height. Here the edge is inside, and
                            // the height is taken above the terrain, not from the trigger's own Z.
                            if (t.vertical != 0 && h * h > int64_t{t.vertical} * t.vertical) continue;
                            if (std::find(now.begin(), now.end(), k) == now.end()) now.push_back(k);
                        }
            } else {
                // An entity filed in several of these cells, or twice in one, is counted at its
                // first place only.
                for (PackedCell c : t.cells)
                    for (const ModelEntry& e : model.At(c))
                        if (std::find(now.begin(), now.end(), e.entity) == now.end()) now.push_back(e.entity);
            }
        }
        for (int32_t i : now)
            if (std::find(t.seen.begin(), t.seen.end(), i) == t.seen.end()) expected.push_back("+" + std::to_string(i));
        for (int32_t i : t.seen)
            if (std::find(now.begin(), now.end(), i) == now.end()) expected.push_back("-" + std::to_string(i));
        // The new order is kept too, since later exits are reported in it.
        t.seen = now;
    };

    while (in.More()) {
        const int32_t op = in.Byte() % 9;
        const int32_t i = in.Byte() % EntityCount;
        SimEntity& e = *entities[static_cast<std::size_t>(i)];
        Occupant& o = CellMapWorld::OccupantOf(e);
        switch (op) {
        case 0: { // file the entity anew under one or two pairs
            // Must come before the clear below, or the old entries could no longer be found and
            // would stay in both the map and the model.
            if (filed[static_cast<std::size_t>(i)]) remove(i);
            o.cells.clear();
            const int32_t n = in.Byte() % 2 + 1;
            for (int32_t k = 0; k < n; ++k) o.cells.emplace_back(in.Cell(), in.Slot());
            map.AddOccupant(e, o);
            for (const auto& [cell, slot] : o.cells)
                if (model.Inside(cell)) {
                    auto& list = model.cells[cell.Bits()];
                    // Going in at the front keeps the newest first. Two pairs on the same cell
                    // make two entries, the second pair ahead, and the cell query then expects the
                    // entity twice.
                    list.insert(list.begin(), ModelEntry{i, slot});
                }
            filed[static_cast<std::size_t>(i)] = true;
            break;
        }
        case 1:
            if (filed[static_cast<std::size_t>(i)]) remove(i);
            break;
        case 2: { // cell queries
            const PackedCell c = in.Cell();
            // Slot() gives only 0 to 6, so 254 has to be chosen separately.
            const CellSlot preferred = in.Byte() % 2 == 0 ? CellSlot{254} : in.Slot();
            std::vector<SimEntity*> want;
            for (const ModelEntry& m : model.At(c)) want.push_back(entities[static_cast<std::size_t>(m.entity)]);
            Fuzzing::Check(map.EntitiesAt(c) == want);
            Fuzzing::Check(map.FreeSlot(c, preferred, true) == model.FreeSlot(c, preferred));
            Fuzzing::Check(map.AnyEntityAtSlot(c, preferred, true) == model.Taken(c, preferred));
            // Off the map the model's answer is 1, so a free slot is expected there as well.
            Fuzzing::Check(map.HasFreeSlot(c, true) == (model.FreeSlot(c, 254) != 255));
            break;
        }
        case 3: // move the centre and queue the bin move
            o.centre = in.Position();
            map.QueueBinMove(e);
            // Queued twice before a tick, an entity keeps its first place in the queue; only its
            // latest centre counts.
            if (std::find(pending.begin(), pending.end(), i) == pending.end()) pending.push_back(i);
            break;
        case 4: { // the tick, then a box query
            reported.clear();
            expected.clear();
            map.Tick();
            // A queued entity goes to the back of its bin even if the bin is unchanged: 0, 1 with
            // 0 queued becomes 1, 0.
            for (int32_t k : pending)
                for (auto& bin : bins) std::erase(bin, k);
            for (int32_t k : pending) {
                const Int3Position p = CellMapWorld::OccupantOf(*entities[static_cast<std::size_t>(k)]).centre;
                binned[static_cast<std::size_t>(k)] = p;
                inBins[static_cast<std::size_t>(k)] = true;
                bins[static_cast<std::size_t>(binRow(p.Y) * columns + binColumn(p.X))].push_back(k);
            }
            pending.clear();
            // Cell-set triggers report before radius triggers, each kind in id order, and both
            // after the bins are brought up to date.
            for (ModelTrigger& t : model.triggers)
                if (!t.removed && !t.radius) evaluate(t, false);
            for (ModelTrigger& t : model.triggers)
                if (!t.removed && t.radius) evaluate(t, false);
            Fuzzing::Check(reported == expected);
            const Int3Position a = in.Position(), b = in.Position();
            std::vector<SimEntity*> found = map.EntitiesInBox(a, b), want;
            for (int32_t k = 0; k < EntityCount; ++k) {
                const Int3Position p = binned[static_cast<std::size_t>(k)];
                // The corners may come in any order, the edges count as inside and height is
                // ignored. Centres are those of the last tick, not moves still queued.
                if (inBins[static_cast<std::size_t>(k)] && p.X >= std::min(a.X, b.X) && p.X <= std::max(a.X, b.X) &&
                    p.Y >= std::min(a.Y, b.Y) && p.Y <= std::max(a.Y, b.Y))
                    want.push_back(entities[static_cast<std::size_t>(k)]);
            }
            // The order of a box query is left open; sorting both lists still shows a missing or
            // doubled entity.
            std::sort(found.begin(), found.end());
            std::sort(want.begin(), want.end());
            Fuzzing::Check(found == want);
            break;
        }
        case 5: { // a cell-set trigger
            ModelTrigger t;
            const int32_t n = in.Byte() % 3 + 1;
            for (int32_t k = 0; k < n; ++k) t.cells.push_back(in.Cell());
            // Both kinds of trigger draw ids from one count that includes removed ones. Nothing is
            // seen yet, so the next tick reports everybody inside as entering.
            Fuzzing::Check(map.AddCellSetTrigger(t.cells, onEnter, onExit) ==
                           static_cast<int32_t>(model.triggers.size()));
            model.triggers.push_back(t);
            break;
        }
        case 6: { // a radius trigger
            ModelTrigger t;
            t.radius = true;
            t.position = in.Position();
            t.range = in.Byte() * 16;
            t.vertical = in.Byte() % 3 * 200;
            Fuzzing::Check(map.AddRadiusTrigger(t.position, t.range, t.vertical, onEnter, onExit) ==
                           static_cast<int32_t>(model.triggers.size()));
            model.triggers.push_back(t);
            break;
        }
        case 7: { // remove a trigger: a radius trigger reports what it held as leaving
            if (model.triggers.empty()) break;
            const int32_t id = in.Byte() % static_cast<int32_t>(model.triggers.size());
            ModelTrigger& t = model.triggers[static_cast<std::size_t>(id)];
            reported.clear();
            expected.clear();
            if (t.radius) {
                map.RemoveRadiusTrigger(id);
                // The seen list outlives the removal, so without this test a second removal of the
                // same id would expect the exits again.
                if (!t.removed)
                    for (int32_t k : t.seen) expected.push_back("-" + std::to_string(k));
            } else {
                map.RemoveCellSetTrigger(id);
            }
            t.removed = true;
            Fuzzing::Check(reported == expected);
            break;
        }
        case 8: { // move a radius trigger
            if (model.triggers.empty()) break;
            const int32_t id = in.Byte() % static_cast<int32_t>(model.triggers.size());
            ModelTrigger& t = model.triggers[static_cast<std::size_t>(id)];
            const Int3Position p = in.Position();
            const int32_t range = in.Byte() * 16;
            // The id may belong to a cell-set or removed trigger, for which the model expects no
            // change. For a live radius trigger the seen list stays, so the next tick reports who
            // entered or left through the move.
            map.MoveRadiusTrigger(id, p, range, 0);
            if (t.radius && !t.removed) {
                t.position = p;
                t.range = range;
                t.vertical = 0;
            }
            break;
        }
        }
    }
    return 0;
}
