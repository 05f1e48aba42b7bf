/*
 * Gives movement tests a world they set up by hand. Occupants come from two sources, the ones a
 * test places and the movers that enter, and every slot query reads both through OccupantsAt. Each
 * change is stored first and then raised through CellChanged, so a handler that queries the map
 * sees the new state. MovementWorld owns the map, costs and occupancy, and makes its movement
 * rules at the first Rules() call, so costs must be set before that.
 */
#pragma once

// A small map with movement rules over it and an occupancy map filled by the
// test: occupants are listed per cell (slot 0) or per (cell, slot).

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

class TestOccupancyMap final : public CellOccupancyMap {
public:
    // Slot 0 in the query matches any slot. A mover holding slot 0 of a cell is found under each
    // slot of that cell.
    std::vector<CellOccupant> OccupantsAt(PackedCell cell, uint8_t slot) const override {
        // HasFreeSlot and FreeSlot ask through here too, so the flag makes them throw as well.
        if (failQueries) throw InvalidOperationError("The occupancy map is being rebuilt.");
        std::vector<CellOccupant> result;
        auto it = occupants.find(cell.Bits());
        if (it != occupants.end())
            for (const auto& [s, o] : it->second)
                if (slot == 0 || s == slot) result.push_back(o);
        for (const GroundMover* m : movers)
            for (const auto& [c, s] : m->OccupiedCells())
                if (c == cell && (slot == 0 || s == slot || s == 0)) result.push_back(m->AsOccupant());
        return result;
    }
    bool HasFreeSlot(PackedCell cell) const override {
        return FreeSlot(cell, 1, [](const CellOccupant&) { return true; }) != 255;
    }
    // The preferred slot wins if it lies in 1..slotCount and is free, otherwise the lowest free
    // slot does; 255 means none. With slots 1 and 2 taken, preferring 2 gives 3.
    uint8_t FreeSlot(PackedCell cell, uint8_t preferredSlot,
                     const std::function<bool(const CellOccupant&)>& counts) const override {
        // An occupant that the predicate rejects leaves its slot free.
        auto taken = [&](uint8_t slot) {
            for (const CellOccupant& o : OccupantsAt(cell, slot))
                if (counts(o)) return true;
            return false;
        };
        if (preferredSlot >= 1 && preferredSlot <= slotCount && !taken(preferredSlot)) return preferredSlot;
        for (uint8_t s = 1; s <= slotCount; ++s)
            if (!taken(s)) return s;
        return 255;
    }
    uint64_t AllParticipantsMask() const override { return 0xF; }
    uint64_t EmptyParticipantsMask() const override { return 0; }
    bool TemporaryBlockersEnabled() const override { return temporaryBlockers; }

    void Enter(GroundMover& mover) override {
        ++enters;
        movers.push_back(&mover);
        for (const auto& [c, s] : mover.OccupiedCells()) CellChanged.Raise(c, mover.IsActive());
    }
    // The mover is erased before the event, so handlers no longer find it in the cells it reports.
    void Leave(GroundMover& mover) override {
        ++leaves;
        std::erase(movers, &mover);
        for (const auto& [c, s] : mover.OccupiedCells()) CellChanged.Raise(c, mover.IsActive());
    }
    void Refresh(GroundMover& mover) override {
        ++refreshes;
        for (const auto& [c, s] : mover.OccupiedCells()) CellChanged.Raise(c, false);
    }

    void Place(PackedCell cell, CellOccupant occupant, uint8_t slot = 1) {
        occupants[cell.Bits()].push_back({slot, occupant});
        CellChanged.Raise(cell, false);
    }
    // Removes placed occupants only; movers that entered stay listed.
    void ClearCell(PackedCell cell) {
        occupants.erase(cell.Bits());
        CellChanged.Raise(cell, false);
    }

    std::map<int32_t, std::vector<std::pair<uint8_t, CellOccupant>>> occupants;
    // Not owned: a mover has to leave before it is destroyed.
    std::vector<const GroundMover*> movers;
    int32_t enters = 0, leaves = 0, refreshes = 0;
    uint8_t slotCount = 5;
    bool failQueries = false;
    bool temporaryBlockers = false;
};

inline TextNode ParseNode(const std::vector<std::string>& lines) {
    return TextNode(SharedText(), Veltor::IndentedTextParser::Parse(lines, "test.yaml", true));
}

// Tile template 1 is terrain type 0 ("Clear"), template 2 type 1 ("Rock"),
// template 3 type 2 ("Water").
struct MovementWorld {
    explicit MovementWorld(std::string_view shapeRules = "", int32_t width = 8, int32_t height = 8)
        : content(shapeRules) {
        map = GridMap::CreateBlank(content, content.tileSet, width, height);
        // Both corners are inclusive: the default 8 x 8 map gets (0, 0) to (7, 7).
        map->SetBounds(MapCoord(0, 0), MapCoord(width - 1, height - 1));
        config.TerrainCosts.Add("Clear", TerrainCostEntry{10, 1000});
        config.TerrainCosts.Add("Rock", TerrainCostEntry{20, 500});
        content.tileSet.Add(TerrainTileRef(3, 0), TerrainTileInfo{2, 0, 0, {}});
    }
    TerrainMovementRules& Rules() {
        if (rules == nullptr) {
            // The names are indexed by terrain type, so their order has to match the types of the
            // tile templates.
            rules = std::make_unique<TerrainMovementRules>(config, *map,
                                                           std::vector<std::string>{"Clear", "Rock", "Water"});
            rules->WorldLoaded(occupancy);
        }
        return *rules;
    }
    void SetRock(PackedCell cell) { map->Tiles().Set(cell, TerrainTileRef(2, 0)); }
    // Water is listed by the tile set but not by the movement class: impassable.
    void SetWater(PackedCell cell) { map->Tiles().Set(cell, TerrainTileRef(3, 0)); }
    void SetClear(PackedCell cell) { map->Tiles().Set(cell, TerrainTileRef(1, 0)); }

    Veltor::Testing::TestMapContent content;
    std::unique_ptr<GridMap> map;
    TerrainMovementRulesConfig config;
    TestOccupancyMap occupancy;
    // Null until Rules() is called. Declared last and so destroyed first, while the map, config
    // and occupancy it was built on still exist.
    std::unique_ptr<TerrainMovementRules> rules;
};

} // namespace Veltor::Common::Testing
