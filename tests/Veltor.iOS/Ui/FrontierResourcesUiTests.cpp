// The frontier package's crystal fields as a person sees them in a watched
// match of its computers: the field's bodies, the roots on the open cells
// round it and the spire in its middle, in the crystal's own colours.

#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawner.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Veltor::Testing {
namespace FrontierResourcesUiTests {

// The watched match of the frontier package on these words.
UiDriver::Options WatchedFrontierMatch(std::vector<std::string> words) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    words.insert(words.begin(),
                 {"BotMatch=local", "Watch=on", "Content=" + (options.OutputFolder / "bundle" / "frontier").string()});
    options.Program = [words](iOS::ShellOptions shell) {
        return iOS::WatchedMatchLaunch::Run(iOS::WatchedMatchLaunch::Parse(words), std::move(shell));
    };
    return options;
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

} // namespace FrontierResourcesUiTests
} // namespace Veltor::Testing
