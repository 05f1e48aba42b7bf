// The frontier package's crystal fields as a person sees them in a watched
// match of its computers: the field's bodies, the roots on the open cells
// round it and the spire in its middle, in the crystal's own colours.

#include "LobbyDriving.h"
#include "UiDriver/UiDriver.h"
#include "WatchedMatchDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Testing {
namespace FrontierResourcesUiTests {

// The watched match of the frontier package on these words.
UiDriver::Options WatchedFrontierMatch(std::vector<std::string> words) {
    return WatchedMatchDriving::WatchedMatch(std::move(words), "frontier");
}

bool MatchShown(UiDriver& ui) {
    bool shown = false;
    ui.OnGameThread([&shown] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        shown = presenter != nullptr && presenter->World().Kind() == WorldKind::Match &&
                presenter->Viewport().Zoom() < 1.0f;
    });
    return shown;
}

// Pixels of the drawn cell around its centre that are crystal: blue above
// red and green by a clear margin (the crystal's ramp, violet to cyan; the
// grass, sand and ore are none of it).
int32_t CrystalPixels(const UiDriver::Frame& frame, Int2Pair centre, int32_t half) {
    int32_t count = 0;
    for (int32_t y = centre.Y - half; y <= centre.Y + half; ++y)
        for (int32_t x = centre.X - half; x <= centre.X + half; ++x) {
            const uint32_t argb = frame.Pixel(x, y);
            const int32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            if (b > r + 40 && b > g + 10 && b > 80) ++count;
        }
    return count;
}

// Duel's middle field: crystal round (24, 24), where its spire stands; the
// open cell north of its rim at (24, 20) shows the roots reaching in from
// the south, and a cell far from any field none.
TEST(FrontierResourcesUiTest, TheCrystalFieldIsDrawnJoinedUpWithItsRootsAndSpire) {
    UiDriver ui(WatchedFrontierMatch({"Map=Duel", "GameSeed=3", "Ticks=3000", "WaitAtEnd=off"}));
    bool shown = false;
    for (int32_t frame = 0; frame < 600 && ui.Running() && !shown; ++frame) {
        shown = MatchShown(ui);
        if (!shown) ui.Frames(1);
    }
    ASSERT_TRUE(shown) << "the watched match never showed its map";
    ui.Frames(10);
    ui.MovePointer({0, 0});
    const UiDriver::Frame frame = ui.Capture("crystal-field");
    const auto at = [&ui](Int2Pair cell) {
        const std::optional<Int2Pair> point = ui.CellOnScreen(cell);
        EXPECT_TRUE(point.has_value()) << cell.X << "," << cell.Y;
        return point.value_or(Int2Pair{-100, -100});
    };
    // The cells are drawn at the zoom that fits the map: about 16 pixels.
    EXPECT_GT(CrystalPixels(frame, at({23, 24}), 6), 20) << "a body of the field";
    EXPECT_GT(CrystalPixels(frame, at({24, 21}), 6), 20) << "the field's rim";
    EXPECT_GT(CrystalPixels(frame, at({24, 24}), 6), 20) << "the spire";
    const int32_t roots = CrystalPixels(frame, at({24, 20}), 7);
    EXPECT_GT(roots, 0) << "the roots north of the rim";
    EXPECT_LT(roots, CrystalPixels(frame, at({23, 24}), 7)) << "roots are thinner than a body";
    EXPECT_EQ(CrystalPixels(frame, at({30, 12}), 7), 0) << "open ground";
}

// The glints over the fields: within a few seconds of the match a burst
// plays over crystal cells in view, each of them showing crystal.
TEST(FrontierResourcesUiTest, GlintsPlayOverTheCrystalInView) {
    UiDriver ui(WatchedFrontierMatch({"Map=Triad", "GameSeed=5", "Ticks=3000", "Speed=4", "WaitAtEnd=off"}));
    std::vector<PackedCell> burst;
    int32_t crystalCells = 0;
    for (int32_t frame = 0; frame < 900 && ui.Running() && burst.empty(); ++frame) {
        ui.OnGameThread([&] {
            WorldRenderer* presenter = ApplicationCore::Presenter();
            if (presenter == nullptr || presenter->World().Kind() != WorldKind::Match) return;
            SimEntity* world = presenter->World().WorldEntity();
            const auto* spawner = world != nullptr ? world->GetOrDefault<Tesk::ResourceCellEffectSpawner>() : nullptr;
            if (spawner == nullptr || spawner->Renderer() == nullptr) return;
            burst = spawner->LastBurst();
            crystalCells = 0;
            for (PackedCell cell : burst)
                if (spawner->Renderer()->GetRenderedKind(cell) == "crystal") ++crystalCells;
        });
        if (burst.empty()) ui.Frames(1);
    }
    ASSERT_FALSE(burst.empty()) << "no glint within the frames";
    EXPECT_EQ(crystalCells, static_cast<int32_t>(burst.size()));
}

// The edited map's resource at the cell; none outside the editor.
std::optional<CellResource> EditedResourceAt(UiDriver& ui, Int2Pair cell) {
    std::optional<CellResource> found;
    ui.OnGameThread([&] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        const GridMap* map = presenter != nullptr && presenter->World().Kind() == WorldKind::MapEditing
                                 ? presenter->World().Map()
                                 : nullptr;
        if (map != nullptr && map->Resources().Contains(PackedCell(cell.X, cell.Y)))
            found = map->Resources()[PackedCell(cell.X, cell.Y)];
    });
    return found;
}

// Duel opened in the map editor shows its crystal joined up as a match
// does; the Resources tab offers crystal and ore, and the crystal's brush
// paints crystal, drawn at once, on open ground.
TEST(FrontierResourcesUiTest, TheEditorShowsTheCrystalAndItsBrushPaintsIt) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    std::filesystem::remove_all(options.OutputFolder / "documents");
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("MAP_EDITOR_BUTTON"));
    ASSERT_TRUE(ui.Click("LOAD_MAP_BUTTON", 300));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    // The package's own maps: the chooser opens on the user's, still none.
    ASSERT_TRUE(ui.Click("SYSTEM_MAPS_TAB_BUTTON"));
    ASSERT_TRUE(LobbyDriving::ClickText(ui, "TITLE", "Duel"));
    ASSERT_TRUE(ui.Click("BUTTON_OK"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR", 300));
    ui.Frames(3);
    ui.MovePointer({0, 0});
    const UiDriver::Frame opened = ui.Capture("editor-duel");
    const auto at = [&ui](Int2Pair cell) {
        const std::optional<Int2Pair> point = ui.CellOnScreen(cell);
        EXPECT_TRUE(point.has_value()) << cell.X << "," << cell.Y;
        return point.value_or(Int2Pair{-100, -100});
    };
    // The field west of the map's middle, round (6, 16), and the open
    // ground east of it.
    EXPECT_EQ(EditedResourceAt(ui, {5, 16}).value_or(CellResource()).Kind, 2);
    EXPECT_GT(CrystalPixels(opened, at({5, 16}), 8), 40) << "a body of the field";
    EXPECT_GT(CrystalPixels(opened, at({6, 13}), 10), 0) << "the roots north of the field";
    const Int2Pair open{12, 24};
    EXPECT_EQ(CrystalPixels(opened, at(open), 10), 0) << "open ground";

    ASSERT_TRUE(ui.Click("OVERLAYS_TAB"));
    ui.Frames(10);
    const UiDriver::Widget tree = ui.Tree();
    const std::vector<const UiDriver::Widget*> rows = LobbyDriving::AllShown(tree, "BRUSH_TEMPLATE");
    ASSERT_EQ(rows.size(), 2u) << "a brush for the crystal and one for the ore";
    const UiDriver::Frame tab = ui.Capture("editor-resources-tab");
    const auto crystalIn = [&tab](const IntRect& b) {
        return CrystalPixels(tab, {b.X + b.Width / 2, b.Y + b.Height / 2}, std::min(b.Width, b.Height) / 2);
    };
    const auto brush = std::find_if(rows.begin(), rows.end(),
                                    [&](const UiDriver::Widget* row) { return crystalIn(row->Bounds) > 20; });
    ASSERT_NE(brush, rows.end()) << "a brush shows the crystal";
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [&](const UiDriver::Widget* row) { return crystalIn(row->Bounds) > 20; }),
              1)
        << "the ore's brush shows none";
    const IntRect& crystal = (*brush)->Bounds;
    ui.ClickAt({crystal.X + crystal.Width / 2, crystal.Y + crystal.Height / 2});
    ASSERT_TRUE(ui.ClickCell(open));
    ui.SecondaryClickAt(at({1, 1}));
    ui.Frames(3);
    ui.MovePointer({0, 0});
    const UiDriver::Frame painted = ui.Capture("editor-painted");
    const std::optional<CellResource> now = EditedResourceAt(ui, open);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->Kind, 2);
    EXPECT_GT(now->Density, 0);
    EXPECT_GT(CrystalPixels(painted, at(open), 6), 20) << "the painted crystal is drawn";
}

} // namespace FrontierResourcesUiTests
} // namespace Veltor::Testing
