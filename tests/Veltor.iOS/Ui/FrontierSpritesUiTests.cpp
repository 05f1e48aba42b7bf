// A skirmish of the frontier package started from the menus: its ground is
// drawn from the first game's tile files (the speckled tones of its own
// palette, which no image of the first sample has) and each side's
// headquarters from its sprite file, in the colour its row took in the
// lobby. The map editor draws the same ground.

#include "LobbyColours.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/World/Selectable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace Veltor::Testing {
namespace FrontierSpritesUiTests {

using LobbyDriving::Red;
using LobbyDriving::Violet;
using MatchDriving::RunningWorld;

// The speckles of the two grass tiles (scripts/frontier_art/sprites.py:
// the faces 408C34 and 48963C a ninth brighter).
constexpr uint32_t GrassSpeckles[] = {0xFF489D3Au, 0xFF51A843u};

// The view centred on a headquarters of the side; the screen point of its
// centre, none without one.
std::optional<Int2Pair> CentreOnHeadquarters(UiDriver& ui, bool own) {
    std::optional<Int2Pair> cell;
    ui.OnGameThread([&cell, own] {
        SimulationWorld* world = RunningWorld();
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (world == nullptr || presenter == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            const ParticipantObject* owner = entity.Owner();
            const bool hq = entity.Descriptor() != nullptr && entity.Descriptor()->Name().ends_with("-hq");
            if (!hq || owner == nullptr || !owner->Playable() || (owner == world->LocalParticipant()) != own) continue;
            presenter->Viewport().CentreOn(entity.CenterPosition());
            const PackedCell at = world->Map()->CellOfPosition(entity.CenterPosition());
            cell = Int2Pair{at.X(), at.Y()};
            return;
        }
    });
    if (!cell) return std::nullopt;
    ui.MovePointer({900, 500});
    ui.Frames(3);
    return ui.CellOnScreen(*cell);
}

// Pixels of the square (half its side given) round the point that pass.
template <typename Test>
int32_t CountAround(const UiDriver::Frame& frame, Int2Pair centre, int32_t half, Test test) {
    int32_t count = 0;
    for (int32_t y = centre.Y - half; y <= centre.Y + half; ++y)
        for (int32_t x = centre.X - half; x <= centre.X + half; ++x) count += test(ArgbColor(frame.Pixel(x, y)));
    return count;
}

bool SameHue(ArgbColor pixel, uint32_t colour) {
    const ArgbColor c(colour);
    const HsvFloats want = ArgbColor::RgbToHsv(c.R(), c.G(), c.B());
    const HsvFloats got = ArgbColor::RgbToHsv(pixel.R(), pixel.G(), pixel.B());
    const float apart = std::fabs(got.H - want.H);
    return got.S > 0.35f && got.V > 0.12f && std::fmin(apart, 1.0f - apart) < 0.04f;
}

bool Near(ArgbColor pixel, uint32_t colour) {
    const ArgbColor c(colour);
    return std::abs(pixel.R() - c.R()) <= 3 && std::abs(pixel.G() - c.G()) <= 3 && std::abs(pixel.B() - c.B()) <= 3;
}

TEST(FrontierSpritesUiTest, TheGroundAndTheHeadquartersAreDrawnFromTheModulesFilesInTheLobbysColours) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    UiDriver ui(options);
    MatchDriving::StartSkirmish(ui, "Computer", [&ui] {
        LobbyDriving::SeatVioletAgainstRed(ui);
        if (::testing::Test::HasFatalFailure()) return;
        LobbyDriving::ShowTheWholeMap(ui);
    });
    if (HasFatalFailure()) return;
    // The headquarters rise in their first ticks.
    MatchDriving::PlayTicks(ui, 40);

    struct Side {
        bool Own;
        uint32_t Colour;
        uint32_t Other;
        const char* Name;
    };
    for (const Side& side : {Side{true, Violet, Red, "player"}, Side{false, Red, Violet, "computer"}}) {
        SCOPED_TRACE(side.Name);
        const std::optional<Int2Pair> centre = CentreOnHeadquarters(ui, side.Own);
        ASSERT_TRUE(centre.has_value()) << "the side's headquarters stands";
        const UiDriver::Frame frame = ui.Capture(std::string("frontier-") + side.Name + "-base");
        // Three cells of 24 pixels a side, its faces most of it.
        const auto own = [&side](ArgbColor p) { return SameHue(p, side.Colour); };
        const auto other = [&side](ArgbColor p) { return SameHue(p, side.Other); };
        EXPECT_GT(CountAround(frame, *centre, 30, own), 600) << "its faces show its own colour";
        EXPECT_LT(CountAround(frame, *centre, 30, other), 20) << "and not the other side's";
        // The grass round the base, speckled as only the tile files are.
        const auto speckle = [](ArgbColor p) { return Near(p, GrassSpeckles[0]) || Near(p, GrassSpeckles[1]); };
        EXPECT_GT(CountAround(frame, *centre, 150, speckle), 20) << "the ground is the package's tiles";
    }
}

TEST(FrontierSpritesUiTest, TheMapEditorDrawsTheGroundFromTheTileFiles) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = "frontier";
    // The map an earlier run saved would be asked about.
    std::filesystem::remove_all(options.OutputFolder / "documents");
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("MAP_EDITOR_BUTTON"));
    // A new map (of the least size, four cells a side) of grass, the first
    // of the tile set's templates, saved among the user's maps.
    ASSERT_TRUE(ui.Click("NEW_MAP_BUTTON", 300));
    ASSERT_TRUE(ui.WaitForWidget("NEW_MAP_PANEL"));
    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("SAVE_MAP_BG"));
    ASSERT_TRUE(ui.Click("DIRECTORY_DROPDOWN"));
    ASSERT_TRUE(LobbyDriving::ClickText(ui, "LABEL", "User"));
    ASSERT_TRUE(ui.Click("FILENAME"));
    ui.Type("grass");
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR", 300));
    ui.MovePointer({900, 500});
    ui.Frames(3);
    const std::optional<Int2Pair> centre = ui.CellOnScreen({1, 1});
    ASSERT_TRUE(centre.has_value()) << "the editor shows the map";
    const UiDriver::Frame frame = ui.Capture("frontier-editor");
    const auto speckle = [](ArgbColor p) { return Near(p, GrassSpeckles[0]) || Near(p, GrassSpeckles[1]); };
    EXPECT_GT(CountAround(frame, *centre, 60, speckle), 20) << "the ground is the package's tiles";
}

} // namespace FrontierSpritesUiTests
} // namespace Veltor::Testing
