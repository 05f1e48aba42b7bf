/*
 * Checks two position components: FreePosition, which can slide, turn and be placed at world
 * positions, and CellPosition, which sits at a cell's centre. PositionWorld builds the rules and
 * the map, and its Make creates an entity from a descriptor name and a start cell. The tests then
 * call the component directly or tick the world and compare Location, CenterPosition and the cells
 * taken. In the slot answers, 0 means the cell can be entered and 255 means it is refused.
 */
#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponent.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlideSpeedInit.h"
#include "Veltor.Mods.Common/Movement/CellPosition.h"
#include "Veltor.Mods.Common/Movement/FreePosition.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Entities/EntityInitValues.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace FreeAndCellPositionTests {

using namespace Testing;

// A world whose map is Grass but for Rock at (3, 3), with a free crate and
// cell markers of both kinds.
class PositionWorld {
public:
    // The descriptors come in pairs that differ in one setting: "crate" allows Grass while "bare"
    // allows no terrain, and "marker" occupies its cell while "ghost" does not.
    PositionWorld() {
        crate_->AllowedTerrain = {"Grass"};
        noTerrain_ = std::make_shared<FreePositionConfig>();
        w.AddDescriptor("crate", {crate_});
        w.AddDescriptor("bare", {noTerrain_});
        auto occupying = std::make_shared<CellPositionConfig>();
        auto passive = std::make_shared<CellPositionConfig>();
        passive->OccupiesCell = false;
        w.AddDescriptor("marker", {occupying});
        w.AddDescriptor("ghost", {passive});
        w.Start();
        w.World().Map()->CustomTerrain().Set(PackedCell(3, 3), uint8_t{1});
    }
    std::shared_ptr<SimEntity> Make(const char* name, PackedCell cell, int32_t speed = 0, bool addToWorld = true) {
        // No facing is passed, so a free entity comes up with its default one. A speed of 0 means
        // it does not slide.
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(cell));
        inits.Add(std::make_shared<SlideSpeedInit>(speed));
        auto e = w.World().CreateEntity(addToWorld, name, inits);
        // The extra reference keeps the entity alive even if a test drops the returned pointer.
        w.kept.push_back(e);
        return e;
    }

    RulesWorld w;
    // This initialiser runs before the constructor body, which relies on the config existing when
    // it fills AllowedTerrain.
    std::shared_ptr<FreePositionConfig> crate_ = std::make_shared<FreePositionConfig>();
    std::shared_ptr<FreePositionConfig> noTerrain_;
};

TEST(FreePositionConfig, LoadsItsFields) {
    FreePositionConfig config;
    // The default is checked on an untouched config, so the 128 expected below can only have come
    // from the text.
    EXPECT_EQ(config.DefaultFacing, TurnAngle(384));
    for (const TextEntry& entry : ParseTextString(
             "Crate:\n\tAllowedTerrain: Grass, Road\n\tDefaultFacing: 128\n\tLinkedName: crates\n", "test", true))
        TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
    EXPECT_EQ(config.AllowedTerrain, (std::set<std::string>{"Grass", "Road"}));
    EXPECT_EQ(config.DefaultFacing, TurnAngle(128));
    EXPECT_EQ(config.LinkedName, "crates");
}

TEST(FreePosition, StartsAtItsCellCentreFacingTheInitsOrTheDefault) {
    PositionWorld p;
    auto crate = p.Make("crate", PackedCell(2, 2));
    auto& free = crate->Get<FreePosition>();
    EXPECT_EQ(crate->Location(), PackedCell(2, 2));
    EXPECT_EQ(crate->CenterPosition(), p.w.World().Map()->CellCentre(PackedCell(2, 2)));
    EXPECT_EQ(free.Facing(), TurnAngle(FreePosition::DefaultInitFacing));
    EXPECT_EQ(free.CellsTaken(), (std::vector<std::pair<PackedCell, CellSlot>>{{PackedCell(2, 2), 0}}));

    free.SetFacing(TurnAngle(100));
    // Stored after the turn to 100, so the init has to carry the current facing and not the one
    // the crate started with.
    EntityInitValues stored("crate");
    free.StoreInitValue(stored);
    ASSERT_NE(stored.GetOrDefault<FacingInit>(), nullptr);
    EXPECT_EQ(stored.GetOrDefault<FacingInit>()->Value(), TurnAngle(100));
}

TEST(FreePosition, SlidesIntoTheCellCentreForDistanceOverSpeedTicks) {
    struct Case {
        // Offset is the distance east of the centre in world units. Ticks is Offset / Speed
        // rounded down: 1500 / 100 gives 15, and 150 / 100 gives 1, so the single step also covers
        // the remaining 50.
        int32_t Offset, Speed, Ticks;
    };
    // At the centre, or without a speed, the slide does nothing.
    const Case cases[] = {{1500, 100, 15}, {0, 100, 0}, {1500, 0, 0}, {150, 100, 1}};
    for (const Case& c : cases) {
        PositionWorld p;
        // Created outside the world, so that the displaced start is in place before AddEntity.
        auto crate = p.Make("crate", PackedCell(2, 2), c.Speed, false);
        auto& free = crate->Get<FreePosition>();
        const Int3Position centre = free.CellCentre();
        const Int3Position start = centre + Int3Offset(c.Offset, 0, 0);
        free.SetVisualPosition(*crate, start);
        p.w.World().AddEntity(*crate);
        int32_t moving = 0;
        // The limit of 40 ends the case that has an offset but no speed and so never arrives; the
        // longest real slide takes 15 ticks.
        for (int32_t tick = 0; tick < 40 && crate->CenterPosition() != centre; ++tick) {
            p.w.World().Tick();
            ++moving;
        }
        EXPECT_EQ(crate->CenterPosition(), c.Speed > 0 ? centre : start) << c.Offset << " " << c.Speed;
        // Without a speed the count says nothing: the displaced crate uses up all 40 ticks without
        // moving.
        if (c.Speed > 0) {
            EXPECT_EQ(moving, c.Ticks) << c.Offset;
        }
        // The shown position and the cell are separate: 1500 units is more than a cell's width of
        // 1024, yet the crate stays filed under (2, 2).
        EXPECT_EQ(crate->Location(), PackedCell(2, 2));
    }
}

TEST(FreePosition, EntersOnlyAllowedTerrainAndFreeCells) {
    PositionWorld p;
    auto crate = p.Make("crate", PackedCell(2, 2));
    // This entity has two roles: it is the occupant of (5, 5) that the crate runs into, and in the
    // last case it asks for itself.
    auto bare = p.Make("bare", PackedCell(5, 5));
    auto& free = crate->Get<FreePosition>();
    struct Case {
        FreePosition* Asker;
        PackedCell Cell;
        const SimEntity* Ignore;
        // Governs the test for occupants only; wrong terrain and cells off the map are refused
        // either way.
        bool Check;
        CellSlot Answer;
    };
    const Case cases[] = {
        {&free, PackedCell(4, 4), nullptr, true, 0},                         // empty grass
        {&free, PackedCell(3, 3), nullptr, true, 255},                       // empty rock
        {&free, PackedCell(3, 3), nullptr, false, 255},                      // rock, not checking
        {&free, PackedCell(5, 5), nullptr, true, 255},                       // grass with another entity
        {&free, PackedCell(5, 5), bare.get(), true, 0},                      // ... which is ignored
        {&free, PackedCell(5, 5), nullptr, false, 0},                        // ... unchecked
        {&free, PackedCell(2, 2), crate.get(), true, 0},                     // its own cell
        {&free, PackedCell(40, 40), nullptr, false, 255},                    // off the map
        {&bare->Get<FreePosition>(), PackedCell(4, 4), nullptr, false, 255}, // no terrain allowed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Asker->CanEnterCellSlot(c.Cell, c.Ignore, c.Check), c.Answer) << c.Cell.X() << "," << c.Cell.Y();
        // The yes/no form has to agree with the slot form, where 255 is the only refusal in the
        // table.
        EXPECT_EQ(c.Asker->CanEnterCell(c.Cell, c.Ignore, c.Check), c.Answer != 255);
    }
}

TEST(FreePosition, SetPositionRefilesTheEntityInTheCellHoldingIt) {
    PositionWorld p;
    auto crate = p.Make("crate", PackedCell(2, 2));
    auto& free = crate->Get<FreePosition>();
    int32_t updates = 0;
    // Subscribed after the crate is made, so its creation is not counted, only the two SetPosition
    // calls.
    p.w.World().EntityUpdated().Add([&](SimEntity&) { ++updates; });
    free.SetPosition(*crate, PackedCell(4, 2));
    EXPECT_EQ(crate->Location(), PackedCell(4, 2));
    EXPECT_EQ(crate->CenterPosition(), p.w.World().Map()->CellCentre(PackedCell(4, 2)));
    // A world position is filed by the cell that contains it: X 5220 falls in column 5 (5120 to
    // 6143) and Y 1924 in row 1 (1024 to 2047).
    free.SetPosition(*crate, Int3Position(5 * 1024 + 100, 1024 + 900, 0));
    EXPECT_EQ(crate->Location(), PackedCell(5, 1));
    // The index has to move along with Location, or lookups by cell would miss the crate.
    EXPECT_EQ(p.w.index->EntitiesAt(PackedCell(5, 1)), std::vector<SimEntity*>{crate.get()});
    EXPECT_EQ(updates, 2);
}

TEST(FreePosition, CrushOccupantsNotifiesOnlyWhatTheClassesMayCrush) {
    PositionWorld p;
    auto crate = p.Make("crate", PackedCell(2, 2));
    // The crate belongs to the viewer and both victims to the enemy, so the crush kind is all that
    // tells the victims apart.
    crate->SetOwner(p.w.viewer);
    CrushableComponentConfig soft, hard;
    soft.CrushKinds = CrushClassSet{"soft"};
    hard.CrushKinds = CrushClassSet{"hard"};
    // Both victims stand at (4, 4) while the crate stays at (2, 2): the occupants are looked up at
    // the position passed in, not at the crate's own.
    const Int3Position there = p.w.World().Map()->CellCentre(PackedCell(4, 4));
    auto make = [&](const CrushableComponentConfig& config) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<CrushableComponent>(config));
        return p.w.Unit(p.w.enemy, there, std::move(parts));
    };
    SimEntity* squashy = make(soft);
    SimEntity* solid = make(hard);
    std::vector<SimEntity*> told;
    crate->Get<FreePosition>().CrushOccupants(*crate, there, CrushClassSet{"soft"},
                                              [&](CrushNotified& notified, SimEntity& victim) {
                                                  told.push_back(&victim);
                                                  // The callback does the crushing through OnCrush, so
                                                  // a unit that is never reported also survives.
                                                  notified.OnCrush(victim, *crate, CrushClassSet{"soft"});
                                              });
    EXPECT_EQ(told, std::vector<SimEntity*>{squashy});
    EXPECT_TRUE(squashy->Disposed());
    EXPECT_FALSE(solid->Disposed());
}

TEST(CellPosition, SitsAtTheCellCentreOccupyingItOrNothing) {
    PositionWorld p;
    auto marker = p.Make("marker", PackedCell(3, 4));
    auto ghost = p.Make("ghost", PackedCell(4, 4));
    EXPECT_EQ(marker->CenterPosition(), p.w.World().Map()->CellCentre(PackedCell(3, 4)));
    EXPECT_EQ(marker->Get<CellPosition>().CellsTaken(),
              (std::vector<std::pair<PackedCell, CellSlot>>{{PackedCell(3, 4), 0}}));
    EXPECT_EQ(ghost->Location(), PackedCell(4, 4));
    // A passive marker still has a Location; it just takes no cell.
    EXPECT_TRUE(ghost->Get<CellPosition>().CellsTaken().empty());
    // Occupying is the default, which is why the ghost's config has to switch it off.
    EXPECT_TRUE(CellPositionConfig{}.OccupiedCells(PackedCell(1, 1)).size() == 1);
}

} // namespace FreeAndCellPositionTests
} // namespace Veltor::Common
