// The match's world view at the default window of 1024x768: the world is
// drawn where the view's own mapping places it, so that a click lands on
// the cell drawn under the pointer, wherever the radar moved the view to,
// up to the map's edges. The view starts on the player's base, never shows
// what lies beyond the map, and scrolls at the window's edge and zooms by
// the wheel.

#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Testing {
namespace WorldViewUiTests {

using namespace MatchDriving;
using WindowChecks::ForThisTest;

// The map's corner cells, the first two across from each other.
std::vector<Int2Pair> Corners(const IntRect& bounds) {
    const int32_t left = bounds.X, top = bounds.Y, right = bounds.X + bounds.Width - 1,
                  bottom = bounds.Y + bounds.Height - 1;
    return {Int2Pair{left, top}, Int2Pair{right, bottom}, Int2Pair{left, bottom}, Int2Pair{right, top}};
}

// A click on the radar where it shows the cell takes the view there; the
// pointer then rests where it scrolls nothing.
void ShowFromRadar(UiDriver& ui, Int2Pair cell, Int2Pair rest) {
    const std::optional<Int2Pair> onRadar = OnRadar(ui, cell);
    ASSERT_TRUE(onRadar.has_value());
    ui.ClickAt(*onRadar);
    ui.MovePointer(rest);
    ui.Frames(3);
}

bool Black(uint32_t argb) { return (argb & 0xFFFFFFu) == 0; }

// The first and last pixels that are not black on the row, left of the side
// bar, and on the column; -1 for none.
struct Drawn {
    int32_t Left = -1, Right = -1, Top = -1, Bottom = -1;
};

Drawn DrawnAlong(const UiDriver::Frame& frame, int32_t row, int32_t column, int32_t worldRight) {
    Drawn drawn;
    for (int32_t x = 0; x < worldRight; ++x)
        if (!Black(frame.Pixel(x, row))) {
            if (drawn.Left < 0) drawn.Left = x;
            drawn.Right = x;
        }
    for (int32_t y = 0; y < frame.Height; ++y)
        if (!Black(frame.Pixel(column, y))) {
            if (drawn.Top < 0) drawn.Top = y;
            drawn.Bottom = y;
        }
    return drawn;
}

// Whether the drawn edge lies on a cell border of the grid that the cell,
// centred where the view maps it, belongs to, at most a cell beyond it: the
// map may draw a row outside its playable bounds, but no shift of the
// picture against the mapping goes unseen.
::testing::AssertionResult OnTheGrid(int32_t edge, int32_t cellEdge, int32_t tile) {
    const int32_t off = edge - cellEdge;
    if (off % tile == 0 && off >= -tile && off <= tile) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "drawn at " << edge << ", the mapped cell's edge at " << cellEdge;
}

// The selectable units of the local player, and the cells they stand on.
std::vector<std::pair<uint32_t, Int2Pair>> OwnSelectables(UiDriver& ui) {
    std::vector<std::pair<uint32_t, Int2Pair>> own;
    ui.OnGameThread([&own] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            if (entity.Owner() != world->LocalParticipant() || !entity.InWorld() || entity.Destroyed()) continue;
            own.emplace_back(entity.ID(), Int2Pair{entity.Location().X(), entity.Location().Y()});
        }
    });
    return own;
}

bool SelectedAlone(UiDriver& ui, uint32_t id) {
    bool alone = false;
    ui.OnGameThread([&alone, id] {
        if (SimulationWorld* world = RunningWorld())
            if (const SimEntity* entity = world->GetEntityById(id)) {
                const Common::SelectionSet& selection = Common::SelectionSet::OfWorld(*world);
                alone = selection.SelectionSize() == 1 && selection.Contains(*entity);
            }
    });
    return alone;
}

// The radar moves the view to each corner of the map's bounds, where the view
// stops at the map's edges: the map's drawn edges lie on the cells where the
// view maps them, and a click on a unit drawn in view selects it.
TEST(WorldViewUiTest, TheWorldIsDrawnWhereAClickFindsItAt1024x768) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    // The whole map in sight, so that its edges show in the corners.
    StartSkirmish(ui, "Passive computer", [&ui] {
        LobbyDriving::ToggleOption(ui, "Explored Map");
        LobbyDriving::ToggleOption(ui, "Fog of War");
    });
    if (HasFatalFailure()) return;
    // Away from the edges that scroll the view and from the rows and
    // columns read below.
    const Int2Pair rest{700, 600};
    ui.MovePointer(rest);
    ui.Frames(5);
    IntRect bounds;
    int32_t tile = 0;
    ui.OnGameThread([&bounds, &tile] {
        if (SimulationWorld* world = RunningWorld()) bounds = world->Map()->Bounds();
        if (WorldRenderer* presenter = ApplicationCore::Presenter()) tile = presenter->TileSize().X;
    });
    ASSERT_GT(bounds.Width, 0);
    ASSERT_GT(tile, 0);
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* sideBar = tree.Find("SIDEBAR");
    ASSERT_NE(sideBar, nullptr);
    const int32_t worldRight = sideBar->Bounds.X;
    // The view stops at the map's edges: the corner cells lie at the
    // window's corners. Units are clicked clear of the clock at the top.
    const IntRect view{0, 0, worldRight, 768};
    const IntRect world{8, 40, worldRight - 16, 768 - 48};
    const int32_t left = bounds.X, top = bounds.Y, right = bounds.X + bounds.Width - 1,
                  bottom = bounds.Y + bounds.Height - 1;
    int32_t clicked = 0;
    for (const Int2Pair corner : Corners(bounds)) {
        const std::string name = "view-" + std::to_string(corner.X) + "-" + std::to_string(corner.Y);
        SCOPED_TRACE(name);
        ShowFromRadar(ui, corner, rest);
        if (HasFatalFailure()) return;
        const UiDriver::Frame frame = ui.Capture(name);
        const std::optional<Int2Pair> at = ui.CellOnScreen(corner);
        ASSERT_TRUE(at.has_value());
        ASSERT_TRUE(view.Contains(*at)) << "the corner cell is in view at " << at->X << "," << at->Y;
        const Drawn drawn = DrawnAlong(frame, at->Y, at->X, worldRight);
        const int32_t half = tile / 2;
        if (corner.X == left) {
            EXPECT_TRUE(OnTheGrid(drawn.Left, at->X - half, tile)) << "the left edge";
        }
        if (corner.X == right) {
            EXPECT_TRUE(OnTheGrid(drawn.Right + 1, at->X + half, tile)) << "the right edge";
        }
        if (corner.Y == top) {
            EXPECT_TRUE(OnTheGrid(drawn.Top, at->Y - half, tile)) << "the top edge";
        }
        if (corner.Y == bottom) {
            EXPECT_TRUE(OnTheGrid(drawn.Bottom + 1, at->Y + half, tile)) << "the bottom edge";
        }
        // A click on each of the player's units in view picks it out; where
        // it stands is read again before each try, as a hauler drives off
        // to the ore by itself.
        for (const auto& [id, start] : OwnSelectables(ui)) {
            const std::optional<Int2Pair> first = ui.CellOnScreen(start);
            if (!first || !world.Contains(*first)) continue;
            ++clicked;
            std::string tried;
            for (int32_t attempt = 0; attempt < 5 && !SelectedAlone(ui, id); ++attempt) {
                std::optional<Int2Pair> cell;
                for (const auto& [other, now] : OwnSelectables(ui))
                    if (other == id) cell = now;
                const std::optional<Int2Pair> unit = cell ? ui.CellOnScreen(*cell) : std::nullopt;
                if (!unit) break;
                tried += " " + std::to_string(unit->X) + "," + std::to_string(unit->Y);
                ui.ClickAt(*unit);
                ui.MovePointer(rest);
            }
            EXPECT_TRUE(SelectedAlone(ui, id))
                << "a click selects the unit of " << start.X << "," << start.Y << "; clicked at" << tried;
        }
    }
    EXPECT_GT(clicked, 0) << "some of the player's units were in view";
}

// What the match's view shows, read on the game thread.
struct ShownView {
    Int2Pair Centre;
    IntRect Shown;
    IntRect Bounds;
    Viewport::CentreRange Limits;
    float Zoom = 0;
    // Where the local player's home is, in world pixels.
    Int2Pair Home;
};

std::optional<ShownView> ViewNow(UiDriver& ui) {
    std::optional<ShownView> view;
    ui.OnGameThread([&view] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        SimulationWorld* world = RunningWorld();
        if (presenter == nullptr || world == nullptr || world->LocalParticipant() == nullptr) return;
        const Viewport& v = presenter->Viewport();
        const PackedCell home(world->LocalParticipant()->SpawnPoint());
        view =
            ShownView{v.Centre(),       v.Rectangle(), v.MapBounds(),
                      v.CentreLimits(), v.Zoom(),      presenter->ScreenPixelPosition(world->Map()->CellCentre(home))};
    });
    return view;
}

// The world view's part of the window: left of the side bar.
int32_t WorldRight(UiDriver& ui) {
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* sideBar = tree.Find("SIDEBAR");
    return sideBar != nullptr && sideBar->Shown ? sideBar->Bounds.X : 1024;
}

// The match starts with the view on the player's base, as near its middle
// as the map's edges let it; wherever the radar sends the view, it shows
// nothing but the map beside the side bar.
TEST(WorldViewUiTest, TheViewStartsOnThePlayersBaseAndNeverLeavesTheMap) {
    UiDriver ui(ForThisTest());
    // The whole map in sight, so that a black corner can only be off the map.
    StartSkirmish(ui, "Passive computer", [&ui] {
        LobbyDriving::ToggleOption(ui, "Explored Map");
        LobbyDriving::ToggleOption(ui, "Fog of War");
    });
    if (HasFatalFailure()) return;
    const std::optional<ShownView> start = ViewNow(ui);
    ASSERT_TRUE(start.has_value());
    const Int2Pair expected{std::clamp(start->Home.X, start->Limits.Left, start->Limits.Right),
                            std::clamp(start->Home.Y, start->Limits.Top, start->Limits.Bottom)};
    EXPECT_EQ(start->Centre, expected) << "home at " << start->Home.X << "," << start->Home.Y;
    const int32_t worldRight = WorldRight(ui);
    // The headquarters stands on the home cell: drawn in the world view.
    ui.MovePointer({worldRight / 2, 400});
    ui.Frames(3);
    std::optional<Int2Pair> home;
    ui.OnGameThread([&home] {
        if (SimulationWorld* world = RunningWorld()) {
            const PackedCell cell(world->LocalParticipant()->SpawnPoint());
            home = Int2Pair{cell.X(), cell.Y()};
        }
    });
    ASSERT_TRUE(home.has_value());
    const std::optional<Int2Pair> onScreen = ui.CellOnScreen(*home);
    ASSERT_TRUE(onScreen.has_value());
    EXPECT_TRUE(IntRect(0, 0, worldRight, 768).Contains(*onScreen)) << onScreen->X << "," << onScreen->Y;
    bool ownBuildingThere = false;
    ui.OnGameThread([&ownBuildingThere, &home] {
        SimulationWorld* world = RunningWorld();
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>())
            if (pair.Entity->Owner() == world->LocalParticipant() && pair.Entity->InWorld() &&
                std::abs(pair.Entity->Location().X() - home->X) <= 1 &&
                std::abs(pair.Entity->Location().Y() - home->Y) <= 1)
                ownBuildingThere = true;
    });
    EXPECT_TRUE(ownBuildingThere) << "the player's base stands at its home";

    IntRect bounds;
    ui.OnGameThread([&bounds] { bounds = RunningWorld()->Map()->Bounds(); });
    const Int2Pair rest{worldRight / 2, 400};
    for (const Int2Pair corner : Corners(bounds)) {
        const std::string name = "edge-" + std::to_string(corner.X) + "-" + std::to_string(corner.Y);
        SCOPED_TRACE(name);
        ShowFromRadar(ui, corner, rest);
        if (HasFatalFailure()) return;
        const std::optional<ShownView> view = ViewNow(ui);
        ASSERT_TRUE(view.has_value());
        EXPECT_GE(view->Shown.X, view->Bounds.X);
        EXPECT_GE(view->Shown.Y, view->Bounds.Y);
        EXPECT_LE(view->Shown.Bottom(), view->Bounds.Bottom());
        // The bounds end at the last column's left edge, which shows too.
        EXPECT_LE(view->Shown.X + worldRight, view->Bounds.Right() + 24);
        // The map reaches every corner of the world view: none is black.
        const UiDriver::Frame frame = ui.Capture(name);
        for (const Int2Pair at :
             {Int2Pair{1, 1}, Int2Pair{worldRight - 2, 1}, Int2Pair{1, 766}, Int2Pair{worldRight - 2, 766}})
            EXPECT_FALSE(Black(frame.Pixel(at.X, at.Y))) << "at " << at.X << "," << at.Y;
    }
}

// The pointer at the window's edge scrolls the match's view, and stops
// doing so once it leaves the edge; the wheel zooms it.
TEST(WorldViewUiTest, EdgeScrollingAndTheWheelMoveTheMatchsView) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui, "Passive computer");
    if (HasFatalFailure()) return;
    const int32_t worldRight = WorldRight(ui);
    const Int2Pair rest{worldRight / 2, 400};
    ui.MovePointer(rest);
    ui.Frames(3);
    const std::optional<ShownView> start = ViewNow(ui);
    ASSERT_TRUE(start.has_value());
    // Towards the map's middle: up from a base at the bottom, else down.
    const bool up = start->Centre.Y > start->Limits.Top;
    ui.MovePointer({worldRight / 4, up ? 1 : 766});
    ui.Frames(10);
    const std::optional<ShownView> scrolled = ViewNow(ui);
    ASSERT_TRUE(scrolled.has_value());
    if (up)
        EXPECT_LT(scrolled->Centre.Y, start->Centre.Y);
    else
        EXPECT_GT(scrolled->Centre.Y, start->Centre.Y);
    EXPECT_EQ(scrolled->Centre.X, start->Centre.X);
    ui.MovePointer(rest);
    ui.Frames(3);
    const std::optional<ShownView> stopped = ViewNow(ui);
    ui.Frames(10);
    EXPECT_EQ(ViewNow(ui)->Centre, stopped->Centre) << "away from the edge the view stays";

    // Turned away from the player, the wheel zooms in; back, out again.
    ui.Wheel(rest, -3);
    ui.Frames(2);
    const std::optional<ShownView> closer = ViewNow(ui);
    ASSERT_TRUE(closer.has_value());
    EXPECT_GT(closer->Zoom, start->Zoom);
    ui.Wheel(rest, 3);
    ui.Frames(2);
    EXPECT_LT(ViewNow(ui)->Zoom, closer->Zoom);
}

} // namespace WorldViewUiTests
} // namespace Veltor::Testing
