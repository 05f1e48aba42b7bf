/*
 * Checks the steps that put a surveyed entity into the world: list the playable cells, find one
 * for an attempt, choose an owner and build the inits. Each step is called on its own with chosen
 * input, so a failure points at one step. When nothing fits, the cell search answers with Found
 * set to false and the owner choice with null, and a caller has to test both before it builds
 * inits.
 */
#include "SurveyWorld.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Match/SetupMarkers.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SurveySpawn.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Yarv2 {
namespace SurveySpawnTests {

using Testing::StandConfig;
using Testing::SurveyWorld;

// A fixed count of ten makes the start index easy to work out by hand, whatever the size of the
// test map.
std::vector<PackedCell> TenCells() {
    std::vector<PackedCell> cells;
    for (int32_t x = 0; x < 10; ++x) cells.emplace_back(x + 1, 2, 0);
    return cells;
}

// The reference leads into the world's own table, so it must not outlive the world.
const EntityDescriptor& Type(SurveyWorld& world, const std::string& name) {
    return (*world.World().EntityDescriptors())[name];
}

TEST(SurveySpawn, SpawnCellsAreThePlayableCellsByRowThenColumn) {
    SurveyWorld world;
    const auto cells = SurveySpawn::SpawnCells(*world.World().Map());
    ASSERT_FALSE(cells.empty());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(world.World().Map()->Contains(cells[i]));
        if (i > 0) {
            // The comparison is strict, so it also rules out duplicates. The order matters because
            // an attempt number is turned into an index into this list.
            const bool ordered = cells[i - 1].Y() < cells[i].Y() ||
                                 (cells[i - 1].Y() == cells[i].Y() && cells[i - 1].X() < cells[i].X());
            EXPECT_TRUE(ordered) << i;
        }
    }
}

TEST(SurveySpawn, TheCellSearchStartsWhereTheAttemptPointsAndFlyersAlwaysFindOne) {
    SurveyWorld world;
    auto footprint = std::make_shared<Common::FootprintComponentConfig>();
    footprint->PlaceAnywhere = true;
    const auto building = EntityDescriptor::FromConfigs("hut", {footprint});
    const auto cells = TenCells();
    struct Row {
        const char* name;
        const EntityDescriptor* type;
        int32_t attempt;
        bool found;
        PackedCell cell;
    };
    // Attempt 3 over ten cells starts at 3 * 997 % 10 = 1, hence cells[1]; a negative attempt
    // starts at 0. The brick finds no cell it can enter, while the jet is given its starting cell
    // although it can land nowhere.
    const Row rows[] = {
        {"a mover, attempt 3", &Type(world, "tank"), 3, true, cells[1]},
        {"a mover, negative attempt", &Type(world, "tank"), -5, true, cells[0]},
        {"a footprint placed anywhere", building.get(), 3, true, cells[1]},
        {"a mover that enters nothing", &Type(world, "brick"), 3, false, PackedCell::Zero},
        {"a flyer that lands nowhere", &Type(world, "jet"), 3, true, cells[1]},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto choice = SurveySpawn::FindSpawnCell(world.World(), *row.type, cells, row.attempt);
        EXPECT_EQ(choice.Found, row.found);
        EXPECT_EQ(choice.Cell, row.cell);
        // A failed search returns slot 255 along with the zero cell, so neither value may be used
        // unless Found is true.
        EXPECT_EQ(choice.Slot, row.found ? 0 : 255);
    }
    // Without a single cell even a flyer has nowhere to go.
    EXPECT_FALSE(SurveySpawn::FindSpawnCell(world.World(), Type(world, "jet"), {}, 0).Found);
}

TEST(SurveySpawn, TheOwnerIsTheRestrictedOneTheLocalOneOrTheFirstCombatant) {
    {
        SurveyWorld world;
        EXPECT_EQ(SurveySpawn::ChooseOwner(world.World(), Type(world, "tank")), world.viewer);
        // The restriction of the type outweighs the local participant, who would otherwise be the
        // owner.
        EXPECT_EQ(SurveySpawn::ChooseOwner(world.World(), Type(world, "botonly")), world.enemy);
        EXPECT_EQ(SurveySpawn::ChooseOwner(world.World(), Type(world, "ghost")), nullptr);
    }
    SurveyWorld replay;
    // Without a local participant the choice falls to the first combatant, which in this world is
    // again the viewer.
    replay.World().SetLocalParticipant(nullptr);
    EXPECT_EQ(SurveySpawn::ChooseOwner(replay.World(), Type(replay, "tank")), replay.viewer);
}

TEST(SurveySpawn, InitsCarryTheSpawnPlaceTheMarkersAndAFlyersCruiseHeight) {
    SurveyWorld world;
    const PackedCell cell(3, 4, 0);
    TypeIndexedSet ground;
    SurveySpawn::BuildInits(world.World(), Type(world, "tank"), *world.viewer, cell, 2, ground);
    ASSERT_NE(ground.Get<Common::LocationInit>(), nullptr);
    EXPECT_EQ(ground.Get<Common::LocationInit>()->Value(), cell);
    EXPECT_EQ(ground.Get<Common::SlotInit>()->Value(), 2);
    EXPECT_NE(ground.Get<Common::NoBuildUpInit>(), nullptr);
    EXPECT_NE(ground.Get<Common::PlacedAtSetupMarker>(), nullptr);
    // A ground unit is placed by cell and slot alone; only the flyer below gets an explicit centre
    // position.
    EXPECT_EQ(ground.Get<Common::CenterPositionInit>(), nullptr);

    TypeIndexedSet air;
    const auto& jet = Type(world, "jet");
    SurveySpawn::BuildInits(world.World(), jet, *world.viewer, cell, 0, air);
    const auto* position = air.Get<Common::CenterPositionInit>();
    ASSERT_NE(position, nullptr);
    const Int3Position centre = world.World().Map()->CellCentre(cell);
    // The height is added to that of the cell centre, so a flyer over raised ground starts higher
    // as well.
    EXPECT_EQ(position->Value(), Int3Position(centre.X, centre.Y, centre.Z + 1280));
    EXPECT_EQ(air.Get<Common::FacingInit>()->Value(), TurnAngle::Zero);
}

} // namespace SurveySpawnTests
} // namespace Veltor::Yarv2
