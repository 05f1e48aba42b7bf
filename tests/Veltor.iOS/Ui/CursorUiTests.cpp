// The pointer as a player uses it: the default arrow clicks where its tip
// is drawn, and over a skirmish's world the cursor says what a click would
// do (select an own unit while nothing is selected; with units selected,
// move over open ground and attack over an enemy, and gather over ore
// with the hauler selected; the default arrow over the side bar); an order
// on the ground shows a marker where it lands.

#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "PointerDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Effects/DelayedEffect.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace CursorUiTests {

using namespace MatchDriving;
using namespace PointerDriving;
using WindowChecks::ForThisTest;
using Widget = UiDriver::Widget;

// The arrow's face in the sample's cursor set.
bool ArrowFace(uint32_t argb) {
    const auto near = [argb](int32_t shift, int32_t value) {
        return std::abs(static_cast<int32_t>((argb >> shift) & 0xFF) - value) <= 8;
    };
    return near(16, 240) && near(8, 244) && near(0, 248);
}

TEST(CursorUiTest, TheArrowClicksWhereItsTipIsDrawn) {
    UiDriver ui(ForThisTest());
    const std::optional<Widget> menu = ui.WaitForWidget("MAIN_MENU", 150);
    ASSERT_TRUE(menu.has_value());
    // Over the menu's panel, beside its buttons: the default cursor.
    const Int2Pair point{menu->Bounds.X + 12, menu->Bounds.Y + menu->Bounds.Height - 40};
    EXPECT_EQ(CursorOver(ui, point, "default"), "default");

    // Its hotspot is the arrow's tip: the frame's pixel (1, 1).
    std::optional<Int2Pair> hotspot;
    ui.OnGameThread([&hotspot] {
        if (const CursorManager* cursors = ApplicationCore::Cursors())
            if (const CursorManager::Entry* current = cursors->Current()) hotspot = -current->BoundsOrigin;
    });
    EXPECT_EQ(hotspot, std::optional<Int2Pair>(Int2Pair(1, 1)));

    // Drawn so: the tip's pixel lies under the pointer, the arrow runs
    // down and to the right of it, and nothing of it above or left.
    const UiDriver::Frame frame = ui.Capture("arrow");
    EXPECT_TRUE(ArrowFace(frame.Pixel(point.X, point.Y))) << std::hex << frame.Pixel(point.X, point.Y);
    EXPECT_TRUE(ArrowFace(frame.Pixel(point.X + 1, point.Y + 8)));
    EXPECT_FALSE(ArrowFace(frame.Pixel(point.X - 2, point.Y - 2)));
}

// The world as the local player sees it.
struct Sides {
    // The armed ones.
    std::vector<Int2Pair> OwnVehicles;
    std::optional<Int2Pair> OwnHauler;
    std::optional<Int2Pair> EnemyBase;
};

Sides SidesOf(UiDriver& ui) {
    Sides sides;
    ui.OnGameThread([&sides] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const ParticipantObject* local = world->LocalParticipant();
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            if (!entity.InWorld() || entity.Destroyed() || entity.Descriptor() == nullptr) continue;
            const std::string& name = entity.Descriptor()->Name();
            const PackedCell centre = world->Map()->CellOfPosition(entity.CenterPosition());
            const Int2Pair cell{centre.X(), centre.Y()};
            // Not the hauler, which may drive off to the ore by itself.
            if (entity.Owner() == local && name.ends_with("-hauler"))
                sides.OwnHauler = cell;
            else if (entity.Owner() == local && !name.ends_with("-hq"))
                sides.OwnVehicles.push_back(cell);
            else if (entity.Owner() != nullptr && entity.Owner()->IsBot() && name.ends_with("-hq") &&
                     !world->HiddenFromViewer(entity))
                sides.EnemyBase = cell;
        }
    });
    return sides;
}

// Open ground beside the cell, in view: inside the map, of the terrain a
// vehicle stands on, with no ore and nothing on it.
std::optional<Int2Pair> OpenGroundNear(UiDriver& ui, Int2Pair vehicle, const IntRect& area) {
    std::optional<Int2Pair> found;
    for (const Int2Pair offset : {Int2Pair{4, 4}, Int2Pair{-4, 4}, Int2Pair{4, -4}, Int2Pair{-4, -4}, Int2Pair{0, 5},
                                  Int2Pair{5, 0}, Int2Pair{0, -5}, Int2Pair{-5, 0}, Int2Pair{3, 1}, Int2Pair{-3, 1}}) {
        const Int2Pair cell{vehicle.X + offset.X, vehicle.Y + offset.Y};
        const std::optional<Int2Pair> at = ui.CellOnScreen(cell);
        if (!at || !area.Contains(*at)) continue;
        bool open = false;
        ui.OnGameThread([&open, cell, vehicle] {
            SimulationWorld* world = RunningWorld();
            if (world == nullptr) return;
            const GridMap& map = *world->Map();
            const PackedCell packed(cell.X, cell.Y);
            if (!map.Contains(packed)) return;
            if (map.TerrainTypeIndexOfCell(packed) != map.TerrainTypeIndexOfCell(PackedCell(vehicle.X, vehicle.Y)))
                return;
            const auto* field = world->WorldEntity()->GetOrDefault<Common::ResourceField>();
            if (field != nullptr && field->GetResource(packed).HasKind()) return;
            open = world->CellIndex() == nullptr || world->CellIndex()->EntitiesAt(packed).empty();
        });
        if (open) {
            found = cell;
            break;
        }
    }
    return found;
}

// The order markers shown on the cell.
int32_t MarkersOn(UiDriver& ui, Int2Pair cell) {
    int32_t markers = 0;
    ui.OnGameThread([&markers, cell] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (const std::unique_ptr<WorldEffect>& effect : world->Effects())
            if (const auto* marker = dynamic_cast<const Common::DelayedEffect*>(effect.get())) {
                const PackedCell at = world->Map()->CellOfPosition(marker->Position());
                if (at.X() == cell.X && at.Y() == cell.Y) ++markers;
            }
    });
    return markers;
}

// In the lobby: the enemy's base in sight from the start, so that the
// pointer can rest on it (the whole map explored, no fog).
void ShowTheWholeMap(UiDriver& ui) {
    using namespace LobbyDriving;
    ASSERT_TRUE(ui.Click("OPTIONS_TAB"));
    ASSERT_TRUE(ui.WaitForWidget("LOBBY_OPTIONS"));
    ui.Frames(3);
    for (std::string_view option : {"Explored Map", "Fog of War"}) {
        const Widget tree = ui.Tree();
        for (const Widget* box : AllShown(tree, "A"))
            if (box->Text == option && !box->Disabled) ClickOn(ui, *box);
        for (const Widget* box : AllShown(tree, "B"))
            if (box->Text == option && !box->Disabled) ClickOn(ui, *box);
        ui.Frames(5);
    }
    ASSERT_TRUE(ui.Click("PLAYERS_TAB"));
}

// A program that runs after another in the same process starts with the
// pointer where a fresh process has it, not where the last one left it
// (drawn there, it would lie over whatever that program shows).
TEST(CursorUiTest, ASecondProgramInTheProcessStartsWithThePointerOfAFreshOne) {
    const auto pointer = [](UiDriver& ui) {
        Int2Pair at{-1, -1};
        ui.OnGameThread([&at] { at = WidgetRoot::Instance().LastMousePosition(); });
        return at;
    };
    {
        UiDriver ui(ForThisTest());
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
        ui.MovePointer({600, 400});
        ASSERT_EQ(pointer(ui), Int2Pair(600, 400));
    }
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    EXPECT_EQ(pointer(ui), Int2Pair::Zero);
}

TEST(CursorUiTest, OverTheWorldTheCursorSaysWhatAClickWouldDoAndAnOrderIsMarked) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui, "Computer", [&ui] { ShowTheWholeMap(ui); });
    if (HasFatalFailure()) return;
    const IntRect sideBar = ui.WaitForWidget("SIDEBAR")->Bounds;
    const IntRect area{40, 40, sideBar.X - 80, 768 - 80};

    // The player's vehicles in view, by a click on the radar. The view stops
    // at the map's edge, so a vehicle on the map's last rows stays by the
    // screen's edge: the vehicle used is the first the view shows inside
    // the area.
    Sides sides = SidesOf(ui);
    ASSERT_FALSE(sides.OwnVehicles.empty());
    Int2Pair vehicle = sides.OwnVehicles.front();
    std::optional<Int2Pair> onRadar = OnRadar(ui, vehicle);
    ASSERT_TRUE(onRadar.has_value());
    ui.ClickAt(*onRadar);
    EXPECT_EQ(CursorOver(ui, {sideBar.X + sideBar.Width / 2, sideBar.Y + sideBar.Height - 20}, "default"), "default")
        << "the side bar shows the default cursor";
    // The view moves on the radar click's tick, which a loaded machine may
    // draw many frames late.
    std::optional<Int2Pair> vehicleAt;
    const auto aVehicleInTheArea = [&] {
        for (const Int2Pair& cell : sides.OwnVehicles)
            if (const std::optional<Int2Pair> at = ui.CellOnScreen(cell); at && area.Contains(*at)) {
                vehicle = cell;
                vehicleAt = at;
                return true;
            }
        return false;
    };
    for (int32_t frame = 0; frame < 300 && !aVehicleInTheArea(); ++frame) ui.Frames(1);
    const std::optional<Int2Pair> firstAt = ui.CellOnScreen(sides.OwnVehicles.front());
    ASSERT_TRUE(vehicleAt.has_value()) << "the radar click brings the vehicles into view; the one at " << vehicle.X
                                       << "," << vehicle.Y << " shows at "
                                       << (firstAt ? std::to_string(firstAt->X) + "," + std::to_string(firstAt->Y)
                                                   : std::string("no point"));
    const std::optional<Int2Pair> ground = OpenGroundNear(ui, vehicle, area);
    ASSERT_TRUE(ground.has_value()) << "open ground beside the vehicles";
    const Int2Pair groundAt = *ui.CellOnScreen(*ground);

    // Nothing selected: a click on an own vehicle selects it, one on the
    // ground does nothing.
    EXPECT_EQ(CursorOver(ui, *vehicleAt, "select"), "select");
    EXPECT_EQ(CursorOver(ui, groundAt, "default"), "default");

    // The vehicles selected by a box around them: the ground takes a move.
    IntRect box{vehicleAt->X, vehicleAt->Y, 1, 1};
    std::vector<Int2Pair> vehicles = sides.OwnVehicles;
    if (const std::optional<Int2Pair> hauler = SidesOf(ui).OwnHauler) vehicles.push_back(*hauler);
    for (const Int2Pair& cell : vehicles)
        if (const std::optional<Int2Pair> at = ui.CellOnScreen(cell); at && area.Contains(*at)) {
            const int32_t right = std::max(box.X + box.Width, at->X + 30);
            const int32_t bottom = std::max(box.Y + box.Height, at->Y + 30);
            box.X = std::min(box.X, at->X - 30);
            box.Y = std::min(box.Y, at->Y - 30);
            box.Width = right - box.X;
            box.Height = bottom - box.Y;
        }
    const auto clamped = [&area](Int2Pair p) {
        return Int2Pair{std::clamp(p.X, area.X, area.X + area.Width), std::clamp(p.Y, area.Y, area.Y + area.Height)};
    };
    ui.Drag(clamped({box.X, box.Y}), clamped({box.X + box.Width, box.Y + box.Height}));
    ui.Frames(3);
    int32_t selected = 0;
    ui.OnGameThread([&selected] {
        if (SimulationWorld* world = RunningWorld()) selected = Common::SelectionSet::OfWorld(*world).SelectionSize();
    });
    ASSERT_GT(selected, 0) << "the box selects the vehicles";
    EXPECT_EQ(CursorOver(ui, groundAt, "move"), "move");
    EXPECT_EQ(CursorOver(ui, {sideBar.X + sideBar.Width / 2, sideBar.Y + sideBar.Height - 20}, "default"), "default")
        << "the side bar keeps the world's cursor off";

    // The move order: its marker shows where it lands, for a moment.
    ASSERT_EQ(MarkersOn(ui, *ground), 0);
    ui.SecondaryClickAt(groundAt);
    int32_t shown = 0;
    for (int32_t frame = 0; frame < 10 && shown == 0; ++frame) {
        shown = MarkersOn(ui, *ground);
        if (shown == 0) ui.Frames(1);
    }
    EXPECT_EQ(shown, 1) << "the order's marker on its cell";
    PlayTicks(ui, 40);
    EXPECT_EQ(MarkersOn(ui, *ground), 0) << "the marker goes by itself";

    // The enemy's base in view: the selected vehicles would attack it.
    sides = SidesOf(ui);
    ASSERT_TRUE(sides.EnemyBase.has_value()) << "the enemy's base is in sight";
    onRadar = OnRadar(ui, *sides.EnemyBase);
    ASSERT_TRUE(onRadar.has_value());
    ui.ClickAt(*onRadar);
    const std::optional<Int2Pair> baseAt = ui.CellOnScreen(*sides.EnemyBase);
    ASSERT_TRUE(baseAt && area.Contains(*baseAt));
    EXPECT_EQ(CursorOver(ui, *baseAt, "attack"), "attack");
    ui.SaveFrame("attack-cursor");

    // The hauler alone selected (a click on it, again while it drove away
    // first), and ore in view: a click there would gather it.
    const auto haulerSelected = [&ui] {
        bool selected = false;
        ui.OnGameThread([&selected] {
            if (SimulationWorld* world = RunningWorld())
                for (const SimEntity* entity : Common::SelectionSet::OfWorld(*world).Selected())
                    selected = selected ||
                               (entity->Descriptor() != nullptr && entity->Descriptor()->Name().ends_with("-hauler"));
        });
        return selected;
    };
    for (int32_t attempt = 0; attempt < 5 && !haulerSelected(); ++attempt) {
        const std::optional<Int2Pair> hauler = SidesOf(ui).OwnHauler;
        ASSERT_TRUE(hauler.has_value());
        const std::optional<Int2Pair> haulerOnRadar = OnRadar(ui, *hauler);
        ASSERT_TRUE(haulerOnRadar.has_value());
        ui.ClickAt(*haulerOnRadar);
        const std::optional<Int2Pair> haulerAt = ui.CellOnScreen(*SidesOf(ui).OwnHauler);
        ASSERT_TRUE(haulerAt.has_value());
        ui.ClickAt(clamped(*haulerAt));
        ui.Frames(2);
    }
    ASSERT_TRUE(haulerSelected()) << "a click selects the hauler";
    {
        const std::optional<Int2Pair> hauler = SidesOf(ui).OwnHauler;
        ASSERT_TRUE(hauler.has_value());
        std::optional<Int2Pair> ore;
        ui.OnGameThread([&ore, &hauler] {
            SimulationWorld* world = RunningWorld();
            if (world == nullptr) return;
            const auto* field = world->WorldEntity()->GetOrDefault<Common::ResourceField>();
            if (field == nullptr) return;
            const GridMap& map = *world->Map();
            int64_t best = -1;
            for (int32_t y = 0; y < 64; ++y)
                for (int32_t x = 0; x < 64; ++x) {
                    const PackedCell cell(x, y);
                    if (!map.Contains(cell) || !field->GetResource(cell).HasKind()) continue;
                    const int64_t dx = x - hauler->X, dy = y - hauler->Y;
                    if (best < 0 || dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        ore = Int2Pair{x, y};
                    }
                }
        });
        ASSERT_TRUE(ore.has_value()) << "the map has ore";
        const std::optional<Int2Pair> oreOnRadar = OnRadar(ui, *ore);
        ASSERT_TRUE(oreOnRadar.has_value());
        ui.ClickAt(*oreOnRadar);
        const std::optional<Int2Pair> oreAt = ui.CellOnScreen(*ore);
        ASSERT_TRUE(oreAt && area.Contains(*oreAt));
        EXPECT_EQ(CursorOver(ui, *oreAt, "harvest"), "harvest");
    }
}

} // namespace CursorUiTests
} // namespace Veltor::Testing
