/*
 * Checks the grid that remembers which entity holds a map cell. OwnerWorld puts one CellOwnerGrid
 * into the world rules and adds a "pad" type with a known footprint; the tests then claim and
 * release cells, either by explicit lists or through a footprint, and read the owner back with
 * EntitiesAt. A later claim takes a cell over, and a release clears just the cells that the
 * releasing entity still holds. Thus entities may release stale lists in any order without harming
 * a newer owner.
 */
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGridConfig.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {
namespace CellOwnerGridTests {

struct OwnerWorld {
    OwnerWorld() {
        // A pad claims the open cells of its footprint: its own and the one
        // to its right; the solid cell below stays unclaimed.
        auto footprint = std::make_shared<FootprintComponentConfig>();
        // Starts from a fresh map, so that the cells added below make up the footprint.
        footprint->Cells = FootprintCellMap();
        footprint->Cells.Add(CellOffset(0, 0), FootprintCellKind::Open);
        footprint->Cells.Add(CellOffset(1, 0), FootprintCellKind::Open);
        footprint->Cells.Add(CellOffset(0, 1), FootprintCellKind::Solid);
        rules.AddDescriptor("pad", {footprint});
        // The grid's config has to be among the world rules before Start, since the grid is looked
        // up on the started world right after it.
        rules.worldRuleConfigs.push_back(std::make_shared<CellOwnerGridConfig>());
        rules.Start();
        grid = CellOwnerGrid::Of(rules.World());
    }
    // Creates the pad but leaves claiming to the test, which calls AddFootprint. The kept list
    // holds a reference, so the plain pointer stays valid until the test drops that entry.
    SimEntity* Pad(PackedCell at) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(at));
        inits.Add(std::make_shared<OwnerInit>(*rules.viewer));
        auto e = rules.World().CreateEntityInWorld("pad", inits);
        rules.kept.push_back(e);
        return e.get();
    }
    // The units share one position. That does no harm here, because ClaimCells works from the list
    // it is given and not from where the entity stands.
    SimEntity* Unit() { return rules.Unit(rules.viewer, Int3Position(512, 512, 0)); }

    RulesWorld rules;
    CellOwnerGrid* grid = nullptr;
};

TEST(CellOwnerGrid, TheLatestClaimOwnsACellAndOnlyTheOwnerReleasesIt) {
    OwnerWorld w;
    ASSERT_NE(w.grid, nullptr);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(w.grid->EntitiesAt(PackedCell(x, y)), nullptr);

    SimEntity* first = w.Unit();
    SimEntity* second = w.Unit();
    SimEntity* stranger = w.Unit();
    const std::vector<PackedCell> both{PackedCell(2, 2), PackedCell(3, 2)};
    const std::vector<PackedCell> one{PackedCell(3, 2)};
    w.grid->ClaimCells(*first, both);
    w.grid->ClaimCells(*second, one);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(2, 2)), first);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(3, 2)), second);

    // The stranger has claimed nothing, so its release must change nothing.
    w.grid->ReleaseCells(*stranger, both);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(2, 2)), first);
    // The list still names (3, 2), which the second unit has taken over in the meantime. Clearing
    // it without comparing the owner would lose the newer claim.
    w.grid->ReleaseCells(*first, both);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(2, 2)), nullptr);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(3, 2)), second) << "the newer owner keeps its cell";
}

TEST(CellOwnerGrid, FootprintsClaimTheirUnoccupiedCellsAtTheEntitysCell) {
    OwnerWorld w;
    SimEntity* pad = w.Pad(PackedCell(4, 4));
    w.grid->AddFootprint(*pad);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(4, 4)), pad);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(5, 4)), pad);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(4, 5)), nullptr);

    SimEntity* unit = w.Unit();
    // Adding and removing differ for an entity without a footprint: the first throws, the second
    // does nothing.
    EXPECT_THROW(w.grid->AddFootprint(*unit), NullReferenceError);
    EXPECT_NO_THROW(w.grid->RemoveFootprint(*unit));
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(4, 4)), pad);

    w.grid->RemoveFootprint(*pad);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(4, 4)), nullptr);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(5, 4)), nullptr);
}

TEST(CellOwnerGrid, CellsOutsideTheMapAreNeitherClaimedNorWrittenElsewhere) {
    OwnerWorld w;
    SimEntity* unit = w.Unit();
    // (8, 0) lies beyond the right edge of the 8-wide map, where (0, 1)'s
    // entry would follow in storage.
    const std::vector<PackedCell> outside{PackedCell(8, 0), PackedCell(-1, 3), PackedCell(2, 40)};
    w.grid->ClaimCells(*unit, outside);
    for (PackedCell cell : outside) EXPECT_EQ(w.grid->EntitiesAt(cell), nullptr) << cell.ToString();
    // In row order with a width of 8, (8, 0) and (0, 1) both come to index 8. A claim that checked
    // just the index and not the column would show up here.
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(0, 1)), nullptr);
    EXPECT_NO_THROW(w.grid->ReleaseCells(*unit, outside));
}

TEST(CellOwnerGrid, AnOwnerThatLeftTheWorldIsStillAValidAnswer) {
    OwnerWorld w;
    SimEntity* pad = w.Pad(PackedCell(2, 2));
    w.grid->AddFootprint(*pad);
    // The test gives up its own reference and keeps a weak one, so that an unexpired pointer after
    // the tick proves that something else still holds the entity.
    std::weak_ptr<SimEntity> watched = w.rules.kept.back();
    w.rules.kept.pop_back();
    pad->Destroy();
    w.rules.World().Tick();
    ASSERT_FALSE(pad->InWorld());
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(2, 2)), watched.lock().get());
}

} // namespace CellOwnerGridTests
} // namespace Veltor::Common::Testing
